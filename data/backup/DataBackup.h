#pragma once
#include <filesystem>
#include <optional>
#include <string>

// Copies of the player's files that proved usable: the game database and the settings store,
// three generations each, as backups/<file>.1 (the newest) to backups/<file>.3 in the data
// folder. A file is kept only after it passed its checks and the migration at a start, so a
// generation is never a file the game could not use. Every copy goes through SQLite's online
// backup, so a settings store with a write-ahead log is copied whole, and a copy is never half
// written: it is made and synced beside its place, then renamed into it.
class DataBackup {
public:
    static constexpr int GENERATIONS = 3;

    explicit DataBackup(std::filesystem::path dataDir);

    std::filesystem::path FileOf(const std::string& fileName) const;
    // Generation n (1 is the newest) of a file.
    std::filesystem::path Generation(const std::string& fileName, int n) const;
    bool HasGenerations(const std::string& fileName) const;

    // Copies the file in as generation 1; the older ones move down and the oldest drops out.
    // False with `error` set when the copy failed (the generations then stay as they were).
    bool Keep(const std::string& fileName, std::string& error) const;
    // A whole, synced copy of generation n beside the player's file (<file>.restore), for the
    // checks and the migration to prove before it goes in place; nothing on failure.
    std::optional<std::filesystem::path> Stage(const std::string& fileName, int n,
                                               std::string& error) const;
    // Puts a staged copy in place of the player's file with one rename, so that a kill at any
    // moment leaves either the old file or the whole copy. The old file, if there is one, is
    // kept first as <file>.unreadable-<unix time> (with its journal or write-ahead log, which
    // belong to it and never to the copy); `setAside` names it.
    bool PutInPlace(const std::string& fileName, const std::filesystem::path& staged,
                    std::filesystem::path& setAside, std::string& error) const;
    // Moves the file and its SQLite side files aside as <file>.unreadable-<unix time>, so
    // nothing of the player's is ever deleted; returns the new path of the file, or nothing when
    // there was no file.
    std::optional<std::filesystem::path> SetAside(const std::string& fileName,
                                                  std::string& error) const;

private:
    std::filesystem::path _AsideName(const std::filesystem::path& file) const;

    std::filesystem::path _dataDir;
};
