#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Replaces several files of one folder together, so that a kill at any moment leaves either
// every old file or every new one once the next start has run Complete.
//
// The new files wait, synced, in a staging folder inside the folder ("<folder>/.import-*").
// The old ones are kept as "<name>.bak" (hard links) for a roll-back while this process runs.
// Then a marker naming the staging folder and the files is written beside them, synced and
// renamed into place ("import-swap"), each new file is renamed over its old one, and the marker
// goes last. A marker found at start means the renames were under way: Complete finishes them
// from the staging folder, which still holds exactly the files not moved yet. Without a marker
// the live files are one whole set (the swap never began, or it ended), and the "*.bak" files
// and staging folders left behind are removed by CleanUp once the start has proved the files.
class FileSwap {
public:
    static constexpr const char* MARKER = "import-swap";
    // Prefixes of the game's own staging folders in the player's folder.
    static constexpr const char* STAGING_PREFIXES[] = {".import-", ".check-", ".export-"};

    // Moves `names` from `staging` (a folder inside `folder`) over the files of those names in
    // `folder`. On a failure the old files are back in place and `error` says why.
    static bool Swap(const std::filesystem::path& folder, const std::filesystem::path& staging,
                     const std::vector<std::string>& names, std::string& error);
    // At start, before anything opens the files: finishes a swap that a kill interrupted. True
    // when there was one; `error` is set when it could not be finished (the disk).
    static bool Complete(const std::filesystem::path& folder, std::string& error);
    // Removes what a swap leaves behind: "<name>.bak" of `names`, staging folders, a marker
    // never put in place. Only once the files in place have been proved, and never while a
    // marker stands.
    static void CleanUp(const std::filesystem::path& folder, const std::vector<std::string>& names);

    // For the kill test: called before each write, rename and removal of a swap with its step
    // number (1, 2, ...). Empty in the game.
    static std::function<void(int step)>& StepHook();
};
