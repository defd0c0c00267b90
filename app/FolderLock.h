#pragma once
#include <filesystem>
#include <string>

// One copy of the game per player folder: the first copy holds an exclusive advisory lock on a
// file inside it for as long as it runs. The system lets go of it when the process ends in any
// way, so a crash never leaves a folder locked. A second copy on the same folder finds the lock
// held and must not touch a file there: two copies writing one progress mix their writes.
class FolderLock {
public:
    enum class Outcome {
        Held,   // this process owns the folder now
        InUse,  // another process holds it
        Failed  // the lock file could not be opened (`error` says why)
    };
    static constexpr const char* FILE_NAME = "skidlot.lock";

    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    // Takes the lock on `folder` (which must exist) without waiting.
    Outcome Take(const std::filesystem::path& folder, std::string& error);

private:
    int fd_ = -1;
};
