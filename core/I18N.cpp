/*
 * Turns text keys into the strings of one language. On first use GetInst settles the language,
 * from the stored choice or else the system locale, reads that language's file and has Parse split
 * it into a key table. Text looks a key up there, expands line breaks and, when given arguments,
 * fills placeholders through Format. ChooseLanguage changes the stored setting and then overwrites
 * the same table object, so references from GetInst stay valid while the texts behind them change.
 */
#include "core/I18N.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/core/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace {
std::string lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for most negative values, which a plain char can hold for bytes above
    // 127.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The language setting as glibc reads it: LANGUAGE (a priority list) first, then the first set
// of LC_ALL, LC_MESSAGES and LANG.
std::string systemLocale() {
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        std::string_view first(list);
        // Only the first entry of the list counts: "pt_BR:en" gives "pt_BR".
        return std::string(first.substr(0, first.find(':')));
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(name); value && *value) return value;
    }
    return "";
}
// The table of `language` read from its file.
I18N load(const std::string& language) {
    const auto path = I18N::FilePath(language);
    const auto text = readFile(path);
    // A missing file is logged and gives an empty table, for which Text returns the keys
    // themselves.
    if (!text) engine::LogError("I18N: no table file " + path.string() + "; texts stay empty");
    return I18N(language, text.value_or(""));
}

std::string languageToUse() {
    const std::string chosen = I18N::ChosenLanguage();
    return chosen.empty() ? I18N::GetUserLanguage() : chosen;
}
}  // namespace

I18N& I18N::GetInst() {
    static std::atomic<I18N*> instance{nullptr};
    static std::mutex lock;
    I18N* table = instance.load(std::memory_order_acquire);
    if (!table) {
        std::lock_guard<std::mutex> guard(lock);
        // Checked again under the lock, so that two threads arriving together build one table.
        table = instance.load(std::memory_order_relaxed);
        if (!table) {
            table = new I18N(load(languageToUse()));
            instance.store(table, std::memory_order_release);
        }
    }
    return *table;
}

std::string I18N::ChosenLanguage() {
    std::string stored;
    try {
        stored = engine::SettingsStore::Instance().GetString(KEY_LANGUAGE, "");
    } catch (const std::exception& e) {
        // A store the disk cannot give (full, failing) must not keep the screen that says so
        // from being built: the system's language serves.
        engine::LogError(std::string("the chosen language cannot be read: ") + e.what());
    }
    return std::find(LANGUAGES.begin(), LANGUAGES.end(), stored) != LANGUAGES.end() ? stored : "";
}

void I18N::ChooseLanguage(std::string_view language) {
    engine::SettingsStore& settings = engine::SettingsStore::Instance();
    // Any name outside LANGUAGES, not just the empty one, clears the choice. The setting must
    // change before the reload below, because languageToUse reads it back.
    if (std::find(LANGUAGES.begin(), LANGUAGES.end(), language) != LANGUAGES.end())
        settings.SetString(KEY_LANGUAGE, std::string(language));
    else
        settings.Delete(KEY_LANGUAGE);
    // In place: callers may hold the table.
    GetInst() = load(languageToUse());
}

I18N::I18N(std::string language, std::string_view fileText) : _language(std::move(language)) {
    ParseResult parsed = Parse(fileText);
    // The parameter has been moved from by now, so the messages use _language.
    for (const std::string& problem : parsed.problems)
        engine::Log("I18N " + _language + ": " + problem);
    _dictionary = std::move(parsed.entries);
}

std::optional<std::string> I18N::GetValue(std::string_view key) const {
    auto found = _dictionary.find(key);
    if (found == _dictionary.end()) return std::nullopt;
    return found->second;
}

std::string I18N::GetUserLanguage() { return LanguageForLocale(systemLocale()); }

