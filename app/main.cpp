#include <stdlib.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppHost.h"
#include "app/CommandLine.h"
#include "app/Locations.h"
#include "core/StartupGuard.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "lot/MainMenu.h"
#include "lot/RaceKeyboard.h"
#include "scenes/DemoScript.h"
#include "scenes/GameScenes.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Buffers of a megabyte or more (decoded pictures, textures, vertex data) get pages of their
    // own that go back to the system when freed. Left alone, glibc raises that limit after the
    // first such free, and later big buffers then sit in the heap as holes a scene switch cannot
    // hand back: the resident size kept the highest mark of every picture ever decoded.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    // Setting that limit also fixes the one for giving back the top of the heap at 128 KB, and
    // the software OpenGL driver takes and frees a few hundred kilobytes at the top for every
    // frame it draws: the heap then grew and shrank some 1,500 times a second on a still menu,
    // each time with fresh pages to fault in. A few megabytes may stay at the top instead; a
    // scene switch still hands everything back (malloc_trim).
    mallopt(M_TRIM_THRESHOLD, 4 << 20);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto cl = ParseCommandLine(args, error);
    if (!cl) {
        engine::Log("skidlot: " + error + "\nTry 'skidlot --help' for more information.");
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
    // The demo plays a new player in a folder of its own: it must start from the first purchase
    // every time and never touch the player's progress.
    std::filesystem::path demoFolder;
    if (cl->demo && cl->dataDir.empty()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "skidlot-demo-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            engine::Log("skidlot: cannot make a folder for the demo in " +
                        std::filesystem::temp_directory_path().string());
            return 1;
        }
        demoFolder = pattern;
    }
    // Removed after everything below is gone (objects are destroyed in reverse order).
    struct RemoveAtExit {
        std::filesystem::path folder;
        ~RemoveAtExit() {
            std::error_code ec;
            if (!folder.empty()) std::filesystem::remove_all(folder, ec);
        }
    } demoCleanup{demoFolder};
    engine::AppPaths::SetDataDir(!demoFolder.empty()   ? demoFolder
                                 : cl->dataDir.empty() ? engine::AppPaths::DefaultDataDir()
                                                       : std::filesystem::path(cl->dataDir));

    // Before anything reads the player's files: keep backups, put back a good copy of an
    // unreadable file, and bring an older database up to date.
    const StartupReport startup = StartupGuard::Run();
    if (!startup.message.empty()) engine::Log("skidlot: " + startup.message);

    AppHost host;
    if (!host.Init(*cl, error)) {
        engine::Log("skidlot: " + error);
        return 1;
    }
    RegisterGameScenes();
    engine::Engine::AddSystem(std::make_shared<RaceKeyboard>());  // Esc leaves a race
    if (startup.status != StartupReport::Status::Ok) {
        MainMenu::ReportStartupProblem(startup);
        return host.Run("DatabaseError");
    }
    if (cl->demo) {
        const std::string shots = cl->screenshotDir.empty() ? "screenshots" : cl->screenshotDir;
        return host.Run(StartupSceneName(), DemoScript(shots), "demo");
    }
    return host.Run(StartupSceneName());
}
