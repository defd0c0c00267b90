#include <stdlib.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/AppHost.h"
#include "app/CommandLine.h"
#include "app/FolderLock.h"
#include "app/Locations.h"
#include "app/StartupNotice.h"
#include "core/I18N.h"
#include "core/StartupGuard.h"
#include "data/DBUtils.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "lot/MainMenu.h"
#include "platform/PlatformChoice.h"
#include "race/RaceKeyboard.h"
#include "scenes/DemoScript.h"
#include "scenes/GameScenes.h"

namespace fs = std::filesystem;

namespace {

// The exit status of a copy that found another one playing on the same folder.
constexpr int kAlreadyRunning = 3;

// A folder of the program's own, removed after everything that may write in it is gone.
struct RemoveAtExit {
    fs::path folder;
    ~RemoveAtExit() {
        std::error_code ec;
        if (!folder.empty()) fs::remove_all(folder, ec);
    }
};

fs::path makeTempFolder(const char* what) {
    std::string pattern =
        (fs::temp_directory_path() / (std::string("skidlot-") + what + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

int cannotStart(int status, const std::string& words) {
    engine::Log("skidlot: " + words);
    return status;
}

// Another copy plays on `dataDir`: this one says so and leaves every file there alone. In a
// window the player reads it on the start-up screen, which runs on a folder of its own (set to
// the player's language) so that nothing of the player's files is opened for it; headless and
// scripted runs stop at once.
int alreadyRunning(const CommandLine& cl, const fs::path& dataDir) {
    const fs::path settings = dataDir / engine::SettingsStore::FILE_NAME;
    const std::string words =
        StartupWords("STARTUP_ALREADY_RUNNING",
                     "The game is already running on the player's files in {0}. Play on in that "
                     "copy; this one closes without touching them.",
                     {dataDir.string()}, settings);
    engine::Log("skidlot: " + words);
    if (cl.headless || cl.demo || !cl.scriptPath.empty()) return kAlreadyRunning;
    RemoveAtExit own{makeTempFolder("notice")};
    if (own.folder.empty()) return kAlreadyRunning;
    engine::AppPaths::SetDataDir(own.folder);
    I18N::ChooseLanguage(StoredLanguage(settings));
    MainMenu::ReportStartupProblem(words, dataDir.string(), false, false,
                                   "STARTUP_ALREADY_RUNNING_TITLE", "STARTUP_ALREADY_RUNNING_HINT");
    std::string error;
    AppHost host;
    if (host.Init(cl, error)) {
        RegisterGameScenes();
        host.Run("DatabaseError");
    }
    return kAlreadyRunning;
}

// The folders and files named on the command line, checked before anything of the game runs;
// an exit status when the game cannot start on them.
std::optional<int> checkNamedPaths(const CommandLine& cl) {
    std::error_code ec;
    if (!cl.assetsDir.empty() && !fs::is_directory(cl.assetsDir, ec)) {
        // The text tables live in the folder that is missing: the words come from the one
        // beside the program.
        engine::AppPaths::SetAssetsDir(FindAssetsDir(""));
        return cannotStart(1, StartupWords("STARTUP_NO_ASSETS_DIR",
                                           "The game's files cannot be found: there is no folder "
                                           "{0}. Give the folder of the game's assets, or leave "
                                           "--assets-dir out.",
                                           {cl.assetsDir}));
    }
    if (!cl.scriptPath.empty() && !fs::is_regular_file(cl.scriptPath, ec))
        return cannotStart(
            2, StartupWords("STARTUP_SCRIPT_NOT_FILE",
                            "The script {0} cannot be read: it is not a file.", {cl.scriptPath}));
    return std::nullopt;
}

std::string readOnlyWords(const fs::path& dir) {
    return StartupWords("STARTUP_DATA_DIR_READ_ONLY",
                        "The player's folder {0} cannot be written. Check its permissions (or "
                        "whether its disk is read-only), or choose another folder with "
                        "--data-dir.",
                        {dir.string()});
}

// The player's folder: made when it is missing, and it must be a folder the game can write.
std::optional<int> checkDataDir(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (fs::is_directory(dir, ec)) {
        if (::access(dir.c_str(), W_OK) == 0) return std::nullopt;
        return cannotStart(1, readOnlyWords(dir));
    }
    std::error_code exists;
    if (fs::exists(dir, exists))
        return cannotStart(1, StartupWords("STARTUP_DATA_DIR_NOT_FOLDER",
                                           "The player's folder {0} is a file, not a folder. "
                                           "Move the file away, or choose another folder with "
                                           "--data-dir.",
                                           {dir.string()}));
    return cannotStart(1, StartupWords("STARTUP_DATA_DIR_CANNOT_CREATE",
                                       "The player's folder {0} cannot be created ({1}). Choose "
                                       "another folder with --data-dir.",
                                       {dir.string(), ec.message()}));
}

}  // namespace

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
    if (const auto status = checkNamedPaths(*cl)) return *status;
    // The demo plays a new player in a folder of its own: it must start from the first purchase
    // every time and never touch the player's progress.
    fs::path demoFolder;
    if (cl->demo && cl->dataDir.empty()) {
        demoFolder = makeTempFolder("demo");
        if (demoFolder.empty()) {
            engine::Log("skidlot: cannot make a folder for the demo in " +
                        fs::temp_directory_path().string());
            return 1;
        }
    }
    // Removed after everything below is gone (objects are destroyed in reverse order).
    RemoveAtExit demoCleanup{demoFolder};
    const fs::path dataDir = !demoFolder.empty()   ? demoFolder
                             : cl->dataDir.empty() ? engine::AppPaths::DefaultDataDir()
                                                   : fs::path(cl->dataDir);
    if (const auto status = checkDataDir(dataDir)) return *status;
    // Held until the process ends, after everything below has written its last.
    FolderLock folderLock;
    std::string lockError;
    switch (folderLock.Take(dataDir, lockError)) {
        case FolderLock::Outcome::Held:
            break;
        case FolderLock::Outcome::InUse:
            return alreadyRunning(*cl, dataDir);
        case FolderLock::Outcome::Failed:
            return cannotStart(1, readOnlyWords(dataDir) + " (" + lockError + ")");
    }
    // Both files are closed (their logs folded in) before the lock goes, so the next copy finds
    // them whole.
    struct CloseFilesAtExit {
        ~CloseFilesAtExit() {
            engine::SettingsStore::Instance().Close();
            DBUtils::Release();
        }
    } closeFiles;
    engine::AppPaths::SetDataDir(dataDir);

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
    InstallPlatformSide(ShowMenuNotice);
    engine::Engine::AddSystem(std::make_shared<RaceKeyboard>());  // Esc leaves a race
    if (startup.status != StartupReport::Status::Ok) {
        MainMenu::ReportStartupProblem(startup);
        return host.Run("DatabaseError");
    }
    if (cl->demo) {
        const std::string shots = cl->screenshotDir.empty() ? "screenshots" : cl->screenshotDir;
        // The demo was asked to write there; a script's screenshots go only into folders that
        // exist.
        std::error_code ec;
        fs::create_directories(shots, ec);
        return host.Run(StartupSceneName(), DemoScript(shots), "demo");
    }
    return host.Run(StartupSceneName());
}
