#include "data/backup/DataBackup.h"

#include <sqlite3.h>

#include <chrono>
#include <memory>

namespace {

namespace fs = std::filesystem;

// The files SQLite may keep beside a database.
constexpr const char* SIDE_FILES[] = {"-journal", "-wal", "-shm"};

fs::path withSuffix(fs::path path, const std::string& suffix) {
    path += suffix;
    return path;
}

void removeWithSideFiles(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    for (const char* side : SIDE_FILES) fs::remove(withSuffix(file, side), ec);
}

// A whole copy of `source` at `target` through SQLite's online backup, written beside the target
// and renamed into place.
bool copyDatabase(const fs::path& source, const fs::path& target, std::string& error) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    const fs::path partial = withSuffix(target, ".part");
    removeWithSideFiles(partial);
    using Db = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
    sqlite3* raw = nullptr;
    const int openSource = sqlite3_open_v2(source.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    Db from(raw, &sqlite3_close);
    raw = nullptr;
    const int openTarget =
        sqlite3_open_v2(partial.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Db to(raw, &sqlite3_close);
    if (openSource != SQLITE_OK || openTarget != SQLITE_OK) {
        error = "cannot open " + (openSource != SQLITE_OK ? source : partial).string();
        to.reset();
        removeWithSideFiles(partial);
        return false;
    }
    sqlite3_backup* backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
    int rc = backup ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
    if (backup) sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        error = "copying " + source.string() + " failed: " + sqlite3_errmsg(to.get());
        to.reset();
        removeWithSideFiles(partial);
        return false;
    }
    to.reset();  // closing writes the last pages and removes the copy's own journal
    from.reset();
    removeWithSideFiles(target);
    fs::rename(partial, target, ec);
    if (ec) {
        error = "cannot put the copy at " + target.string() + ": " + ec.message();
        removeWithSideFiles(partial);
        return false;
    }
    return true;
}

}  // namespace

DataBackup::DataBackup(fs::path dataDir) : _dataDir(std::move(dataDir)) {}

fs::path DataBackup::FileOf(const std::string& fileName) const { return _dataDir / fileName; }

fs::path DataBackup::Generation(const std::string& fileName, int n) const {
    return _dataDir / "backups" / (fileName + "." + std::to_string(n));
}

bool DataBackup::Keep(const std::string& fileName, std::string& error) const {
    const fs::path fresh = withSuffix(Generation(fileName, 1), ".new");
    if (!copyDatabase(FileOf(fileName), fresh, error)) return false;
    std::error_code ec;
    removeWithSideFiles(Generation(fileName, GENERATIONS));
    for (int n = GENERATIONS - 1; n >= 1; --n) {
        if (fs::exists(Generation(fileName, n), ec))
            fs::rename(Generation(fileName, n), Generation(fileName, n + 1), ec);
    }
    fs::rename(fresh, Generation(fileName, 1), ec);
    if (ec) {
        error = "cannot keep the copy of " + fileName + ": " + ec.message();
        return false;
    }
    return true;
}

std::optional<int> DataBackup::NewestGood(const std::string& fileName, const Check& check) const {
    std::error_code ec;
    for (int n = 1; n <= GENERATIONS; ++n) {
        const fs::path generation = Generation(fileName, n);
        if (fs::exists(generation, ec) && check(generation).empty()) return n;
    }
    return std::nullopt;
}

std::optional<fs::path> DataBackup::SetAside(const std::string& fileName,
                                             std::string& error) const {
    const fs::path file = FileOf(fileName);
    std::error_code ec;
    if (!fs::exists(file, ec)) return std::nullopt;
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    std::string suffix = ".unreadable-" + std::to_string(now);
    // Two bad starts within one second keep both files.
    for (int i = 2; fs::exists(withSuffix(file, suffix), ec); ++i)
        suffix = ".unreadable-" + std::to_string(now) + "-" + std::to_string(i);
    const fs::path aside = withSuffix(file, suffix);
    fs::rename(file, aside, ec);
    if (ec) {
        error = "cannot move " + file.string() + " aside: " + ec.message();
        return std::nullopt;
    }
    // A journal or log left beside the old file belongs to it, never to a restored copy.
    for (const char* side : SIDE_FILES) {
        if (fs::exists(withSuffix(file, side), ec))
            fs::rename(withSuffix(file, side), withSuffix(aside, side), ec);
    }
    return aside;
}

bool DataBackup::Restore(const std::string& fileName, int n, std::string& error) const {
    const fs::path file = FileOf(fileName);
    std::error_code ec;
    if (fs::exists(file, ec)) {
        error.clear();
        if (!SetAside(fileName, error) && !error.empty()) return false;
    }
    return copyDatabase(Generation(fileName, n), file, error);
}
