#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/QueryResult.h"

struct sqlite3;

// A thin wrapper over one SQLite file: one statement per call, rows handed back with cells by
// column name.
//
// The player's own copy has one connection, opened on the first statement and kept until
// Release, in SQLite's write-ahead log mode with synchronous=NORMAL: a commit appends to the
// log without a disk sync (atomic, and kept through a killed process), and the log is synced
// into the file at each checkpoint: past kCheckpointPages pages, at Checkpoint (each scene
// switch) and at Release. A staged or restored copy (AtFile) is used as it is, with a
// connection opened and closed around each statement.
//
// Texts that come from outside the statement (names, dates, JSON, amounts) travel as bound
// parameters: each "?" in the SQL takes the next text of `params`, so no value can change the
// statement. Numbers are written into the SQL as plain decimal digits.
class GameDatabase {
public:
    // Prepares the private copy in the data folder: the shipped copy from the assets folder is
    // installed only when no private copy exists yet, so the player's progress is never
    // replaced; later content changes arrive through the migration.
    explicit GameDatabase(const std::string& dbName);
    // The database file at `file` as it is, with nothing installed (a staged or restored copy).
    static GameDatabase AtFile(const std::filesystem::path& file);

    // Runs one statement and returns its rows; no table (nullopt) when the database is not usable.
    std::optional<QueryResult> Query(const std::string& query,
                                     const std::vector<std::string>& params = {});
    // Runs one statement that returns no rows (UPDATE, INSERT, DELETE).
    void Execute(const std::string& query, const std::vector<std::string>& params = {});
    // Runs `body` as one transaction (BEGIN IMMEDIATE ... COMMIT): every statement of the body
    // goes through one connection, and a failure, a kill or a full disk on the way leaves the
    // file as it was before. An exception from the body rolls back and passes on.
    void Transaction(const std::function<void()>& body);

    // Syncs the write-ahead log into the file and empties it.
    void Checkpoint();
    // Closes the connection kept open, which folds the log into the file, so that the file can
    // be replaced or the process end; the next statement opens it again.
    void Release();

    bool Usable() const { return _usable; }
    const std::filesystem::path& Path() const { return _path; }

private:
    GameDatabase() = default;
    struct Held;
    void _Stored(uint64_t journalEntry);

    std::filesystem::path _path;
    bool _usable = true;
    Held* _held = nullptr;           // the connection of the transaction in progress
    bool _own = false;               // the player's copy in the data folder (not AtFile)
    std::shared_ptr<sqlite3> _kept;  // the connection kept open on the player's copy
};
