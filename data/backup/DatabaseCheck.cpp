#include "data/backup/DatabaseCheck.h"

#include <sqlite3.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "data/DatabaseError.h"

namespace {

// A failed check: the fault and SQLite's result code (0 for a fault found by the check itself).
struct CheckFailure : std::runtime_error {
    CheckFailure(const std::string& fault, int sqliteCode)
        : std::runtime_error(fault), code(sqliteCode) {}
    int code;
};

// A connection for one check that only reads; every failure is a CheckFailure.
class CheckConnection {
public:
    explicit CheckConnection(const std::filesystem::path& file) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec))
            throw std::runtime_error("the file is missing");
        if (std::filesystem::file_size(file, ec) == 0)
            throw std::runtime_error("the file is empty");
        // Read-write, though the check only reads: a journal or write-ahead log that a kill left
        // behind is SQLite's own recovery to run (a read-only connection refuses the file), and
        // only what the file holds after it counts.
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        _db.reset(db);
        if (rc != SQLITE_OK)
            throw CheckFailure(std::string("SQLite cannot open it (") +
                                   (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + ")",
                               rc);
    }

    // Every row of `sql`, each cell as text ("" for NULL).
    std::vector<std::vector<std::string>> Rows(const std::string& sql,
                                               const std::string& param = {}) const {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(_db.get(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK)
            throw CheckFailure(sqlite3_errmsg(_db.get()), sqlite3_errcode(_db.get()));
        std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> stmt(raw, &sqlite3_finalize);
        if (sqlite3_bind_parameter_count(raw) > 0)
            sqlite3_bind_text(raw, 1, param.data(), static_cast<int>(param.size()),
                              SQLITE_TRANSIENT);
        std::vector<std::vector<std::string>> rows;
        for (;;) {
            const int rc = sqlite3_step(raw);
            if (rc == SQLITE_DONE) return rows;
            if (rc != SQLITE_ROW)
                throw CheckFailure(sqlite3_errmsg(_db.get()), sqlite3_errcode(_db.get()));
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

void checkIntegrity(const CheckConnection& db) {
    const auto rows = db.Rows("PRAGMA integrity_check");
    if (rows.empty() || rows.front().empty() || rows.front().front() != "ok")
        throw std::runtime_error("SQLite reports damage (" +
                                 (rows.empty() || rows.front().empty() ? std::string("no answer")
                                                                       : rows.front().front()) +
                                 ")");
}

// Table name -> column names.
std::map<std::string, std::set<std::string>> schemaOf(const CheckConnection& db) {
    std::map<std::string, std::set<std::string>> schema;
    for (const auto& table : db.Rows(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")) {
        auto& columns = schema[table.front()];
        for (const auto& column : db.Rows("SELECT name FROM pragma_table_info(?)", table.front()))
            columns.insert(column.front());
    }
    return schema;
}

// The amounts the game does arithmetic on: decimal text, an optional "-" and digits.
constexpr const char* AMOUNT_COLUMNS[][2] = {
    {"PLAYER", "DIAMOND"},
    {"GARAGE", "COIN_NUM"},
    {"GARAGE", "DIAMOND_NUM"},
    {"GARAGE", "INCOME"},
    {"GARAGE", "UNLOCK_REWARD_DIAMOND"},
    {"EARNING_CARD", "PRICE"},
};

// The whole numbers the game looks cars up by or computes with: a parked car or box, and the
// player's car, name a car of the garage; the income percentages are never below zero.
struct Rule {
    const char* table;
    const char* column;
    const char* bad;  // the condition of a row the game cannot use
    const char* why;
};
constexpr Rule RULES[] = {
    {"PARKING", "CAR_ID", "PARKING_TYPE != -1 AND CAR_ID NOT IN (SELECT ID FROM GARAGE)",
     "names no car of the garage"},
    {"PLAYER", "CAR_ID", "CAR_ID NOT IN (SELECT ID FROM GARAGE)", "names no car of the garage"},
    {"PLAYER", "BASIC_INCOME", "BASIC_INCOME < 0", "is below zero"},
    {"PLAYER", "TEMPORARY_INCOME", "TEMPORARY_INCOME < 0", "is below zero"},
};

// The first cell the game could not read: a whole-number column (declared INTEGER in the
// shipped layout) holding anything but an integer, an amount that is not decimal digits, or a
// whole number that breaks one of the rules above.
std::string valueFault(const CheckConnection& db,
                       const std::map<std::string, std::set<std::string>>& schema,
                       const CheckConnection* shipped) {
    auto firstBad = [&](const std::string& table, const std::string& column, const std::string& bad,
                        const std::string& why = "cannot be read") -> std::string {
        const auto rows = db.Rows("SELECT ID, quote(\"" + column + "\") FROM \"" + table +
                                  "\" WHERE " + bad + " LIMIT 1");
        if (rows.empty()) return "";
        return "the value " + rows.front()[1] + " of " + table + "." + column + " (ID " +
               rows.front()[0] + ") " + why;
    };
    if (shipped) {
        for (const auto& [table, columns] : schema) {
            for (const auto& column : shipped->Rows(
                     "SELECT name FROM pragma_table_info(?) WHERE type = 'INTEGER'", table)) {
                if (!columns.count(column.front())) continue;
                const std::string c = "\"" + column.front() + "\"";
                std::string fault =
                    firstBad(table, column.front(), "typeof(" + c + ") != 'integer'");
                if (!fault.empty()) return fault;
            }
        }
    }
    for (const auto& [table, column] : AMOUNT_COLUMNS) {
        const auto found = schema.find(table);
        if (found == schema.end() || !found->second.count(column)) continue;
        const std::string c = std::string("\"") + column + "\"";
        const std::string digits = "(CASE WHEN substr(" + c + ", 1, 1) = '-' THEN substr(" + c +
                                   ", 2) ELSE " + c + " END)";
        std::string fault = firstBad(
            table, column,
            "typeof(" + c + ") != 'text' OR " + digits + " = '' OR " + digits + " GLOB '*[^0-9]*'");
        if (!fault.empty()) return fault;
    }
    auto has = [&](const char* table, const char* column) {
        const auto found = schema.find(table);
        return found != schema.end() && found->second.count(column) != 0;
    };
    if (!has("GARAGE", "ID")) return "";
    for (const Rule& rule : RULES) {
        if (!has(rule.table, rule.column)) continue;
        std::string fault = firstBad(rule.table, rule.column, rule.bad, rule.why);
        if (!fault.empty()) return fault;
    }
    // The shop sells the newest car the player has opened; a garage with none open sells nothing.
    if (has("GARAGE", "IS_LOCKED") &&
        db.Rows("SELECT 1 FROM GARAGE WHERE IS_LOCKED = 0 LIMIT 1").empty())
        return "no car of GARAGE is open (every IS_LOCKED is set)";
    return "";
}

// "the file is not a database" reads better than SQLite's "file is not a database".
DatabaseCheck::Verdict verdictOf(const std::exception& e) {
    const auto* failure = dynamic_cast<const CheckFailure*>(&e);
    const int code = failure ? failure->code & 0xff : 0;
    std::string text = e.what();
    if (code == SQLITE_NOTADB) return {"the file is not a database", false};
    if (code == SQLITE_CORRUPT) return {"the file is damaged (" + text + ")", false};
    return {text, DatabaseError::IsDiskCode(code)};
}

}  // namespace

DatabaseCheck::Verdict DatabaseCheck::GameDatabase(const std::filesystem::path& file,
                                                   const std::filesystem::path& shipped) {
    try {
        CheckConnection db(file);
        checkIntegrity(db);
        const auto schema = schemaOf(db);
        std::error_code ec;
        std::optional<CheckConnection> shippedDb;
        if (std::filesystem::exists(shipped, ec)) {
            shippedDb.emplace(shipped);
            // Every later migration so far only adds rows, so an older database has the shipped
            // tables and columns too; one that lacks any of them would fail the game's reads.
            for (const auto& [table, columns] : schemaOf(*shippedDb)) {
                const auto found = schema.find(table);
                if (found == schema.end()) return {"the table " + table + " is missing"};
                for (const std::string& column : columns)
                    if (!found->second.count(column))
                        return {"the column " + table + "." + column + " is missing"};
            }
        } else if (!schema.count("PLAYER")) {
            return {"the table PLAYER is missing"};
        }
        // The game's statements never expect one to run others behind them.
        const auto extra = db.Rows(
            "SELECT type, name FROM sqlite_master WHERE type IN ('trigger', 'view') LIMIT 1");
        if (!extra.empty())
            return {"the file holds a " + extra.front()[0] + " \"" + extra.front()[1] +
                    "\" the game does not have"};
        if (db.Rows("SELECT * FROM PLAYER WHERE ID = 0").empty())
            return {"the player record is missing"};
        std::string fault = valueFault(db, schema, shippedDb ? &*shippedDb : nullptr);
        if (!fault.empty()) return {fault};
        return {};
    } catch (const std::exception& e) {
        return verdictOf(e);
    }
}

DatabaseCheck::Verdict DatabaseCheck::Settings(const std::filesystem::path& file) {
    try {
        CheckConnection db(file);
        checkIntegrity(db);
        db.Rows("SELECT KEY, KIND, VALUE FROM SETTINGS");
        return {};
    } catch (const std::exception& e) {
        Verdict verdict = verdictOf(e);
        if (verdict.fault.rfind("no such table", 0) == 0)
            verdict.fault = "the settings table is missing";
        return verdict;
    }
}

std::optional<std::string> DatabaseCheck::SettingsText(const std::filesystem::path& file,
                                                       const std::string& key) {
    try {
        const auto rows = CheckConnection(file).Rows(
            "SELECT VALUE FROM SETTINGS WHERE KEY = ? AND KIND = 0", key);
        if (rows.empty()) return std::nullopt;
        return rows.front().front();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool DatabaseCheck::HoldsNoTables(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    if (rc != SQLITE_OK) return false;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(raw, "SELECT count(*) FROM sqlite_master", -1, &stmt, nullptr) !=
        SQLITE_OK)
        return false;
    const bool none = sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int64(stmt, 0) == 0;
    sqlite3_finalize(stmt);
    return none;
}
