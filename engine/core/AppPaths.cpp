/*
 * Holds the two folder paths in function-local statics, built on first use and replaced by the
 * setters.
 */
#include "engine/core/AppPaths.h"

#include <cstdlib>

namespace engine {
namespace {
std::filesystem::path& assetsDir() {
    static std::filesystem::path dir = "assets";
    return dir;
}
std::filesystem::path& dataDir() {
    // The environment is read once, on the first access to the data folder; later changes to it
    // have no effect.
    static std::filesystem::path dir = AppPaths::DefaultDataDir();
    return dir;
}
}  // namespace

const std::filesystem::path& AppPaths::AssetsDir() { return assetsDir(); }
const std::filesystem::path& AppPaths::DataDir() { return dataDir(); }

void AppPaths::SetAssetsDir(std::filesystem::path dir) { assetsDir() = std::move(dir); }

void AppPaths::SetDataDir(std::filesystem::path dir) {
    std::error_code ec;
    // The error code keeps a file system failure from throwing; the path is stored either way.
    std::filesystem::create_directories(dir, ec);
    dataDir() = std::move(dir);
}

std::filesystem::path AppPaths::DefaultDataDir() {
#ifdef __EMSCRIPTEN__
    // The page mounts the browser's stored folder (IndexedDB) here before the game starts.
    return "/persist";
#else
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::filesystem::path(xdg) / "skidlot";
    const char* home = std::getenv("HOME");
    // Without a usable HOME the folder is relative to the working directory:
    // ./.local/share/skidlot.
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "skidlot";
#endif
}

}  // namespace engine
