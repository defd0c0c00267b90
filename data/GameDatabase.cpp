#include "data/GameDatabase.h"

#include <sqlite3.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "data/DatabaseError.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystemTraits.h"
#include "engine/storage/DiskFaults.h"
#include "engine/storage/WriteJournal.h"

namespace {

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStmt {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};

// Without SQLITE_OPEN_CREATE a missing file is an error instead of becoming a new, empty database.
sqlite3* openConnection(const std::filesystem::path& path,
                        std::unique_ptr<sqlite3, CloseDb>& owner) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // SQLite can return a handle even when opening fails. Owning it before the check gets it
    // closed on the throw, yet keeps it open while its message is read.
    owner.reset(db);
    if (rc != SQLITE_OK || !db) {
        engine::DiskFaults::Note(rc);
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        throw DatabaseError("could not open the game database " + path.string() + ": " + message,
                            rc);
    }
    return db;
}

// The log is folded into the file once it holds this many pages (of 4 KB); a statement of the
// game writes a page or two, so a checkpoint comes every few minutes of play.
constexpr int kCheckpointPages = 128;
// After a checkpoint the log file is cut back to this size instead of keeping its highest mark.
constexpr int kLogLimitBytes = 1 << 20;

// The connection for one statement. The player's own copy has one connection, opened on its
// first use and kept (switching the file to the write-ahead log once, committing without a
// sync); any other file gets a connection of its own for the statement, which `owner` closes.
sqlite3* connect(const std::filesystem::path& path, bool own, std::shared_ptr<sqlite3>& kept,
                 std::unique_ptr<sqlite3, CloseDb>& owner) {
    // Without shared memory for the log (the browser) the rollback journal stays, with a
    // connection for each statement.
    if (!engine::kWriteAheadLogFiles) own = false;
    if (!own) return openConnection(path, owner);
    if (kept) return kept.get();
    std::unique_ptr<sqlite3, CloseDb> first;
    openConnection(path, first);
    char* error = nullptr;
    const std::string pragmas =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=" +
        std::to_string(kCheckpointPages) +
        "; PRAGMA journal_size_limit=" + std::to_string(kLogLimitBytes);
    if (sqlite3_exec(first.get(), pragmas.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The rollback journal with its syncs still keeps every commit.
        engine::LogError(std::string("the game database stays without its log: ") +
                         (error ? error : "unknown error"));
        sqlite3_free(error);
    }
    kept = std::shared_ptr<sqlite3>(first.release(), [](sqlite3* db) { sqlite3_close(db); });
    return kept.get();
}

// One connection (its own, or the one of the transaction in progress) and one prepared
// statement with its bound texts; both are released on every path out, the statement first.
class Call {
public:
    Call(const std::function<sqlite3*(std::unique_ptr<sqlite3, CloseDb>&)>& open, sqlite3* held,
         const std::string& query, const std::vector<std::string>& params) {
        sqlite3* db = held ? held : open(_own);
        _dbUsed = db;
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        int rc =
            sqlite3_prepare_v2(db, query.c_str(), static_cast<int>(query.size()), &stmt, &tail);
        _stmt.reset(stmt);
        if (rc != SQLITE_OK) {
            engine::DiskFaults::Note(sqlite3_extended_errcode(db));
            throw DatabaseError(sqlite3_errmsg(db), sqlite3_errcode(db) & 0xff);
        }
        if (!stmt) throw DatabaseError("empty statement");
        // One statement per call: anything after the first one would be silently dropped.
        for (; tail && *tail; ++tail) {
            if (!std::strchr(" \t\r\n;", *tail))
                throw DatabaseError("more than one statement in: " + query);
        }
        int wanted = sqlite3_bind_parameter_count(stmt);
        if (wanted != static_cast<int>(params.size()))
            throw DatabaseError("statement takes " + std::to_string(wanted) + " parameters, got " +
                                std::to_string(params.size()) + ": " + query);
        for (size_t i = 0; i < params.size(); ++i) {
            if (sqlite3_bind_text(stmt, static_cast<int>(i + 1), params[i].data(),
                                  static_cast<int>(params[i].size()),
                                  SQLITE_TRANSIENT) != SQLITE_OK)
                throw DatabaseError(sqlite3_errmsg(db), sqlite3_errcode(db) & 0xff);
        }
    }

    sqlite3* Db() const { return _dbUsed; }
    sqlite3_stmt* Stmt() const { return _stmt.get(); }

private:
    std::unique_ptr<sqlite3, CloseDb> _own;  // declared first: released after the statement
    sqlite3* _dbUsed = nullptr;
    std::unique_ptr<sqlite3_stmt, FinalizeStmt> _stmt;
};

void runPlain(sqlite3* db, const char* sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // Copied before the free below, which releases the buffer SQLite allocated; freeing null does
    // nothing.
    const std::string message = error ? error : sqlite3_errstr(rc);
    sqlite3_free(error);
    if (rc != SQLITE_OK) {
        engine::DiskFaults::Note(sqlite3_extended_errcode(db));
        throw DatabaseError(std::string(sql) + " failed: " + message, sqlite3_errcode(db) & 0xff);
    }
}

DbValue readCell(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER:
            // The low 32 bits, as the readers expect 32-bit counts, ids and time stamps.
            return static_cast<int32_t>(sqlite3_column_int(stmt, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(stmt, column);
        case SQLITE_TEXT: {
            // Fetch the text first, then its size, so the size matches the UTF-8 form. Using the
            // size also keeps embedded zero bytes.
            const auto* text = sqlite3_column_text(stmt, column);
            int size = sqlite3_column_bytes(stmt, column);
            return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
        }
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(stmt, column));
            int size = sqlite3_column_bytes(stmt, column);
            return std::vector<uint8_t>(bytes, bytes + size);
        }
        default:
            return std::monostate{};
    }
}

