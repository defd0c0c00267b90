#pragma once
#include <memory>
#include <mutex>

#include "data/GameDatabase.h"

// Owns the one GameDatabase of the process, for "DB.db". The first GetInstance() creates it,
// which installs the shipped database on a new installation.
class DBUtils {
public:
    static DBUtils& GetInstance();
    GameDatabase& getSqlite();

    // Test hook: forgets the database so that the next GetInstance() prepares it again from
    // the current AppPaths (tests point them at a temporary folder first). The game never
    // calls it.
    static void ResetForTesting();

private:
    DBUtils();

    static std::mutex _lock;
    static std::unique_ptr<DBUtils> _instance;
    static std::unique_ptr<GameDatabase> _sqlite;
};
