#pragma once
#include <filesystem>
#include <optional>
#include <string>

// Whether a player's file is a database the game can use. A fault is a short sentence for the
// player ("the file is not a database", "the table GARAGE is missing"); empty means good.
//
// Only the file's contents count as damage: SQLite finding it corrupt or not a database, the
// layout, or a value the game cannot read. A failure of the disk (full, I/O error, cannot open,
// busy) says nothing about the file; it is reported with `disk` set, and the file must be left
// as it is.
class DatabaseCheck {
public:
    struct Verdict {
        std::string fault;  // empty: the file is good
        bool disk = false;  // the check could not read the file, which may well be good
        bool Good() const { return fault.empty(); }
    };

    // The game database: SQLite opens it, PRAGMA integrity_check says ok, it has every table and
    // column of the shipped database (when `shipped` exists) and no trigger or view, the PLAYER
    // row reads, every whole-number column holds whole numbers and every amount column a
    // decimal amount.
    static Verdict GameDatabase(const std::filesystem::path& file,
                                const std::filesystem::path& shipped);
    // The settings store: SQLite opens it, PRAGMA integrity_check says ok and every row of its
    // SETTINGS table reads.
    static Verdict Settings(const std::filesystem::path& file);

    static std::string GameDatabaseFault(const std::filesystem::path& file,
                                         const std::filesystem::path& shipped) {
        return GameDatabase(file, shipped).fault;
    }
    // True when SQLite opens the file (running its own recovery of a journal left beside it) and
    // finds no table at all in it, as a kill leaves a database it was making for the first time:
    // such a file never held anything.
    static bool HoldsNoTables(const std::filesystem::path& file);
    // The text stored under `key` in a settings file, or nothing (no such key, not a text, or the
    // file does not read).
    static std::optional<std::string> SettingsText(const std::filesystem::path& file,
                                                   const std::string& key);
};