// Copies the shipped file beside the target and renames it into place, so that an interrupted
// copy never leaves a half-written database behind.
bool installCopy(const std::filesystem::path& source, const std::filesystem::path& target) {
    std::error_code ec;
    // A failure here isn't tested: without the folder the copy below fails and reports it.
    std::filesystem::create_directories(target.parent_path(), ec);
    std::filesystem::path partial = target;
    // Appends to the file name, so "x.db" gives "x.db.part" in the same folder, and the rename
    // stays within one file system.
    partial += ".part";
    std::filesystem::copy_file(source, partial, std::filesystem::copy_options::overwrite_existing,
                               ec);
    if (ec) {
        engine::LogError("could not copy the shipped database " + source.string() + ": " +
                         ec.message());
        std::filesystem::remove(partial, ec);
        return false;
    }
    std::filesystem::rename(partial, target, ec);
    if (ec) {
        engine::LogError("could not install the game database at " + target.string() + ": " +
                         ec.message());
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

}  // namespace

// Lives on Transaction's stack; the connection is owned there, not by this struct.
struct GameDatabase::Held {
    sqlite3* db;
    std::vector<uint64_t> written;  // journal entries of the statements, stored at the commit
};

// Doesn't check that the file exists; a missing one surfaces as a DatabaseError on the first
// statement.
GameDatabase GameDatabase::AtFile(const std::filesystem::path& file) {
    GameDatabase db;
    db._path = file;
    return db;
}

GameDatabase::GameDatabase(const std::string& dbName)
    : _path(engine::AppPaths::DataDir() / dbName), _own(true) {
    std::error_code ec;
    if (std::filesystem::exists(_path, ec)) return;
    std::filesystem::path source = engine::AppPaths::AssetsDir() / dbName;
    if (!std::filesystem::exists(source, ec)) {
        engine::LogError("the shipped database is missing: " + source.string());
        _usable = false;
        return;
    }
    _usable = installCopy(source, _path);
}

std::optional<QueryResult> GameDatabase::Query(const std::string& query,
                                               const std::vector<std::string>& params) {
    if (!_usable) {
        engine::LogError("the game database is not usable; query skipped: " + query);
        return std::nullopt;
    }
    Call call([this](auto& owner) { return connect(_path, _own, _kept, owner); },
              _held ? _held->db : nullptr, query, params);
    sqlite3_stmt* stmt = call.Stmt();
    const uint64_t written =
        sqlite3_stmt_readonly(stmt) ? 0 : engine::WriteJournal::Statement(_path, query, params);
    QueryResult result;
    int count = sqlite3_column_count(stmt);
    auto columns = std::make_shared<std::vector<std::string>>();
    for (int i = 0; i < count; ++i) columns->emplace_back(sqlite3_column_name(stmt, i));
    result.columns = columns;
    for (;;) {
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            engine::DiskFaults::Note(sqlite3_extended_errcode(call.Db()));
            throw DatabaseError(sqlite3_errmsg(call.Db()), sqlite3_errcode(call.Db()) & 0xff);
        }
        std::vector<DbValue> cells;
        cells.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) cells.push_back(readCell(stmt, i));
        result.rows.emplace_back(result.columns, std::move(cells));
    }
    _Stored(written);
    return result;
}

