#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

// The player's progress as one file: the game database and the settings store together, so a
// player can move to another machine or keep a copy.
//
// The file: the magic "SKIDLOT-PROGRESS", the format version (u32), the number of entries
// (u32), each entry as name length (u32), name, size (u64) and bytes, then a CRC-32 of
// everything before it (u32); integers little-endian. It holds exactly "DB.db" and
// "settings.db", each a consistent SQLite snapshot.
class ProgressExport {
public:
    enum class Status {
        Ok,
        NotAnExport,   // not a progress file of this game
        WrongVersion,  // a progress file of another format version
        Damaged,       // truncated, checksum mismatch, or a database inside fails its check
        FileError,     // the file or the player's folder could not be read or written
    };
    struct Result {
        Status status = Status::Ok;
        std::string message;  // one line for the log; empty on success
        explicit operator bool() const { return status == Status::Ok; }
    };

    static constexpr const char* MAGIC = "SKIDLOT-PROGRESS";
    static constexpr uint32_t FORMAT_VERSION = 1;
    static constexpr const char* FILE_EXTENSION = ".skidlot";

    // Writes the player's progress into `target`, atomically: a file of that name is either the
    // previous one or the complete new one.
    static Result Export(const std::filesystem::path& target);

    // Checks `source` as Import does, without touching the player's files.
    static Result Check(const std::filesystem::path& source);

    // Checks `source` as the start-up checks the player's files (its databases' layout, values,
    // no triggers or views) and brings its database up to the current version while it is still
    // staged; only then replaces the player's game database and settings store with it, both
    // together: a kill part-way leaves a swap that the next start finishes (FileSwap). On any
    // failure the player's files are unchanged and the result says why.
    static Result Import(const std::filesystem::path& source);
};
