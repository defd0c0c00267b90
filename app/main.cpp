#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Locations.h"
#include "data/DBMerge.h"
#include "data/DBUtils.h"
#include "data/GameDatabase.h"
#include "engine/core/AppPaths.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto cl = ParseCommandLine(args, error);
    if (!cl) {
        std::fprintf(stderr, "skidlot: %s\nTry 'skidlot --help' for more information.\n", error.c_str());
        return 2;
    }
    if (cl->help) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    if (cl->version) {
        std::printf("skidlot %s\n", SKIDLOT_VERSION);
        return 0;
    }

    engine::AppPaths::SetAssetsDir(FindAssetsDir(cl->assetsDir));
    engine::AppPaths::SetDataDir(cl->dataDir.empty() ? engine::AppPaths::DefaultDataDir()
                                                     : std::filesystem::path(cl->dataDir));

    // The start-up work of the first menu entry: installs the shipped database on a new
    // installation and brings an older one up to date.
    try {
        DBMerge().MergeDB();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "skidlot: the game database cannot be used: %s\n", e.what());
        return 1;
    }
    std::printf("Game database: %s\n", DBUtils::GetInstance().getSqlite().Path().c_str());
    std::printf("Player files:  %s\n", engine::AppPaths::DataDir().c_str());
    return 0;
}