void GameDatabase::Execute(const std::string& query, const std::vector<std::string>& params) {
    if (!_usable) {
        engine::LogError("the game database is not usable; statement skipped: " + query);
        return;
    }
    Call call([this](auto& owner) { return connect(_path, _own, _kept, owner); },
              _held ? _held->db : nullptr, query, params);
    const uint64_t written = engine::WriteJournal::Statement(_path, query, params);
    int rc = sqlite3_step(call.Stmt());
    if (rc != SQLITE_DONE) {
        engine::DiskFaults::Note(sqlite3_extended_errcode(call.Db()));
        throw DatabaseError("statement failed: " + query + ": " + sqlite3_errmsg(call.Db()),
                            sqlite3_errcode(call.Db()) & 0xff);
    }
    _Stored(written);
}

void GameDatabase::_Stored(uint64_t journalEntry) {
    // Inside a transaction a statement is stored only when the whole transaction is.
    if (_held) {
        _held->written.push_back(journalEntry);
    } else {
        engine::WriteJournal::Done(journalEntry);
    }
}

void GameDatabase::Transaction(const std::function<void()>& body) {
    if (_held) return body();  // already inside one: it commits with the outer one
    if (!_usable) throw DatabaseError("the game database is not usable");
    std::unique_ptr<sqlite3, CloseDb> connection;
    Held held{connect(_path, _own, _kept, connection), {}};
    runPlain(held.db, "BEGIN IMMEDIATE");
    _held = &held;
    try {
        body();
        runPlain(held.db, "COMMIT");
    } catch (...) {
        _held = nullptr;
        sqlite3_exec(held.db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    _held = nullptr;
    for (uint64_t entry : held.written) engine::WriteJournal::Done(entry);
}

void GameDatabase::Checkpoint() {
    if (!_kept) return;
    const int rc = sqlite3_wal_checkpoint_v2(_kept.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE,
                                             nullptr, nullptr);
    // One that cannot run now (a full disk) is tried again at the next; the log stays whole.
    if (rc != SQLITE_OK) engine::DiskFaults::Note(sqlite3_extended_errcode(_kept.get()));
}

void GameDatabase::Release() { _kept.reset(); }

// Accepts extended codes as well: 778 & 0xff is 10, SQLITE_IOERR, so true; SQLITE_CONSTRAINT (19)
// gives false.
bool DatabaseError::IsDiskCode(int sqliteCode) {
    switch (sqliteCode & 0xff) {
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_NOLFS:
            return true;
        default:
            return false;
    }
}
