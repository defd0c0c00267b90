#pragma once
#include <filesystem>

namespace engine {

// The two folders the game reads and writes: the read-only assets (generated content and the
// shipped database) and the player's writable data folder. The executable sets them at start-up
// from the command line; tests point them at temporary folders.
class AppPaths {
public:
    static const std::filesystem::path& AssetsDir();
    static const std::filesystem::path& DataDir();
    static void SetAssetsDir(std::filesystem::path dir);
    // Creates the folder when it does not exist yet.
    static void SetDataDir(std::filesystem::path dir);

    // $XDG_DATA_HOME/skidlot, or ~/.local/share/skidlot when XDG_DATA_HOME is unset or empty.
    static std::filesystem::path DefaultDataDir();
};

}  // namespace engine
