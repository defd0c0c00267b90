#include "data/backup/DataBackup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <memory>

namespace {

namespace fs = std::filesystem;

// The files SQLite may keep beside a database.
constexpr const char* SIDE_FILES[] = {"-journal", "-wal", "-shm"};

// Appends to the file name itself: "a/game.db" with "-wal" gives "a/game.db-wal", where the /
// operator would give a path inside a folder.
fs::path withSuffix(fs::path path, const std::string& suffix) {
    path += suffix;
    return path;
}

// Best effort: a file that is not there is no error, and other failures are not reported.
void removeWithSideFiles(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    for (const char* side : SIDE_FILES) fs::remove(withSuffix(file, side), ec);
}

// A rename is on the disk only when its folder is.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened is skipped, and the callers still report success.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A whole, synced copy of `source` at `target` through SQLite's online backup, written beside
// the target and renamed into place.
bool copyDatabase(const fs::path& source, const fs::path& target, std::string& error) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    const fs::path partial = withSuffix(target, ".part");
    // A killed run may have left a partial copy; SQLite would open it as an existing database and
    // could replay its old journal.
    removeWithSideFiles(partial);
    using Db = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
    sqlite3* raw = nullptr;
    const int openSource = sqlite3_open_v2(source.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // SQLite can hand back a handle even when opening fails, so it is owned before the result is
    // looked at.
    Db from(raw, &sqlite3_close);
    raw = nullptr;
    const int openTarget =
        sqlite3_open_v2(partial.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Db to(raw, &sqlite3_close);
    if (openSource != SQLITE_OK || openTarget != SQLITE_OK) {
        error = "cannot open " + (openSource != SQLITE_OK ? source : partial).string();
        // The connection is closed before its files are deleted, so that it does not work on
        // removed files.
        to.reset();
        removeWithSideFiles(partial);
        return false;
    }
    sqlite3_exec(to.get(), "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_backup* backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
    // -1 copies all pages in one step, so success is SQLITE_DONE, not SQLITE_OK. A busy or locked
    // source counts as a failure; there is no retry.
    int rc = backup ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
    // Has to come before the connections close: sqlite3_close refuses a connection with an
    // unfinished backup.
    if (backup) sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        error = "copying " + source.string() + " failed: " + sqlite3_errmsg(to.get());
        to.reset();
        removeWithSideFiles(partial);
        return false;
    }
    to.reset();  // closing writes the last pages and removes the copy's own journal
    from.reset();
    // For a moment there is no file at the target, so callers pass scratch names (.new, .restore),
    // not the player's file or a numbered generation. Old side files must go too, or SQLite could
    // apply them to the new copy.
    removeWithSideFiles(target);
    fs::rename(partial, target, ec);
    if (ec) {
        error = "cannot put the copy at " + target.string() + ": " + ec.message();
        removeWithSideFiles(partial);
        return false;
    }
    syncFolder(target.parent_path());
    return true;
}

}  // namespace

DataBackup::DataBackup(fs::path dataDir) : _dataDir(std::move(dataDir)) {}

fs::path DataBackup::FileOf(const std::string& fileName) const { return _dataDir / fileName; }

fs::path DataBackup::Generation(const std::string& fileName, int n) const {
    return _dataDir / "backups" / (fileName + "." + std::to_string(n));
}

bool DataBackup::Keep(const std::string& fileName, std::string& error) const {
    // Copying to a scratch name first means a failed copy returns before any generation has moved.
    const fs::path fresh = withSuffix(Generation(fileName, 1), ".new");
    if (!copyDatabase(FileOf(fileName), fresh, error)) return false;
    std::error_code ec;
    removeWithSideFiles(Generation(fileName, GENERATIONS));
    // Counts down so that each file moves into a slot just emptied: with three generations, 3 is
    // deleted, 2 becomes 3, then 1 becomes 2. Counting up would put 1 over 2 before 2 was saved.
    // Missing numbers are skipped.
    for (int n = GENERATIONS - 1; n >= 1; --n) {
        if (fs::exists(Generation(fileName, n), ec))
            fs::rename(Generation(fileName, n), Generation(fileName, n + 1), ec);
    }
    fs::rename(fresh, Generation(fileName, 1), ec);
    if (ec) {
        error = "cannot keep the copy of " + fileName + ": " + ec.message();
        return false;
    }
    syncFolder(Generation(fileName, 1).parent_path());
    return true;
}

bool DataBackup::HasGenerations(const std::string& fileName) const {
    std::error_code ec;
    // Looks at every number, because a kill during the shift in Keep can leave 1 empty while 2 or
    // 3 still holds a copy.
    for (int n = 1; n <= GENERATIONS; ++n)
        if (fs::exists(Generation(fileName, n), ec)) return true;
    return false;
}

std::optional<fs::path> DataBackup::Stage(const std::string& fileName, int n,
                                          std::string& error) const {
    // Staged in the player's own folder, so the later rename stays within one folder.
    const fs::path staged = withSuffix(FileOf(fileName), ".restore");
    if (!copyDatabase(Generation(fileName, n), staged, error)) return std::nullopt;
    return staged;
}

bool DataBackup::PutInPlace(const std::string& fileName, const fs::path& staged, fs::path& setAside,
                            std::string& error) const {
    const fs::path file = FileOf(fileName);
    std::error_code ec;
    setAside.clear();
    if (fs::exists(file, ec) && !fs::is_regular_file(file, ec)) {
        // Something that is no file (a folder in its place) cannot have a second name: it is
        // moved aside whole, and a kill before the rename below leaves the name free, which the
        // next start restores from the backups again.
        const fs::path aside = _AsideName(file);
        fs::rename(file, aside, ec);
        if (ec) {
            error = "cannot move " + file.string() + " aside: " + ec.message();
            return false;
        }
        setAside = aside;
        syncFolder(file.parent_path());
    } else if (fs::exists(file, ec)) {
        // A second name for the old file: the player's name keeps a whole file all along.
        const fs::path aside = _AsideName(file);
        fs::create_hard_link(file, aside, ec);
        if (ec) fs::copy_file(file, aside, ec);
        if (ec) {
            error = "cannot keep " + file.string() + " as " + aside.string() + ": " + ec.message();
            return false;
        }
        setAside = aside;
    }
    for (const char* side : SIDE_FILES) {
        const fs::path sideFile = withSuffix(file, side);
        if (!fs::exists(sideFile, ec)) continue;
        if (!setAside.empty()) {
            fs::rename(sideFile, withSuffix(setAside, side), ec);
        } else {
            fs::remove(sideFile, ec);  // the journal of a file that is gone
        }
        if (ec) {
            error = "cannot move " + sideFile.string() + " aside: " + ec.message();
            return false;
        }
    }
    fs::rename(staged, file, ec);
    if (ec) {
        error = "cannot put the copy at " + file.string() + ": " + ec.message();
        return false;
    }
    syncFolder(file.parent_path());
    return true;
}

fs::path DataBackup::_AsideName(const fs::path& file) const {
    std::error_code ec;
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // A first try at second 1700000000 ends in ".unreadable-1700000000"; if that name is taken,
    // "-2" is added, then "-3", until one is free.
    std::string suffix = ".unreadable-" + std::to_string(now);
    // Two bad starts within one second keep both files.
    for (int i = 2; fs::exists(withSuffix(file, suffix), ec); ++i)
        suffix = ".unreadable-" + std::to_string(now) + "-" + std::to_string(i);
    return withSuffix(file, suffix);
}

std::optional<fs::path> DataBackup::SetAside(const std::string& fileName,
                                             std::string& error) const {
    const fs::path file = FileOf(fileName);
    std::error_code ec;
    // Nothing is returned both here and when the move fails; only the failure sets error, so a
    // caller should pass it in empty to tell them apart.
    if (!fs::exists(file, ec)) return std::nullopt;
    const fs::path aside = _AsideName(file);
    fs::rename(file, aside, ec);
    if (ec) {
        error = "cannot move " + file.string() + " aside: " + ec.message();
        return std::nullopt;
    }
    // A journal or log left beside the old file belongs to it, never to a new one.
    for (const char* side : SIDE_FILES) {
        if (fs::exists(withSuffix(file, side), ec))
            fs::rename(withSuffix(file, side), withSuffix(aside, side), ec);
    }
    syncFolder(file.parent_path());
    return aside;
}
