#pragma once
#include <filesystem>
#include <string>

// Finds the assets folder: the given one, else "assets" beside the build tree's executable
// (build/app/skidlot -> build/assets), else the installed "share/skidlot" beside "bin".
std::filesystem::path FindAssetsDir(const std::string& requested);
