/*
 * Builds the text shown when the game cannot start, working straight from files. StartupWords asks
 * StoredLanguage for a language, falls back to the system's when the answer is empty, then looks
 * the key up in that language's table and fills in the arguments. No state is kept, so each call
 * reads the files again.
 */
#include "app/StartupNotice.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/I18N.h"

std::string StoredLanguage(const std::filesystem::path& settingsFile) {
    std::error_code ec;
    if (settingsFile.empty() || !std::filesystem::is_regular_file(settingsFile, ec)) return "";
    // Immutable: no lock, no log, nothing written beside it, not even SQLite's shared memory.
    // A value still in the log is not seen, and a read that meets the other copy's checkpoint
    // fails; either way the system's language serves.
    std::string uri = "file:";
    // In a URI, '?' starts the query, '#' the fragment and '%' an escape, so a folder "a#1" must
    // go in as "a%231" or the path would be cut short.
    for (const char c : settingsFile.string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    sqlite3* db = nullptr;
    std::string language;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT VALUE FROM SETTINGS WHERE KEY = ? AND KIND = 0", -1,
                               &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, I18N::KEY_LANGUAGE, -1, SQLITE_STATIC);
            if (sqlite3_step(stmt) == SQLITE_ROW)
                if (const auto* text = sqlite3_column_text(stmt, 0))
                    language = reinterpret_cast<const char*>(text);
            // The text was copied above because finalizing frees it; sqlite3_close refuses while a
            // statement is still open.
            sqlite3_finalize(stmt);
        }
    }
    // Outside the branch because a failed open can also leave a handle to release; null is a
    // no-op.
    sqlite3_close(db);
    const auto& known = I18N::LANGUAGES;
    // An unlisted value counts as none stored.
    return std::find(known.begin(), known.end(), language) != known.end() ? language : "";
}

std::string StartupWords(std::string_view key, std::string_view english,
                         std::initializer_list<std::string_view> args,
                         const std::filesystem::path& settingsFile) {
    std::string language = StoredLanguage(settingsFile);
    if (language.empty()) language = I18N::GetUserLanguage();
    std::ifstream in(I18N::FilePath(language), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto pattern = I18N(language, text.str()).GetValue(key);
    // `english` is formatted too, so it needs the same {0}-style places as the table's entry.
    return I18N::Format(pattern ? *pattern : english, args);
}
