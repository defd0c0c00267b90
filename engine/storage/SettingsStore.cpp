#include "engine/storage/SettingsStore.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "engine/core/AppPaths.h"
#include "engine/storage/DiskFaults.h"
#include "engine/storage/WriteJournal.h"

namespace engine {
namespace {

// Kinds of stored values, kept beside each value so that a text and an integer never mix.
constexpr int KIND_TEXT = 0;
// GetString and GetInt spell these values as literals in their SQL, and existing files hold them,
// so a changed number makes stored settings read as absent.
constexpr int KIND_INT = 1;

// The log is folded into the file once it holds this many pages (of 4 KB), well before it
// reaches a megabyte; a settings write is a page or two.
constexpr int kCheckpointPages = 128;
constexpr int kLogLimitBytes = 1 << 20;

[[noreturn]] void fail(sqlite3* db, const std::string& what) {
    if (db) DiskFaults::Note(sqlite3_extended_errcode(db));
    throw std::runtime_error("settings store: " + what + ": " +
                             (db ? sqlite3_errmsg(db) : "no connection"));
}

// A prepared statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : _db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK) fail(db, sql);
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void BindText(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before
        // the step.
        if (sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT) != SQLITE_OK)
            fail(_db, "bind");
    }
    void BindInt(int index, int64_t value) {
        if (sqlite3_bind_int64(_stmt, index, value) != SQLITE_OK) fail(_db, "bind");
    }
    // True when a row is ready, false when the statement is done.
    bool Step() {
        int rc = sqlite3_step(_stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        fail(_db, "step");
    }
    sqlite3_stmt* Get() { return _stmt; }

private:
    sqlite3* _db;
    sqlite3_stmt* _stmt = nullptr;
};

void run(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        DiskFaults::Note(sqlite3_extended_errcode(db));
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(std::string("settings store: ") + sql + ": " + message);
    }
}

}  // namespace

SettingsStore& SettingsStore::Instance() {
    static SettingsStore store;
    return store;
}

SettingsStore::~SettingsStore() { _Close(); }

void SettingsStore::Close() {
    std::lock_guard lock(_mutex);
    _Close();
}

void SettingsStore::Checkpoint() {
    std::lock_guard lock(_mutex);
    if (!_db) return;
    const int rc =
        sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // A checkpoint that cannot run now (a reader in the way, a full disk) is retried at the
    // next one; the log stays whole meanwhile.
    if (rc != SQLITE_OK) DiskFaults::Note(sqlite3_extended_errcode(_db));
}

// Takes no lock itself: _Connection calls it with _mutex held, and a std::mutex must not be locked
// twice by one thread.
void SettingsStore::_Close() {
    if (_db) sqlite3_close(_db);
    _db = nullptr;
    _openPath.clear();
}

sqlite3* SettingsStore::_Connection() {
    std::filesystem::path wanted = AppPaths::DataDir() / FILE_NAME;
    if (_db && wanted == _openPath) return _db;
    _Close();
    std::error_code ec;
    std::filesystem::create_directories(AppPaths::DataDir(), ec);
    sqlite3* db = nullptr;
    if (const int rc = sqlite3_open_v2(wanted.c_str(), &db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        rc != SQLITE_OK) {
        DiskFaults::Note(rc);
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error("settings store: cannot open " + wanted.string() + ": " + message);
    }
    try {
        // The write-ahead log: a commit is one append to the log, atomic and kept through a
        // killed process (the system holds the written pages), with no disk sync on the frame
        // that writes it. The log is synced and folded into the file at each checkpoint: when it
        // passes kCheckpointPages, on each scene switch and on close. A power cut may lose the
        // commits since the last checkpoint, never the file.
#ifdef __EMSCRIPTEN__
        // The browser's file system has no shared memory for the log: a rollback journal
        // gives the same guarantee there.
        run(db, "PRAGMA journal_mode=DELETE");
        run(db, "PRAGMA synchronous=FULL");
#else
        run(db, "PRAGMA journal_mode=WAL");
        run(db, "PRAGMA synchronous=NORMAL");
        run(db, ("PRAGMA wal_autocheckpoint=" + std::to_string(kCheckpointPages)).c_str());
        // After a checkpoint the log file is cut back to this size instead of keeping its
        // highest mark.
        run(db, ("PRAGMA journal_size_limit=" + std::to_string(kLogLimitBytes)).c_str());
#endif
        sqlite3_busy_timeout(db, 2000);
        run(db,
            "CREATE TABLE IF NOT EXISTS SETTINGS (KEY TEXT PRIMARY KEY NOT NULL, KIND INTEGER NOT "
            "NULL, VALUE)");
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    _db = db;
    _openPath = wanted;
    return _db;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) {
    std::lock_guard lock(_mutex);
    sqlite3* db = _Connection();
    Statement st(db, "SELECT VALUE FROM SETTINGS WHERE KEY = ? AND KIND = 0");
    st.BindText(1, key);
    if (!st.Step()) return defaultValue;
    // The text call comes first so that the byte count is that of the UTF-8 text; the pointer dies
    // with the statement, hence the copy.
    const unsigned char* text = sqlite3_column_text(st.Get(), 0);
    int size = sqlite3_column_bytes(st.Get(), 0);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : "";
}

int64_t SettingsStore::GetInt(const std::string& key, int64_t defaultValue) {
    std::lock_guard lock(_mutex);
    sqlite3* db = _Connection();
    Statement st(db, "SELECT VALUE FROM SETTINGS WHERE KEY = ? AND KIND = 1");
    st.BindText(1, key);
    if (!st.Step()) return defaultValue;
    return sqlite3_column_int64(st.Get(), 0);
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(_mutex);
    sqlite3* db = _Connection();
    Statement st(db, "INSERT OR REPLACE INTO SETTINGS (KEY, KIND, VALUE) VALUES (?, ?, ?)");
    st.BindText(1, key);
    st.BindInt(2, KIND_TEXT);
    st.BindText(3, value);
    // Recorded after the binds and before the step: if Step throws, Done is skipped and the entry
    // stays unconfirmed.
    const uint64_t written = WriteJournal::Setting(key, value);
    st.Step();
    WriteJournal::Done(written);
}

void SettingsStore::SetInt(const std::string& key, int64_t value) {
    std::lock_guard lock(_mutex);
    sqlite3* db = _Connection();
    // REPLACE drops the key's old row of either kind, so SetInt on a text key turns it into an
    // integer key.
    Statement st(db, "INSERT OR REPLACE INTO SETTINGS (KEY, KIND, VALUE) VALUES (?, ?, ?)");
    st.BindText(1, key);
    st.BindInt(2, KIND_INT);
    st.BindInt(3, value);
    const uint64_t written = WriteJournal::Setting(key, value);
    st.Step();
    WriteJournal::Done(written);
}

bool SettingsStore::Has(const std::string& key) {
    std::lock_guard lock(_mutex);
    sqlite3* db = _Connection();
    // The kind is not checked, so this can be true for a key on which GetInt returns its default.
    Statement st(db, "SELECT 1 FROM SETTINGS WHERE KEY = ?");
    st.BindText(1, key);
    return st.Step();
}

void SettingsStore::Delete(const std::string& key) {
    std::lock_guard lock(_mutex);
    sqlite3* db = _Connection();
    Statement st(db, "DELETE FROM SETTINGS WHERE KEY = ?");
    st.BindText(1, key);
    const uint64_t written = WriteJournal::Setting(key, std::nullopt);
    st.Step();
    WriteJournal::Done(written);
}

}  // namespace engine