std::string I18N::LanguageForLocale(std::string_view locale) {
    // "ll_CC.codeset@modifier" or "ll-Script-CC": the language, then script and country.
    locale = locale.substr(0, locale.find_first_of(".@"));
    const std::string name = lower(locale);
    std::vector<std::string> parts;
    // The <= lets an empty name still yield one empty part, so that parts.front() exists; "pt_br"
    // yields "pt" and "br".
    for (size_t start = 0; start <= name.size();) {
        const size_t end = std::min(name.find_first_of("_-", start), name.size());
        parts.push_back(name.substr(start, end - start));
        start = end + 1;
    }
    const std::string& language = parts.front();
    if (language == "zh") {
        // None of the tables is in Traditional Chinese, so a script or region that points to it
        // gets English: "zh_TW" does, "zh_CN" does not.
        for (const std::string& part : parts) {
            if (part == "hant" || part == "tw" || part == "hk" || part == "mo") return "English";
        }
        return "ChineseSimplified";
    }
    if (language == "ja") return "Japanese";
    if (language == "ko") return "Korean";
    if (language == "pt") return "Portuguese";
    if (language == "ru") return "Russian";
    if (language == "es") return "Spanish";
    return "English";
}

std::filesystem::path I18N::FilePath(std::string_view language) {
    return engine::AppPaths::AssetsDir() / "I18N" / (std::string(language) + ".txt");
}

I18N::ParseResult I18N::Parse(std::string_view fileText) {
    ParseResult result;
    if (fileText.substr(0, 3) == "\xEF\xBB\xBF")
        fileText.remove_prefix(3);  // a UTF-8 byte-order mark
    size_t lineNumber = 0;
    while (!fileText.empty()) {
        // Counted before blank lines are skipped, so that reported numbers match the file.
        ++lineNumber;
        const size_t end = fileText.find('\n');
        std::string_view line = fileText.substr(0, end);
        // A last line without a line feed is still read; the rest then becomes empty and ends the
        // loop.
        fileText = end == std::string_view::npos ? std::string_view() : fileText.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        const size_t equals = line.find('=');
        const std::string where = "line " + std::to_string(lineNumber);
        // An empty text after the sign is accepted: "A=" stores an empty text for A.
        if (equals == std::string_view::npos || equals == 0) {
            result.problems.push_back(where + " has no KEY=text entry, skipped");
            continue;
        }
        const std::string_view key = line.substr(0, equals);
        std::string_view text = line.substr(equals + 1);
        text = text.substr(0, text.find('='));
        // emplace leaves an existing entry untouched, which is how the first one wins.
        if (!result.entries.emplace(std::string(key), std::string(text)).second) {
            result.problems.push_back(where + " repeats the key " + std::string(key) +
                                      ", the first entry counts");
        }
    }
    return result;
}

std::string I18N::Format(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size());
    size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '{') {
            const size_t close = pattern.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                const std::string_view index = pattern.substr(i + 1, close - i - 1);
                size_t n = 0;
                bool digits = index.size() <= 3;
                for (char c : index) {
                    digits = digits && c >= '0' && c <= '9';
                    // A non-digit makes n meaningless, perhaps wrapped around, but digits is then
                    // false and n goes unused.
                    n = n * 10 + static_cast<size_t>(c - '0');
                }
                if (digits && n < args.size()) {
                    // The argument goes straight to the output and is not scanned again, so braces
                    // inside it stay literal.
                    out += *(args.begin() + n);
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only one character is copied, so a placeholder after a stray brace is still found:
        // "{a{0}" with "7" gives "{a7".
        out.push_back(pattern[i++]);
    }
    return out;
}

std::string I18N::ExpandLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash that ends the text has no partner and is copied as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string I18N::Text(std::string_view key) {
    return ExpandLineBreaks(GetInst().GetValue(key).value_or(std::string(key)));
}

std::string I18N::Text(std::string_view key, std::initializer_list<std::string_view> args) {
    // Line breaks are expanded before the arguments go in, so a backslash and n inside an argument
    // stay as written.
    return Format(Text(key), args);
}
