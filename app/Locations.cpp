/*
 * Picks the assets folder: a requested path unchecked, else a folder near the running executable
 * that holds DB.db, else the relative path "assets".
 */
#include "app/Locations.h"

#include <system_error>

namespace fs = std::filesystem;

std::filesystem::path FindAssetsDir(const std::string& requested) {
    if (!requested.empty()) return fs::path(requested);
    std::error_code ec;
    // If this link cannot be read, only the relative path is left.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path bin = exe.parent_path();
        for (const fs::path& candidate :
             {bin.parent_path() / "assets", bin.parent_path() / "share" / "skidlot"})
            if (fs::exists(candidate / "DB.db", ec)) return candidate;
    }
    return fs::path("assets");
}
