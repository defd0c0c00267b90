#pragma once
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

struct sqlite3;

namespace engine {

// The key-value settings store: strings and integers by key, kept in "settings.db" in the
// player's data folder. Every Set is its own transaction, appended to the write-ahead log without
// a disk sync: a value that Set returned for survives a crash of the game; a power cut may lose
// the values written since the last checkpoint (the log is synced into the file when it passes
// half a megabyte, at each Checkpoint and on Close), never the file.
//
// A key holds one kind at a time: GetString on an integer key (or GetInt on a text key) returns
// the default, as if the key were absent. The store follows AppPaths::DataDir(): when the folder
// changes, the next call opens the file in the new folder.
class SettingsStore {
public:
    static SettingsStore& Instance();

    std::string GetString(const std::string& key, const std::string& defaultValue = "");
    int64_t GetInt(const std::string& key, int64_t defaultValue = 0);
    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int64_t value);
    bool Has(const std::string& key);
    void Delete(const std::string& key);
    // Closes the connection (the write-ahead log is folded into the file), so the file can be
    // replaced; the next call opens it again.
    void Close();
    // Syncs the write-ahead log into the file and empties it (the game calls it on each scene
    // switch, where a disk sync costs no frame the player sees).
    void Checkpoint();

    static constexpr const char* FILE_NAME = "settings.db";

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

private:
    SettingsStore() = default;
    ~SettingsStore();

    // Opens (or reopens after a data-folder change) the file; returns the open connection.
    sqlite3* _Connection();
    void _Close();

    std::mutex _mutex;
    sqlite3* _db = nullptr;
    std::filesystem::path _openPath;
};

}  // namespace engine
