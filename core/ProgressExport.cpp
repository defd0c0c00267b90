/*
 * Packs the game database and the settings store into one checksummed file, and puts such a file
 * back. Export snapshots each live database into a staging folder, gathers the copies in one
 * buffer and renames the finished file over the target. Check and Import share stage(), which
 * parses the container in memory, writes its entries to a staging folder and has StartupGuard
 * prove them there. Import then closes both live connections before FileSwap replaces the files,
 * an order the swap depends on. Failures come back as a Result with a status and one line of text.
 */
#include "core/ProgressExport.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <fstream>
#include <map>
#include <vector>

#include "core/StartupGuard.h"
#include "data/DBUtils.h"
#include "data/DataConstants.h"
#include "data/backup/FileSwap.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using Result = ProgressExport::Result;
using Status = ProgressExport::Status;

namespace {

// A real progress file is a few hundred kilobytes; anything near this is not one.
constexpr uint64_t MAX_FILE_SIZE = uint64_t{256} << 20;
// The magic's 16 characters; its terminating zero is not part of the file.
constexpr size_t MAGIC_SIZE = 16;

// The entries, by their names in the file.
struct Entry {
    // Serves as the file's name in the data folder and in staging as well as the entry's name.
    const char* name;
};
// Export writes the entries in this order; parse looks them up by name, so it accepts them in
// either order.
const std::array<Entry, 2> ENTRIES = {
    {{DataConstants::DB_FILE_NAME}, {engine::SettingsStore::FILE_NAME}}};

Result fail(Status status, std::string message) { return {status, std::move(message)}; }

// The reflected CRC-32 that zlib also computes, one table lookup per byte. The table is built
// once, on the first call.
uint32_t crc32(const uint8_t* data, size_t size) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            // Each step shifts one bit out and folds the polynomial in if that bit was 1. For i =
            // 128, seven shifts leave 1 and the eighth gives 0xEDB88320.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Appends the low `bytes` bytes of the value, lowest first: 258 in 4 bytes becomes 02 01 00 00.
void putLe(Bytes& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Reads little-endian integers and byte runs, never past the end.
class Reader {
public:
    // Keeps a reference, so the buffer must outlive the reader. `end` may lie before the buffer's
    // end, which is how parse keeps the checksum out of the entries' reach.
    Reader(const Bytes& bytes, size_t end) : _bytes(bytes), _end(end) {}
    bool Le(uint64_t& value, int bytes) {
        // _pos never passes _end, so the subtraction cannot wrap. On failure neither the value nor
        // the position changes.
        if (_end - _pos < static_cast<size_t>(bytes)) return false;
        value = 0;
        // Each byte is widened to 64 bits first; shifting an int by 32 or more would be undefined
        // for the 8-byte sizes.
        for (int i = 0; i < bytes; ++i) value |= uint64_t{_bytes[_pos++]} << (8 * i);
        return true;
    }
    bool Take(uint64_t size, const uint8_t*& data) {
        // `size` can be any 64-bit number read from the file, so it is compared with what is left;
        // _pos + size could wrap round and pass.
        if (_end - _pos < size) return false;
        // Points into the buffer without copying, so it is valid only as long as the buffer is.
        data = _bytes.data() + _pos;
        _pos += size;
        return true;
    }
    bool AtEnd() const { return _pos == _end; }

private:
    const Bytes& _bytes;
    size_t _end;
    size_t _pos = 0;
};

bool readFile(const fs::path& path, Bytes& out, std::string& error) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) {
        error = "cannot read " + path.string() + ": " + ec.message();
        return false;
    }
    // Checked before the resize, so an oversized file is refused without allocating memory for it.
    if (size > MAX_FILE_SIZE) {
        error = path.string() + " is too large to be a progress file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    out.resize(size);
    if (!in || !in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size))) {
        error = "cannot read " + path.string();
        return false;
    }
    return true;
}

