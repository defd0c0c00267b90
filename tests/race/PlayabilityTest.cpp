#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/TapWindow.h"
#include "core/tuning/ArenaManager.h"
#include "core/tuning/VarManager.h"
#include "engine/core/SceneManager.h"
#include "race/EntityTrack.h"
#include "race/Player.h"
#include "scenes/arena/ArenaScenes.h"
#include "tests/race/RaceTestFixture.h"

// Every track piece forgives a person's timing: at the hardest speed its pool is driven at, the
// corner into it may be tapped this many milliseconds early or late and the car still gets
// through, into the piece, along it and out onto the next one. A piece whose walls or blocks
// stand so close to the line that only a perfect throw survives fails here, with the side and
// the place of the crash. (tap_windows in bench/ prints the full windows.)
struct PoolFloor {
    const char* name;
    tapwindow::Mode mode;
    int level;
    bool bothOrientations;
    float speed;  // the pool's hardest speed
    int floorMs;
};
void PrintTo(const PoolFloor& pool, std::ostream* out) {
    *out << pool.name << " at " << pool.speed << ", " << pool.floorMs << " ms";
}

class PlayabilityTest : public RaceTest, public ::testing::WithParamInterface<PoolFloor> {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        RegisterArenaScenes();
    }
    size_t PieceCount(const PoolFloor& pool) {
        // The first race scene loads the tuning assets.
        LoadRace(GameType::Level);
        engine::SceneManager::UnloadAll();
        if (pool.mode == tapwindow::Mode::Arena) {
            ArenaManager* a = ArenaManager::GetMgr();
            if (!a) return 0;
            return pool.level == EntityTrack::SIMPLE    ? a->trackHorLevel.size()
                   : pool.level == EntityTrack::SPECIAL ? a->trackHorSpecial.size()
                                                        : a->lastLongTracks.size();
        }
        VarManager* v = VarManager::GetMgr();
        if (!v) return 0;
        switch (pool.level) {
            case EntityTrack::SIMPLE:
                return v->trackHorLevel1.size();
            case EntityTrack::MIDDLE:
                return v->trackHorLevel2.size();
            case EntityTrack::HARD:
                return v->trackHorLevel3.size();
            case EntityTrack::SPECIAL:
                return v->trackHorSpecial.size();
            default:
                return v->lastLongTracks.size();
        }
    }
};

TEST_P(PlayabilityTest, EveryPieceForgivesATapThisFarOffTheMoment) {
    const PoolFloor& pool = GetParam();
    const size_t count = PieceCount(pool);
    ASSERT_GT(count, 0u);
    std::vector<std::string> failures;
    for (size_t i = 0; i < count; ++i) {
        for (int o = 0; o < (pool.bothOrientations ? 2 : 1); ++o) {
            const tapwindow::Piece piece{pool.level, static_cast<int>(i),
                                         pool.bothOrientations ? o : 1};
            for (int side : {-1, 1}) {
                const tapwindow::Trial t =
                    tapwindow::Drive(pool.mode, piece, pool.speed, side * pool.floorMs / 1000.0f);
                if (t.cleared) continue;
                std::ostringstream out;
                out << (pool.bothOrientations ? (o ? "V_" : "H_") : "") << pool.name << "_" << i
                    << " tapped " << pool.floorMs << " ms " << (side < 0 ? "early" : "late") << ": "
                    << t.where;
                failures.push_back(out.str());
            }
        }
    }
    std::ostringstream report;
    for (const auto& f : failures) report << "\n  " << f;
    EXPECT_TRUE(failures.empty()) << failures.size() << " throws crash:" << report.str();
}

// The floors follow the curve the races climb: the pools of the first levels forgive the most,
// and no pool asks for less than about a tenth of a second at its top speed. The Endless run
// drives the Level pools at the same top speed with a milder slow-down on each tap, which
// leaves it windows at least as wide (tap_windows Endless 25).
INSTANTIATE_TEST_SUITE_P(
    Pools, PlayabilityTest,
    ::testing::Values(
        PoolFloor{"Simple", tapwindow::Mode::Level, EntityTrack::SIMPLE, true, 25.0f, 160},
        PoolFloor{"Long", tapwindow::Mode::Level, EntityTrack::FOR_END, false, 25.0f, 160},
        PoolFloor{"Middle", tapwindow::Mode::Level, EntityTrack::MIDDLE, true, 25.0f, 100},
        PoolFloor{"Special", tapwindow::Mode::Level, EntityTrack::SPECIAL, true, 25.0f, 90},
        PoolFloor{"Hard", tapwindow::Mode::Level, EntityTrack::HARD, true, 25.0f, 90},
        PoolFloor{"ArenaSpeed", tapwindow::Mode::Arena, EntityTrack::SIMPLE, true, 26.0f, 120},
        PoolFloor{"ArenaSpecial", tapwindow::Mode::Arena, EntityTrack::SPECIAL, true, 26.0f, 120},
        PoolFloor{"ArenaEnd", tapwindow::Mode::Arena, EntityTrack::FOR_END, false, 26.0f, 180}),
    [](const ::testing::TestParamInfo<PoolFloor>& info) { return std::string(info.param.name); });
