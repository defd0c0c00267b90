#include "data/backup/DatabaseCheck.h"

#include <sqlite3.h>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

// A read-only connection for one check; every failure is a std::runtime_error with the fault.
class ReadOnly {
public:
    explicit ReadOnly(const std::filesystem::path& file) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec))
            throw std::runtime_error("the file is missing");
        if (std::filesystem::file_size(file, ec) == 0)
            throw std::runtime_error("the file is empty");
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        _db.reset(db);
        if (rc != SQLITE_OK)
            throw std::runtime_error(std::string("SQLite cannot open it (") +
                                     (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + ")");
    }

    // Every row of `sql`, each cell as text ("" for NULL).
    std::vector<std::vector<std::string>> Rows(const std::string& sql,
                                               const std::string& param = {}) const {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(_db.get(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(_db.get()));
        std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> stmt(raw, &sqlite3_finalize);
        if (sqlite3_bind_parameter_count(raw) > 0)
            sqlite3_bind_text(raw, 1, param.data(), static_cast<int>(param.size()),
                              SQLITE_TRANSIENT);
        std::vector<std::vector<std::string>> rows;
        for (;;) {
            const int rc = sqlite3_step(raw);
            if (rc == SQLITE_DONE) return rows;
            if (rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(_db.get()));
            std::vector<std::string>& row = rows.emplace_back();
            for (int i = 0; i < sqlite3_column_count(raw); ++i) {
                const auto* text = sqlite3_column_text(raw, i);
                row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            }
        }
    }

private:
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> _db{nullptr, &sqlite3_close};
};

void checkIntegrity(const ReadOnly& db) {
    const auto rows = db.Rows("PRAGMA integrity_check");
    if (rows.empty() || rows.front().empty() || rows.front().front() != "ok")
        throw std::runtime_error("SQLite reports damage (" +
                                 (rows.empty() || rows.front().empty() ? std::string("no answer")
                                                                       : rows.front().front()) +
                                 ")");
}

// Table name -> column names.
std::map<std::string, std::set<std::string>> schemaOf(const ReadOnly& db) {
    std::map<std::string, std::set<std::string>> schema;
    for (const auto& table : db.Rows(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")) {
        auto& columns = schema[table.front()];
        for (const auto& column : db.Rows("SELECT name FROM pragma_table_info(?)", table.front()))
            columns.insert(column.front());
    }
    return schema;
}

// "the file is not a database" reads better than SQLite's "file is not a database".
std::string fault(const std::exception& e) {
    std::string text = e.what();
    if (text == "file is not a database") return "the file is not a database";
    if (text == "database disk image is malformed") return "the file is damaged";
    return text;
}

}  // namespace

std::string DatabaseCheck::GameDatabaseFault(const std::filesystem::path& file,
                                             const std::filesystem::path& shipped) {
    try {
        ReadOnly db(file);
        checkIntegrity(db);
        const auto schema = schemaOf(db);
        std::error_code ec;
        if (std::filesystem::exists(shipped, ec)) {
            // Every later migration so far only adds rows, so an older database has the shipped
            // tables and columns too; one that lacks any of them would fail the game's reads.
            for (const auto& [table, columns] : schemaOf(ReadOnly(shipped))) {
                const auto found = schema.find(table);
                if (found == schema.end()) return "the table " + table + " is missing";
                for (const std::string& column : columns)
                    if (!found->second.count(column))
                        return "the column " + table + "." + column + " is missing";
            }
        } else if (!schema.count("PLAYER")) {
            return "the table PLAYER is missing";
        }
        if (db.Rows("SELECT * FROM PLAYER WHERE ID = 0").empty())
            return "the player record is missing";
        return "";
    } catch (const std::exception& e) {
        return fault(e);
    }
}

std::string DatabaseCheck::SettingsFault(const std::filesystem::path& file) {
    try {
        ReadOnly db(file);
        checkIntegrity(db);
        db.Rows("SELECT KEY, KIND, VALUE FROM SETTINGS");
        return "";
    } catch (const std::exception& e) {
        std::string text = fault(e);
        if (text.rfind("no such table", 0) == 0) return "the settings table is missing";
        return text;
    }
}

std::optional<std::string> DatabaseCheck::SettingsText(const std::filesystem::path& file,
                                                       const std::string& key) {
    try {
        const auto rows =
            ReadOnly(file).Rows("SELECT VALUE FROM SETTINGS WHERE KEY = ? AND KIND = 0", key);
        if (rows.empty()) return std::nullopt;
        return rows.front().front();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
