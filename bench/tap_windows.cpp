// The tap window of every track piece: for every piece of every pool, at the speeds the Level,
// Endless and Arena races run at, the earliest and the latest tap (ms from the autopilot's
// moment) that still gets the car through, and per speed the smallest window of the pieces a
// race at that speed can meet.
//
//   tap_windows                       every mode at its speeds
//   tap_windows MODE SPEED [SPEED...] one mode (Level, Endless, Arena) at the given speeds
//
// Prints one tab-separated line per piece and speed, then the summary.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/RaceBenchSetup.h"
#include "bench/TapWindow.h"
#include "core/tuning/ArenaManager.h"
#include "core/tuning/VarManager.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Engine.h"
#include "scenes/arena/ArenaScenes.h"

using tapwindow::Mode;
using tapwindow::Piece;

namespace {

struct Pool {
    const char* name;
    int level;
    bool hasOrientations;
    size_t count;
};

// The pools a race of `mode` at `speed` can meet (the Level mode's by the level bands of each
// speed: middle pieces from level 3, special from 6, hard from 31 and piece 9 at levels 6 to 12).
std::vector<Pool> PoolsAt(Mode mode, float speed) {
    std::vector<Pool> out;
    if (mode == Mode::Arena) {
        ArenaManager* a = ArenaManager::GetMgr();
        if (!a) return out;
        out.push_back({"Speed", EntityTrack::SIMPLE, true, a->trackHorLevel.size()});
        out.push_back({"SpeedSpecial", EntityTrack::SPECIAL, true, a->trackHorSpecial.size()});
        out.push_back({"SpeedEnd", EntityTrack::FOR_END, false, a->lastLongTracks.size()});
        return out;
    }
    VarManager* v = VarManager::GetMgr();
    if (!v) return out;
    const bool level = mode == Mode::Level;
    out.push_back({"Simple", EntityTrack::SIMPLE, true, v->trackHorLevel1.size()});
    if (!level || speed >= 19.0f)
        out.push_back({"Middle", EntityTrack::MIDDLE, true, v->trackHorLevel2.size()});
    if (!level || speed >= 20.0f)
        out.push_back({"Special", EntityTrack::SPECIAL, true, v->trackHorSpecial.size()});
    if (!level || speed >= 22.0f)
        out.push_back({"Hard", EntityTrack::HARD, true, v->trackHorLevel3.size()});
    else if (speed >= 20.0f)
        out.push_back({"Hard(9)", EntityTrack::HARD, true, 10});  // piece 9 only
    if (level) out.push_back({"Long", EntityTrack::FOR_END, false, v->lastLongTracks.size()});
    return out;
}

std::vector<float> DefaultSpeeds(Mode mode) {
    switch (mode) {
        case Mode::Level:  // levels 1, 2, 10, 50, 100 and the top speed
            return {18.0f, 19.0f, 20.0f, 22.5f, 24.3f, 25.0f};
        case Mode::Endless:  // the first and the last batches' speeds
            return {20.0f, 25.0f};
        case Mode::Arena:  // Arena levels 1, 10, 30 and the top speed
            return {20.0f, 21.0f, 22.0f, 26.0f};
    }
    return {};
}

void RunMode(Mode mode, const std::vector<float>& speeds) {
    for (float speed : speeds) {
        int smallest = 100000;
        std::string smallestName;
        const char* only = std::getenv("TAPWINDOW_POOL");  // one pool's pieces alone
        for (const Pool& pool : PoolsAt(mode, speed)) {
            if (only && std::string(pool.name).rfind(only, 0) != 0) continue;
            const bool onlyNine = std::string(pool.name) == "Hard(9)";
            // Level 1 meets only simple piece 4 and long piece 9.
            const bool levelOne = mode == Mode::Level && speed < 19.0f;
            for (size_t i = onlyNine ? 9 : 0; i < pool.count; ++i) {
                if (levelOne && !((pool.level == EntityTrack::SIMPLE && i == 4) ||
                                  (pool.level == EntityTrack::FOR_END && i == 9)))
                    continue;
                for (int o = 0; o < (pool.hasOrientations ? 2 : 1); ++o) {
                    Piece piece{pool.level, static_cast<int>(i), pool.hasOrientations ? o : 1};
                    tapwindow::Window w = tapwindow::Measure(mode, piece, speed);
                    const std::string name =
                        std::string(pool.hasOrientations ? (o ? "V_" : "H_") : "") + pool.name +
                        "_" + std::to_string(i);
                    std::printf("%s\t%.1f\t%s\t-%d\t+%d\t%s\t%s\n", tapwindow::ModeName(mode),
                                speed, name.c_str(), w.earlyMs, w.lateMs,
                                w.earlyCrash.empty() ? "-" : w.earlyCrash.c_str(),
                                w.lateCrash.empty() ? "-" : w.lateCrash.c_str());
                    std::fflush(stdout);
                    if (w.Smaller() < smallest) {
                        smallest = w.Smaller();
                        smallestName = name;
                    }
                }
            }
        }
        std::printf("SMALLEST\t%s\t%.1f\t+-%d ms\t%s\n", tapwindow::ModeName(mode), speed, smallest,
                    smallestName.c_str());
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv) {
    UseBenchFolders("tapwindows");
    // Another build's assets, to measure the pieces of another version.
    if (const char* assets = std::getenv("SKIDLOT_BENCH_ASSETS"))
        engine::AppPaths::SetAssetsDir(assets);
    RegisterRaceScenes();
    RegisterArenaScenes();
    engine::Random::Seed(7);
    // The tuning assets load with the first race scene.
    tapwindow::Drive(Mode::Level, Piece{EntityTrack::SIMPLE, 4, 1}, 18.0f, 0.0f);
    std::printf("mode\tspeed\tpiece\tearly_ms\tlate_ms\tearly_crash\tlate_crash\n");
    // TAPWINDOW_ONE="MODE LEVEL INDEX ORIENTATION SPEED DELAY" drives one trial and says how it
    // ended (TAPWINDOW_TRACE=1 prints the car's way every half second).
    if (const char* one = std::getenv("TAPWINDOW_ONE")) {
        char m[16] = {};
        Piece p;
        float speed = 0.0f, delay = 0.0f;
        if (std::sscanf(one, "%15s %d %d %d %f %f", m, &p.level, &p.index, &p.orientation, &speed,
                        &delay) != 6)
            return 2;
        const std::string ms = m;
        const Mode mode = ms == "Endless" ? Mode::Endless
                          : ms == "Arena" ? Mode::Arena
                                          : Mode::Level;
        tapwindow::Trial t = tapwindow::Drive(mode, p, speed, delay);
        std::printf("cleared %d %s\n", t.cleared, t.where.c_str());
        return 0;
    }
    if (argc >= 3) {
        const std::string m = argv[1];
        Mode mode = m == "Endless" ? Mode::Endless : m == "Arena" ? Mode::Arena : Mode::Level;
        std::vector<float> speeds;
        for (int i = 2; i < argc; ++i) speeds.push_back(std::strtof(argv[i], nullptr));
        RunMode(mode, speeds);
        return 0;
    }
    for (Mode mode : {Mode::Level, Mode::Endless, Mode::Arena}) RunMode(mode, DefaultSpeeds(mode));
    return 0;
}
