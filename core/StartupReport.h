#pragma once
#include <filesystem>
#include <string>
#include <vector>

// What the start-up checks of the player's files found and did, for the screen that tells the
// player. `message` is that screen's text: what is wrong, where the file is, what was restored.
struct StartupReport {
    enum class Status {
        Ok,         // every file read; nothing to tell
        Recovered,  // something was unreadable and has been put right; the game goes on
        Unusable    // the game database cannot be used, or the disk fails; the game cannot start
    };

    // One finding about one file.
    struct Finding {
        std::filesystem::path file;      // the player's file
        std::string fault;               // what is wrong with it
        std::filesystem::path setAside;  // where the unreadable file was kept, if it was moved
        int restoredGeneration = 0;      // the backup put in its place (1 is the newest), or 0
        std::string action;              // what was done, in a sentence
        bool disk = false;               // the disk failed (full, I/O error), not the file
        std::string restoredOn = {};     // when the backup put back was kept ("2024/5/3 14:02")
    };

    Status status = Status::Ok;
    std::vector<Finding> findings;
    std::string message;

    bool CanPlay() const { return status != Status::Unusable; }
    bool DiskProblem() const {
        for (const Finding& f : findings)
            if (f.disk) return true;
        return false;
    }
};
