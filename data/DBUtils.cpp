/*
 * Creates, swaps and closes the shared database. Both constructors fill the static _sqlite, so
 * _instance and _sqlite are set, moved and cleared together under _lock. The constructors run with
 * that lock held and must not take it again.
 */
#include "data/DBUtils.h"

#include "data/DataConstants.h"

std::mutex DBUtils::_lock;
std::unique_ptr<DBUtils> DBUtils::_instance;
std::unique_ptr<GameDatabase> DBUtils::_sqlite;

DBUtils::DBUtils() { _sqlite = std::make_unique<GameDatabase>(DataConstants::DB_FILE_NAME); }

DBUtils::DBUtils(std::unique_ptr<GameDatabase> sqlite) { _sqlite = std::move(sqlite); }

DBUtils::UseFile::UseFile(const std::filesystem::path& file) {
    std::lock_guard guard(_lock);
    // Inside UseFile the bare names are its own members, which hold the player's pair until the
    // destructor moves it back.
    _instance = std::move(DBUtils::_instance);
    _sqlite = std::move(DBUtils::_sqlite);
    DBUtils::_instance.reset(
        new DBUtils(std::make_unique<GameDatabase>(GameDatabase::AtFile(file))));
}

DBUtils::UseFile::~UseFile() {
    std::lock_guard guard(_lock);
    DBUtils::_instance = std::move(_instance);
    DBUtils::_sqlite = std::move(_sqlite);
}

DBUtils& DBUtils::GetInstance() {
    std::lock_guard guard(_lock);
    if (!_instance) _instance.reset(new DBUtils());
    return *_instance;
}

// Ask again for each use: a reference kept across Reopen dangles.
GameDatabase& DBUtils::getSqlite() { return *_sqlite; }

void DBUtils::Reopen() {
    std::lock_guard guard(_lock);
    _instance.reset();
    _sqlite.reset();
}

void DBUtils::Release() {
    std::lock_guard guard(_lock);
    if (_sqlite) _sqlite->Release();
}

void DBUtils::Checkpoint() {
    std::lock_guard guard(_lock);
    if (_sqlite) _sqlite->Checkpoint();
}

void DBUtils::ResetForTesting() { Reopen(); }
