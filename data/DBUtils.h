#pragma once
#include <filesystem>
#include <memory>
#include <mutex>

#include "data/GameDatabase.h"

// Owns the one GameDatabase of the process, for "DB.db". The first GetInstance() creates it,
// which installs the shipped database on a new installation.
class DBUtils {
public:
    static DBUtils& GetInstance();
    GameDatabase& getSqlite();

    // Forgets the database so that the next GetInstance() prepares it again: once the player's
    // unusable file has been kept aside, that installs the shipped copy for a new game.
    static void Reopen();

    // Test hook: forgets the database so that the next GetInstance() prepares it again from
    // the current AppPaths (tests point them at a temporary folder first). The game never
    // calls it.
    static void ResetForTesting();
    // Closes the player's database as far as the game holds it open (its log folded into the
    // file), without creating it when it was never used: before the file is replaced, and at
    // the end of the process.
    static void Release();
    // Syncs the player's database's log into its file (GameDatabase::Checkpoint), when in use.
    static void Checkpoint();

    // For its lifetime the shared database is the file at `file` (a staged or restored copy that
    // the checks and the migration prove before it replaces the player's file); then the
    // player's own again. Nothing is installed for it.
    class UseFile {
    public:
        explicit UseFile(const std::filesystem::path& file);
        ~UseFile();
        UseFile(const UseFile&) = delete;
        UseFile& operator=(const UseFile&) = delete;

    private:
        std::unique_ptr<DBUtils> _instance;
        std::unique_ptr<GameDatabase> _sqlite;
    };

private:
    DBUtils();
    explicit DBUtils(std::unique_ptr<GameDatabase> sqlite);

    static std::mutex _lock;
    static std::unique_ptr<DBUtils> _instance;
    static std::unique_ptr<GameDatabase> _sqlite;
};
