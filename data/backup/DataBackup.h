#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// Copies of the player's files kept at each start, before the migration touches them: the game
// database and the settings store, three generations each, as backups/<file>.1 (the newest) to
// backups/<file>.3 in the data folder. Every copy goes through SQLite's online backup, so a
// settings store with a write-ahead log is copied whole and a copy is never half written: it is
// made beside its place and renamed into it.
class DataBackup {
public:
    static constexpr int GENERATIONS = 3;
    // A file's fault, empty when it is good (DatabaseCheck).
    using Check = std::function<std::string(const std::filesystem::path&)>;

    explicit DataBackup(std::filesystem::path dataDir);

    std::filesystem::path FileOf(const std::string& fileName) const;
    // Generation n (1 is the newest) of a file.
    std::filesystem::path Generation(const std::string& fileName, int n) const;

    // Copies the file in as generation 1; the older ones move down and the oldest drops out.
    // False with `error` set when the copy failed (the generations then stay as they were).
    bool Keep(const std::string& fileName, std::string& error) const;
    // The newest generation that passes `check`.
    std::optional<int> NewestGood(const std::string& fileName, const Check& check) const;
    // Moves the file and its SQLite side files (journal, write-ahead log) aside as
    // <file>.unreadable-<unix time>, so nothing of the player's is ever deleted; returns the new
    // path of the file, or nothing when there was no file.
    std::optional<std::filesystem::path> SetAside(const std::string& fileName,
                                                  std::string& error) const;
    // Puts generation n in place of the file (set aside first when it exists).
    bool Restore(const std::string& fileName, int n, std::string& error) const;

private:
    std::filesystem::path _dataDir;
};