// A rename survives a power loss only once its folder is synced too. Errors are ignored, as the
// file itself is already complete.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Writes `bytes` to `path` and syncs it to disk.
bool writeSynced(const fs::path& path, const uint8_t* data, size_t size, std::string& error) {
    // Truncates an existing file at once, and a failure can leave a partial one: Export removes
    // its own, and a staged one goes with its folder.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    bool ok = true;
    // write may take only part of the data, so the loop goes on from `done`; a call interrupted by
    // a signal is simply repeated.
    for (size_t done = 0; ok && done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false;
        else
            done += static_cast<size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (!ok) error = "cannot write " + path.string() + ": " + std::strerror(errno);
    // close can still report a failed write. The message of an earlier failure is kept.
    if (::close(fd) != 0 && ok) {
        error = "cannot write " + path.string() + ": " + std::strerror(errno);
        ok = false;
    }
    return ok;
}

// The file beside `path` with a suffix added to its name.
fs::path withSuffix(fs::path path, const char* suffix) {
    // Appends to the name itself, where "/" would add a path component: "DB.db" with "-wal" gives
    // "DB.db-wal".
    path += suffix;
    return path;
}

void removeQuietly(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

struct CloseDb {
    // sqlite3_close refuses while a statement is still open; queryTexts finalizes each one it
    // prepares.
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;

bool openDb(const fs::path& path, int flags, Db& db, std::string& error) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    // SQLite usually hands back a handle even when opening fails, and it must be closed. Taking
    // ownership before the check does that; the handle is null only when memory ran out.
    db.reset(raw);
    if (rc != SQLITE_OK) {
        error = path.filename().string() + ": " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
        return false;
    }
    // Waits up to two seconds for another connection's lock before reporting the database as busy.
    sqlite3_busy_timeout(raw, 2000);
    return true;
}

// The first column of each row of a statement with one optional text parameter.
bool queryTexts(sqlite3* db, const char* sql, const std::string* param,
                std::vector<std::string>& rows, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    if (param)
        sqlite3_bind_text(stmt, 1, param->data(), static_cast<int>(param->size()),
                          SQLITE_TRANSIENT);
    int rc;
    // Rows are appended to what the caller passed in, and a NULL column becomes an empty text.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(stmt, 0);
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    // The message is taken before the statement is finalized, which happens on success and failure
    // alike so that the connection can close.
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

// A consistent single-file copy of a live database, including what is still in its
// write-ahead log.
bool snapshot(const fs::path& live, const fs::path& copy, std::string& error) {
    // VACUUM INTO refuses a target that already has content.
    removeQuietly(copy);
    Db db;
    // Without the CREATE flag a missing live file is an error; with it, SQLite would make an empty
    // database to copy.
    if (!openDb(live, SQLITE_OPEN_READWRITE, db, error)) return false;
    const std::string target = copy.string();
    std::vector<std::string> none;
    if (!queryTexts(db.get(), "VACUUM INTO ?", &target, none, error)) {
        error = "cannot copy " + live.filename().string() + ": " + error;
        removeQuietly(copy);
        return false;
    }
    // The copy keeps the live file's journal mode; a progress file holds plain files that open
    // anywhere (the browser's build has no write-ahead log).
    Db copied;
    std::vector<std::string> mode;
    if (!openDb(copy, SQLITE_OPEN_READWRITE, copied, error) ||
        !queryTexts(copied.get(), "PRAGMA journal_mode=DELETE", nullptr, mode, error)) {
        error = "cannot copy " + live.filename().string() + ": " + error;
        removeQuietly(copy);
        return false;
    }
    // Both connections close on return, so Export reads a copy that this process no longer has
    // open.
    return true;
}

// Parses and verifies the container; on success `files` holds every entry by name.
Result parse(const Bytes& bytes, std::map<std::string, Bytes>& files) {
    if (bytes.size() < MAGIC_SIZE ||
        std::memcmp(bytes.data(), ProgressExport::MAGIC, MAGIC_SIZE) != 0)
        return fail(Status::NotAnExport, "not a progress file of this game");
    // The magic, version, count and checksum alone take 28 bytes. Past this check the reads of
    // version and count cannot fail, so their results are not tested.
    if (bytes.size() < MAGIC_SIZE + 4 + 4 + 4)
        return fail(Status::Damaged, "the progress file is truncated");
    Reader reader(bytes, bytes.size() - 4);
    const uint8_t* skip = nullptr;
    reader.Take(MAGIC_SIZE, skip);
    uint64_t version = 0, count = 0;
    reader.Le(version, 4);
    // Tested before the entries and the checksum, since another format may lay those out
    // differently and should be reported as WrongVersion, not Damaged.
    if (version != ProgressExport::FORMAT_VERSION)
        return fail(Status::WrongVersion, "progress file format " + std::to_string(version) +
                                              " is not supported (this game reads format " +
                                              std::to_string(ProgressExport::FORMAT_VERSION) + ")");
    reader.Le(count, 4);
    // Each entry takes at least 12 bytes, so an inflated count ends at the first read that runs
    // out of data.
    for (uint64_t i = 0; i < count; ++i) {
        uint64_t nameSize = 0, size = 0;
        const uint8_t* name = nullptr;
        const uint8_t* data = nullptr;
        if (!reader.Le(nameSize, 4) || nameSize > 255 || !reader.Take(nameSize, name) ||
            !reader.Le(size, 8) || !reader.Take(size, data))
            return fail(Status::Damaged, "the progress file is truncated");
        files[std::string(reinterpret_cast<const char*>(name), nameSize)] =
            Bytes(data, data + size);
    }
    if (!reader.AtEnd()) return fail(Status::Damaged, "the progress file has trailing bytes");
    uint64_t stored = 0;
    // A second reader spans the whole buffer to reach the checksum: in a 100-byte file it skips 96
    // bytes and reads the last four.
    Reader trailer(bytes, bytes.size());
    trailer.Take(bytes.size() - 4, skip);
    trailer.Le(stored, 4);
    if (stored != crc32(bytes.data(), bytes.size() - 4))
        return fail(Status::Damaged, "the progress file's checksum does not match");
    // With the sizes equal and each expected name found below, the map can hold no other entry.
    if (files.size() != ENTRIES.size())
        return fail(Status::Damaged, "the progress file holds unexpected entries");
    for (const Entry& e : ENTRIES)
        if (!files.count(e.name))
            return fail(Status::Damaged, std::string("the progress file lacks ") + e.name);
    return {};
}

// Reads, parses and writes each entry to "<staging>/<name>", then gives the pair the gate of
// start-up: the full checks of both and the migration of the database, there in the staging
// folder, so that only a pair the game would start on can replace the player's files.
Result stage(const fs::path& source, const fs::path& staging) {
    Bytes bytes;
    std::string error;
    if (!readFile(source, bytes, error)) return fail(Status::FileError, error);
    std::map<std::string, Bytes> files;
    Result parsed = parse(bytes, files);
    if (!parsed) return parsed;
    std::error_code ec;
    // An error here is not looked at, because the first write into the folder would then fail and
    // be reported.
    fs::create_directories(staging, ec);
    for (const Entry& e : ENTRIES) {
        const Bytes& data = files[e.name];
        const fs::path file = staging / e.name;
        if (!writeSynced(file, data.data(), data.size(), error))
            return fail(Status::FileError, error);
    }
    // During this call the data folder setting points at the staging folder and the settings store
    // is closed, so nothing else may use the player's files meanwhile. The staged database may
    // come out changed by its migration.
    const std::string fault = StartupGuard::ProveStaged(staging);
    if (!fault.empty()) return fail(Status::Damaged, "the progress file cannot be used: " + fault);
    return {};
}

// A fresh folder for staged files beside the player's files (same file system, so a rename
// moves them into place at once).
fs::path makeStaging(const fs::path& dataDir, const char* what) {
    std::string pattern = (dataDir / (std::string(".") + what + "-XXXXXX")).string();
    // mkdtemp replaces the six X's in the string itself with a unique ending and creates the
    // folder. An empty path tells the caller that it failed.
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// Removes the folder on each way out of the function that owns it. Don't copy one: the copy's
// destructor would delete the folder still in use.
struct StagingFolder {
    fs::path path;
    ~StagingFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

}  // namespace

Result ProgressExport::Export(const fs::path& target) {
    const fs::path dataDir = engine::AppPaths::DataDir();
    try {
        // Both files exist from here on: the first access installs the shipped database and
        // creates the settings store.
        DBUtils::GetInstance();
        engine::SettingsStore::Instance().Has("");
    } catch (const std::exception& e) {
        return fail(Status::FileError, std::string("cannot open the player's files: ") + e.what());
    }
    StagingFolder staging{makeStaging(dataDir, "export")};
    if (staging.path.empty()) return fail(Status::FileError, "cannot write in " + dataDir.string());

    Bytes out(MAGIC, MAGIC + MAGIC_SIZE);
    putLe(out, FORMAT_VERSION, 4);
    putLe(out, ENTRIES.size(), 4);
    std::string error;
    for (const Entry& e : ENTRIES) {
        const fs::path copy = staging.path / e.name;
        Bytes data;
        if (!snapshot(dataDir / e.name, copy, error) || !readFile(copy, data, error))
            return fail(Status::FileError, error);
        putLe(out, std::strlen(e.name), 4);
        out.insert(out.end(), e.name, e.name + std::strlen(e.name));
        putLe(out, data.size(), 8);
        out.insert(out.end(), data.begin(), data.end());
    }
    // The checksum is computed before putLe appends it, so it covers all bytes but the last four,
    // the same range parse checks.
    putLe(out, crc32(out.data(), out.size()), 4);

    // Written beside the target so that the rename stays on one file system and replaces an older
    // export in a single step.
    const fs::path partial = withSuffix(target, ".part");
    if (!writeSynced(partial, out.data(), out.size(), error)) {
        removeQuietly(partial);
        return fail(Status::FileError, error);
    }
    std::error_code ec;
    fs::rename(partial, target, ec);
    if (ec) {
        removeQuietly(partial);
        return fail(Status::FileError, "cannot write " + target.string() + ": " + ec.message());
    }
    // A bare file name has an empty parent path, which stands for the current folder.
    syncFolder(target.parent_path().empty() ? fs::path(".") : target.parent_path());
    engine::Log("progress exported to " + target.string());
    return {};
}

Result ProgressExport::Check(const fs::path& source) {
    const fs::path dataDir = engine::AppPaths::DataDir();
    std::error_code ec;
    // The staging folder is made inside the data folder, which may not exist yet. If this fails,
    // makeStaging fails too and is reported.
    fs::create_directories(dataDir, ec);
    StagingFolder staging{makeStaging(dataDir, "check")};
    if (staging.path.empty()) return fail(Status::FileError, "cannot write in " + dataDir.string());
    return stage(source, staging.path);
}

Result ProgressExport::Import(const fs::path& source) {
    const fs::path dataDir = engine::AppPaths::DataDir();
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    StagingFolder staging{makeStaging(dataDir, "import")};
    if (staging.path.empty()) return fail(Status::FileError, "cannot write in " + dataDir.string());
    // An unsuitable file is refused here, before anything in the player's folder is replaced.
    Result staged = stage(source, staging.path);
    if (!staged) {
        engine::LogError("progress import refused: " + staged.message);
        return staged;
    }

    // The connections to both files are closed for the swap; a write-ahead log or journal
    // left behind would be replayed into the new file, so a file still in use elsewhere stops
    // the import.
    engine::SettingsStore::Instance().Close();
    DBUtils::Release();
    std::vector<std::string> names;
    for (const Entry& e : ENTRIES) {
        names.emplace_back(e.name);
        // Closing the last connection normally removes these files, so one that still has content
        // points to another user of the database. An empty one has nothing to replay and is let
        // through.
        for (const char* side : {"-wal", "-journal"}) {
            const fs::path log = withSuffix(dataDir / e.name, side);
            if (fs::exists(log, ec) && fs::file_size(log, ec) > 0)
                return fail(Status::FileError,
                            std::string(e.name) + " is in use by another program");
        }
    }
    // Both files change together or neither does, even through a kill (see FileSwap).
    std::string error;
    if (!FileSwap::Swap(dataDir, staging.path, names, error)) {
        engine::LogError("progress import failed: " + error);
        return fail(Status::FileError, error);
    }
    // The shared-memory index belonged to the replaced settings file; SQLite builds a new one when
    // it needs it.
    removeQuietly(withSuffix(dataDir / engine::SettingsStore::FILE_NAME, "-shm"));
    engine::Log("progress imported from " + source.string());
    return {};
}
