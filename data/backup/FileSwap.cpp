/*
 * Replaces a set of files with staged ones and picks the work up again after an interruption. Swap
 * backs up the live files, puts a marker in place, renames the staged files in and takes the
 * marker away; Complete reads a marker it finds and does the renames still due; CleanUp deletes
 * leftovers. They pass state to one another only through names on disk, so the suffixes and the
 * marker's layout must agree between them. Complete has to come before CleanUp, which does nothing
 * while a marker stands.
 */
#include "data/backup/FileSwap.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

fs::path withSuffix(fs::path path, const char* suffix) {
    path += suffix;
    return path;
}

// Flushes through a fresh descriptor. For a folder this makes the names in it durable, so a rename
// or removal survives a power loss only once its folder is synced.
bool syncPath(const fs::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool syncFolder(const fs::path& folder) { return syncPath(folder, O_RDONLY | O_DIRECTORY); }

// The steps of one swap, numbered for the kill test.
class Steps {
public:
    // Counts from 1 again for each Swap. With two names that both have a live file: 1-2 backups,
    // 3-4 marker written and renamed, 5-6 files moved, 7 marker removed, 8-9 backups removed.
    void Next() {
        ++_step;
        if (auto& hook = FileSwap::StepHook()) hook(_step);
    }

private:
    int _step = 0;
};

// The marker: the staging folder's name, then one file name a line.
std::string markerText(const fs::path& staging, const std::vector<std::string>& names) {
    // For staging "/p/.import-7" and names a and b the text is ".import-7", "a", "b", each ended
    // by a newline. A staging path ending in a slash would have an empty filename(), which
    // Complete does not accept.
    std::string text = staging.filename().string() + "\n";
    for (const std::string& name : names) text += name + "\n";
    return text;
}

bool writeSynced(const fs::path& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    // write may take only part of the text, so the loop goes on from `done`. An interrupted call
    // is retried; zero bytes written counts as failure, which keeps the loop from spinning.
    for (size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    // close comes first in the expression so that the descriptor is released even when writing
    // failed.
    return ::close(fd) == 0 && ok;
}

// Names read from a marker are joined to the folder, so one that is empty, a dot entry or contains
// a slash is rejected: it could point at something other than a direct child.
bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

std::function<void(int)>& FileSwap::StepHook() {
    static std::function<void(int)> hook;
    return hook;
}

bool FileSwap::Swap(const fs::path& folder, const fs::path& staging,
                    const std::vector<std::string>& names, std::string& error) {
    Steps steps;
    std::error_code ec;
    std::vector<std::string> kept;  // names whose old file is kept as .bak
    std::vector<std::string> moved;
    // Only names in `moved` need their backup renamed back; the others still have their old file.
    // When the marker step fails `moved` is empty, and this just takes the marker away.
    auto rollBack = [&] {
        for (const std::string& name : moved) {
            std::error_code ignored;
            fs::rename(withSuffix(folder / name, ".bak"), folder / name, ignored);
        }
        std::error_code ignored;
        fs::remove(folder / MARKER, ignored);
        syncFolder(folder);
    };
    for (const std::string& name : names) {
        const fs::path live = folder / name;
        const fs::path backup = withSuffix(live, ".bak");
        // A stale backup has to go first, because creating a hard link fails when the name exists.
        fs::remove(backup, ec);
        if (!fs::exists(live, ec)) continue;
        steps.Next();
        // The link is a second name for the old contents. Renaming a new file over the live name
        // later leaves them reachable as .bak. Where links are not supported, a copy does the
        // same.
        fs::create_hard_link(live, backup, ec);
        if (ec) fs::copy_file(live, backup, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = "cannot keep a copy of " + live.string() + ": " + ec.message();
            return false;
        }
        kept.push_back(name);
    }
    // The staged files and the copies are on disk before the marker says the swap began.
    if (!syncFolder(staging) || !syncFolder(folder)) {
        error = "cannot sync " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    const fs::path marker = folder / MARKER;
    // Complete acts on the marker's mere existence, so it must never appear half written: a
    // cut-off list would finish only some of the files. Hence the write under another name and the
    // rename.
    const fs::path partial = withSuffix(marker, ".part");
    steps.Next();
    if (!writeSynced(partial, markerText(staging, names))) {
        error = "cannot write " + partial.string() + ": " + std::strerror(errno);
        fs::remove(partial, ec);
        return false;
    }
    steps.Next();
    fs::rename(partial, marker, ec);
    // The marker's name must be durable before the first file moves; otherwise a power loss could
    // keep some renames and lose the marker that explains them.
    if (ec || !syncFolder(folder)) {
        error = "cannot write " + marker.string() + ": " + (ec ? ec.message() : "sync failed");
        fs::remove(partial, ec);
        rollBack();
        return false;
    }
    for (const std::string& name : names) {
        steps.Next();
        // Staging lies inside the folder, so this is a plain rename. It also takes the file out of
        // staging, and that absence is how Complete knows the name is done.
        fs::rename(staging / name, folder / name, ec);
        if (ec) {
            error = "cannot replace " + (folder / name).string() + ": " + ec.message();
            rollBack();
            return false;
        }
        moved.push_back(name);
    }
    if (!syncFolder(folder)) {
        // The new files are in place; the marker stays, so the next start finishes the swap.
        error = "cannot sync " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    steps.Next();
    // From here the swap counts as done and failed removals are ignored. A marker that stayed
    // would find nothing left in staging, and Complete would just remove it.
    fs::remove(marker, ec);
    syncFolder(folder);
    for (const std::string& name : kept) {
        steps.Next();
        fs::remove(withSuffix(folder / name, ".bak"), ec);
    }
    return true;
}

bool FileSwap::Complete(const fs::path& folder, std::string& error) {
    const fs::path marker = folder / MARKER;
    std::error_code ec;
    if (!fs::exists(marker, ec)) return false;
    std::ifstream in(marker);
    std::string staging;
    std::getline(in, staging);
    std::vector<std::string> names;
    for (std::string name; std::getline(in, name);)
        if (isPlainName(name)) names.push_back(name);
    bool ours = false;
    // The rfind at position 0 is a prefix test. ".import-7" passes; ".import-7/x" has the prefix
    // but fails for its slash.
    for (const char* prefix : STAGING_PREFIXES)
        ours = ours || (isPlainName(staging) && staging.rfind(prefix, 0) == 0);
    if (ours) {
        for (const std::string& name : names) {
            const fs::path from = folder / staging / name;
            if (!fs::exists(from, ec)) continue;  // moved before the kill
            fs::rename(from, folder / name, ec);
            if (ec) {
                error = "cannot finish replacing " + (folder / name).string() + ": " + ec.message();
                // The marker is left standing, so the next start tries again with the files still
                // in staging.
                return true;
            }
        }
        if (!syncFolder(folder)) {
            error = "cannot sync " + folder.string() + ": " + std::strerror(errno);
            return true;
        }
    }
    // A marker that names no staging folder of ours was never written by a swap: nothing was
    // moved on its word.
    fs::remove(marker, ec);
    syncFolder(folder);
    return true;
}

void FileSwap::CleanUp(const fs::path& folder, const std::vector<std::string>& names) {
    std::error_code ec;
    // While a marker stands, staging may hold the only copy of new files not moved yet.
    if (fs::exists(folder / MARKER, ec)) return;
    fs::remove(withSuffix(folder / MARKER, ".part"), ec);
    for (const std::string& name : names) fs::remove(withSuffix(folder / name, ".bak"), ec);
    std::vector<fs::path> staged;  // gathered first: the listing is not changed while walked
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        for (const char* prefix : STAGING_PREFIXES)
            if (name.rfind(prefix, 0) == 0 && entry.is_directory(ec))
                staged.push_back(entry.path());
    }
    for (const fs::path& path : staged) fs::remove_all(path, ec);
}
