#include "app/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

FolderLock::Outcome FolderLock::Take(const std::filesystem::path& folder, std::string& error) {
#ifdef __EMSCRIPTEN__
    // The browser's files belong to its tabs, which share them through the page's own lock.
    (void)folder;
    (void)error;
    return Outcome::Held;
#else
    const std::filesystem::path file = folder / FILE_NAME;
    // Opening an existing lock file changes nothing in it; the file's content is never used.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // A folder that cannot be written may still hold the file from an earlier run.
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        error = file.string() + ": " + std::strerror(errno);
        return Outcome::Failed;
    }
    // flock, not fcntl: its lock belongs to this open file, so SQLite's own fcntl locks on other
    // files of the folder (which a close in this process would release) cannot disturb it.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) return Outcome::InUse;
        error = file.string() + ": " + std::strerror(why);
        return Outcome::Failed;
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    return Outcome::Held;
#endif
}
