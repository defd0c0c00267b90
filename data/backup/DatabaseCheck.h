#pragma once
#include <filesystem>
#include <optional>
#include <string>

// Whether a player's file is a database the game can use. A fault is a short sentence for the
// player ("the file is not a database", "the table GARAGE is missing"); empty means good.
class DatabaseCheck {
public:
    // The game database: SQLite opens it, PRAGMA integrity_check says ok, it has every table and
    // column of the shipped database (when `shipped` exists) and the PLAYER row reads.
    static std::string GameDatabaseFault(const std::filesystem::path& file,
                                         const std::filesystem::path& shipped);
    // The settings store: SQLite opens it, PRAGMA integrity_check says ok and every row of its
    // SETTINGS table reads.
    static std::string SettingsFault(const std::filesystem::path& file);
    // The text stored under `key` in a settings file, or nothing (no such key, not a text, or the
    // file does not read).
    static std::optional<std::string> SettingsText(const std::filesystem::path& file,
                                                   const std::string& key);
};
