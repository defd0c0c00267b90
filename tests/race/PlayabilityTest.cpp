/*
 * Lays a track piece between or before simple filler pieces, has the autopilot drive it, and
 * reports the pieces that fail at all five tap timings tried. The test first loads a race so that
 * VarManager exists, reads the list sizes from it and unloads the scene. Drive then stores a
 * three-piece map, loads a race on it and steps at 120 ticks per second until the car is clear,
 * has failed or runs out of time. Failures are gathered in one report, so one bad piece does not
 * hide the next.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "core/tuning/VarManager.h"
#include "data/DBPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "race/EntityDataForGame.h"
#include "race/GameController.h"
#include "race/Player.h"
#include "race/RaceAutopilot.h"
#include "race/TrackSpawner.h"
#include "race/TrackUtils.h"
#include "tests/race/RaceTestFixture.h"

// Drives every track-piece template of the Level and Endless lists with the real car, at the
// hardest conditions the races reach (speed 25, the slowest-turning car), and reports every piece
// that no tap timing gets the car through: into the piece, along it and out onto the next one.
class PlayabilityTest : public RaceTest {
protected:
    static constexpr float kSpeed = 25.0f;
    static constexpr float kTurning = 0.06f;

    // The text stays empty when the car clears the piece and also when the time runs out without a
    // crash.
    struct Trial {
        bool cleared = false;
        std::string where;
    };

    // One race over [filler, piece, filler] or [piece, filler, filler] with the tap timing moved
    // by `offset`; cleared once the car has turned out of the piece and run 25 units on.
    Trial Drive(int level, int index, int position, float offset) {
        std::vector<EntityTrack> tracks;
        for (int i = 0; i < 3; ++i) {
            EntityTrack t =
                i == position ? EntityTrack(index, level) : EntityTrack(4, EntityTrack::SIMPLE);
            // Orientations run 0, 1, 0, so the slot decides which way a piece lies. That is why
            // the Hor lists are driven in slot 0 and the Ver lists in slot 1.
            t._orientation = i % 2;
            tracks.push_back(t);
        }
        // The pieces reach the race through the stored map, so both updates must come before
        // LoadRace.
        DBPlayer::GetInstance().UpdateLevel(2);
        DBPlayer::GetInstance().UpdateMapSort(
            TrackUtils::EntityToJson(EntityDataForGame(tracks, kSpeed, kTurning, false)));
        LoadRace(GameType::Level);
        // The autopilot exists once the scene is loaded, and the offset must be in place before
        // the car starts to drive.
        car()->GetComponent<RaceAutopilot>()->tapOffset = offset;
        StartDriving();
        Trial trial;
        glm::vec3 exitCorner;
        if (!spawner()->AttachPoint(static_cast<size_t>(position + 1), exitCorner)) {
            trial.where = "no exit corner";
            return trial;
        }
        engine::GameObject* piece = spawner()->_nTrackNodes[static_cast<size_t>(position)].get();
        // From slot 0 the car turns out towards plus z, from slot 1 towards minus x, hence the
        // swapped sign below. With the exit corner at x = -40, a car at x = -66 is 26 units beyond
        // it and has cleared the piece.
        const bool leavesTowardsZ = (position + 1) % 2 == 1;
        // 4800 ticks are 40 seconds of race; running out of them counts as not cleared.
        for (int t = 0; t < 120 * 40; ++t) {
            Step(1);
            const glm::vec3 p = car()->position();
            const float beyond = leavesTowardsZ ? p.z - exitCorner.z : exitCorner.x - p.x;
            if (beyond > 25.0f || ctrl()->GetGameState() == GameState::Suc) {
                trial.cleared = true;
                break;
            }
            if (ctrl()->GetGameState() != GameState::Playing) {
                // Slot 0 runs towards minus x and slot 1 towards plus z, so the axes swap to keep
                // "along" positive in the driving direction.
                const glm::vec3 local = p - piece->position();
                std::ostringstream out;
                out << "crash at " << (position == 0 ? -local.x : local.z) << " along, "
                    << (position == 0 ? local.z : -local.x) << " across";
                trial.where = out.str();
                break;
            }
        }
        engine::SceneManager::UnloadAll();
        return trial;
    }
};

TEST_F(PlayabilityTest, EveryPieceCanBeCleared) {
    Player::SetAutopilot(true);
    LoadRace(GameType::Level);  // the scene waits for the tuning asset
    VarManager* mgr = VarManager::GetMgr();
    ASSERT_NE(mgr, nullptr);
    engine::SceneManager::UnloadAll();
    struct List {
        const char* name;
        int level;
        int position;
        size_t count;
    } lists[] = {
        {"trackHorLevel1", EntityTrack::SIMPLE, 0, mgr->trackHorLevel1.size()},
        {"trackVerLevel1", EntityTrack::SIMPLE, 1, mgr->trackVerLevel1.size()},
        {"trackHorLevel2", EntityTrack::MIDDLE, 0, mgr->trackHorLevel2.size()},
        {"trackVerLevel2", EntityTrack::MIDDLE, 1, mgr->trackVerLevel2.size()},
        {"trackHorLevel3", EntityTrack::HARD, 0, mgr->trackHorLevel3.size()},
        {"trackVerLevel3", EntityTrack::HARD, 1, mgr->trackVerLevel3.size()},
        {"trackHorSpecial", EntityTrack::SPECIAL, 0, mgr->trackHorSpecial.size()},
        {"trackVerSpecial", EntityTrack::SPECIAL, 1, mgr->trackVerSpecial.size()},
        {"lastLongTracks", EntityTrack::FOR_END, 1, mgr->lastLongTracks.size()},
    };
    std::vector<std::string> failures;
    for (const List& list : lists) {
        for (size_t i = 0; i < list.count; ++i) {
            Trial trial = Drive(list.level, static_cast<int>(i), list.position, 0.0f);
            // The crash at the untouched timing is the one reported, not that of the last offset
            // tried.
            std::string first = trial.where;
            // Small shifts are tried before large ones, and the first that clears the piece ends
            // the search.
            for (float offset : {-3.0f, 3.0f, -6.0f, 6.0f}) {
                if (trial.cleared) break;
                trial = Drive(list.level, static_cast<int>(i), list.position, offset);
            }
            if (!trial.cleared)
                failures.push_back(std::string(list.name) + "[" + std::to_string(i) +
                                   "]: " + first);
        }
    }
    std::ostringstream report;
    for (const auto& f : failures) report << "\n  " << f;
    EXPECT_TRUE(failures.empty()) << failures.size()
                                  << " pieces no tap timing clears:" << report.str();
}
