// Start-up as a player waits for it: the real game process, from its launch to its first drawn
// frame (window or offscreen context, fonts, database, textures of the first scene). The game
// plays a script that draws every step and writes a stats line after the first frame; the
// benchmark waits for that line, then ends the process. A new player's first start installs the
// database too; a returning player's finds it.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "bench/RaceBenchSetup.h"

namespace {
namespace fs = std::filesystem;

// Seconds from launch to the first frame; negative when the game ended or never drew.
double StartOnce(const fs::path& folder, const fs::path& data) {
    const fs::path script = folder / "first-frame.script";
    const fs::path done = folder / "first-frame.csv";
    fs::remove(done);
    std::ofstream(script) << "draw 120\nframes 1\nstats " << done.string() << "\nwait 600\n";
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const bool display = std::getenv("DISPLAY") != nullptr;
        if (!display) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
        const std::string dataDir = data.string(), scriptFile = script.string();
        if (display)
            execl(SKIDLOT_GAME, SKIDLOT_GAME, "--data-dir", dataDir.c_str(), "--script",
                  scriptFile.c_str(), "--size", "540x960", static_cast<char*>(nullptr));
        else
            execl(SKIDLOT_GAME, SKIDLOT_GAME, "--headless", "--data-dir", dataDir.c_str(),
                  "--script", scriptFile.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    double seconds = -1.0;
    std::error_code ec;
    while (true) {
        if (fs::file_size(done, ec) > 0 && !ec) {
            seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return -1.0;
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(60)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return seconds;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    const bool returning = state.range(0) == 1;
    const fs::path folder = MakeBenchFolder("startup");
    if (returning && StartOnce(folder, folder / "data") < 0) {
        state.SkipWithError("the game did not draw a frame");
        return;
    }
    int run = 0;
    for (auto _ : state) {
        const fs::path data =
            returning ? folder / "data" : folder / ("new-" + std::to_string(run++));
        const double seconds = StartOnce(folder, data);
        if (seconds < 0) {
            state.SkipWithError("the game did not draw a frame");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.SetLabel(returning ? "returning player" : "new player");
}
BENCHMARK(BM_StartToFirstFrame)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
