#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/world/ParticleSystem3D.h"
#include "engine/world/VirtualCamera.h"
#include "race/DriftJudge.h"
#include "race/FallCue.h"
#include "race/FollowPlayer.h"
#include "race/GameController.h"
#include "race/LevelInfo.h"
#include "race/MusicController.h"
#include "race/Player.h"
#include "race/PlayerCollisionWall.h"
#include "race/RaceAutopilot.h"
#include "race/ReviveAd.h"
#include "race/SpeedFieldOfView.h"
#include "race/TrackSpawner.h"
#include "race/TyreMarks.h"
#include "tests/race/RaceTestFixture.h"

class RaceFeelTest : public RaceTest {
protected:
    FollowPlayer* Follow() const {
        engine::GameObject* o = engine::GameObject::FindObject("CameraFollow");
        return o ? o->GetComponent<FollowPlayer>() : nullptr;
    }
    std::string Distance() const {
        return ctrl()
            ->popList.realtimeData->Find("Distance/TxtDistance")
            ->GetComponent<engine::Text>()
            ->text();
    }
};

// A missed corner reads: when the car leaves the road the distance stops, the camera holds, dust
// rises and a thud sounds; the car still falls until the crash volume ends the run, which then
// says that the car fell off the road.
TEST_F(RaceFeelTest, AMissedCornerStopsTheCountersAndHoldsTheCameraOnTheFall) {
    SetLevel(4);
    LoadRace(GameType::Level);
    StartDriving();  // nobody taps: the car runs straight off the first corner
    auto* fall = car()->GetComponent<FallCue>();
    ASSERT_NE(fall, nullptr);
    int ticks = 0;
    while (!fall->Fell() && ticks++ < 120 * 20) Step(1);
    ASSERT_TRUE(fall->Fell()) << "the car never left the road";
    const std::string atTheEdge = Distance();
    const glm::vec3 cameraAt = Follow()->TrailPosition();
    EXPECT_TRUE(Follow()->Held());
    EXPECT_GT(fall->dust->particleCount(), 0);
    EXPECT_EQ(ctrl()->musicCtrl->LastFeelPath(), FallCue::CLIP_THUD);
    // The fall is seen for a while before the run ends.
    int fallTicks = 0;
    while (ctrl()->GetGameState() == GameState::Playing && fallTicks++ < 120 * 10) {
        Step(1);
        if (ctrl()->GetGameState() == GameState::Playing) {
            ASSERT_EQ(Distance(), atTheEdge) << "the distance ran on while falling";
            ASSERT_EQ(Follow()->TrailPosition(), cameraAt) << "the camera followed the fall";
        }
    }
    EXPECT_GT(fallTicks, 120) << "the offer came at once";
    EXPECT_EQ(ctrl()->GetGameState(), GameState::End);
    EXPECT_EQ(ctrl()->GetFailReason(), FailReason::FellOff);
    EXPECT_TRUE(ctrl()->popList.gameOverFail->activeSelf());
}

// "Tap to drift" goes the moment the race is lost, not when the screen after it opens: when the
// car leaves the road (the fall still runs for a second and more) and when it hits a wall. It
// stays gone under the revive offer and after the revive, as no part of the race shows it.
TEST_F(RaceFeelTest, TheTapHintGoesTheMomentTheCarIsLost) {
    struct Case {
        const char* what;
        bool wall;    // a wall hit, else a missed corner
        bool revive;  // a revive is offered and taken
    } cases[] = {
        {"a missed corner, no revive", false, false},
        {"a missed corner, revived", false, true},
        {"a wall", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLevel(4);
        _side->videoLoaded = c.revive;
        LoadRace(GameType::Level);
        StartDriving();  // nobody taps: the car runs straight off the first corner
        if (c.revive) spawner()->_forestCount = LevelInfo::GetInstance().GetForestNum() + 3;
        engine::GameObject* hint = ctrl()->popList.pointer.get();
        ASSERT_NE(hint, nullptr);
        ASSERT_TRUE(hint->activeInHierarchy()) << "the race shows the hint while it runs";
        if (c.wall) {
            engine::GameObject* wall = engine::GameObject::Create("Wall");
            wall->SetTag("ObsWall");
            car()->GetComponentInChildren<PlayerCollisionWall>(true)->HandleContact(wall);
            EXPECT_FALSE(hint->activeInHierarchy()) << "the hint stayed over the crash";
        } else {
            auto* fall = car()->GetComponent<FallCue>();
            for (int ticks = 0; !fall->Fell() && ticks < 120 * 20; ++ticks) Step(1);
            ASSERT_TRUE(fall->Fell()) << "the car never left the road";
            ASSERT_EQ(ctrl()->GetGameState(), GameState::Playing) << "the fall is still on";
            EXPECT_FALSE(hint->activeInHierarchy()) << "the hint stayed over the fall";
        }
        for (int ticks = 0; ctrl()->GetGameState() == GameState::Playing && ticks < 120 * 10;
             ++ticks)
            Step(1);
        EXPECT_FALSE(hint->activeInHierarchy()) << "the hint is back under the screen";
        if (c.revive) {
            ASSERT_EQ(ctrl()->GetGameState(), GameState::Shock);
            ctrl()->popList.reviveAd->GetComponent<ReviveAd>()->AdRetry();
            StepSeconds(3.5f);
            ASSERT_EQ(ctrl()->GetGameState(), GameState::Playing) << "the car drives again";
            EXPECT_FALSE(hint->activeInHierarchy()) << "the revive brought the hint back";
        }
        engine::Time::SetTimeScale(1.0f);
        engine::SceneManager::UnloadAll();
    }
}

// A revive after a fall is a cut, not a swoop: the countdown opens with the camera back behind
// the car on the road, not on the empty spot where the car went over the edge.
TEST_F(RaceFeelTest, AReviveAfterAFallPutsTheCameraBackBehindTheCar) {
    SetLevel(4);
    _side->videoLoaded = true;
    LoadRace(GameType::Level);
    StartDriving();  // nobody taps: the car runs straight off the first corner
    spawner()->_forestCount = LevelInfo::GetInstance().GetForestNum() + 3;  // past the third piece
    auto* fall = car()->GetComponent<FallCue>();
    ASSERT_NE(fall, nullptr);
    for (int ticks = 0; ctrl()->GetGameState() == GameState::Playing && ticks < 120 * 20; ++ticks)
        Step(1);
    ASSERT_EQ(ctrl()->GetGameState(), GameState::Shock) << "no revive offer after the fall";
    const glm::vec3 heldAt = Follow()->TrailPosition();
    ctrl()->popList.reviveAd->GetComponent<ReviveAd>()->AdRetry();
    ASSERT_TRUE(ctrl()->popList.reviveReadyCount->activeSelf());
    Step(1);
    EXPECT_FALSE(Follow()->Held());
    const glm::vec3 behindTheCar = car()->position() + Follow()->_offsetDis;
    EXPECT_GT(glm::distance(heldAt, behindTheCar), 5.0f) << "the fall was too short to tell";
    EXPECT_LT(glm::distance(Follow()->TrailPosition(), behindTheCar), 0.01f)
        << "the countdown opens on the spot of the fall";
}

// Each throw kicks the camera; a throw in the best moment (the autopilot's, which lands the car
// on the next piece's centre line) says "Perfect!" and counts a combo, a throw far too early
// does not. The rules of the race do not change: the car turns and is slowed as always.
TEST_F(RaceFeelTest, APerfectlyTimedThrowShowsTheCueAndCountsTheCombo) {
    struct Case {
        float tapOffset;
        bool perfect;
    } cases[] = {{0.0f, true}, {9.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tapOffset);
        SetLevel(4);
        LoadRace(GameType::Level);
        car()->GetComponent<RaceAutopilot>()->tapOffset = c.tapOffset;
        Player::SetAutopilot(true);
        StartDriving();
        auto* judge = car()->GetComponent<DriftJudge>();
        auto* autopilot = car()->GetComponent<RaceAutopilot>();
        float largestKick = 0.0f;
        bool cueShown = false;
        int lastTaps = 0;
        for (int t = 0;
             t < 120 * 12 && autopilot->taps() < 3 && ctrl()->GetGameState() == GameState::Playing;
             ++t) {
            Step(1);
            largestKick = std::max(largestKick, glm::length(Follow()->gameObject()->position() -
                                                            Follow()->TrailPosition()));
            if (autopilot->taps() != lastTaps) {
                lastTaps = autopilot->taps();
                cueShown = cueShown || judge->cue->activeSelf();
            }
        }
        ASSERT_GE(autopilot->taps(), 1);
        EXPECT_GT(largestKick, 0.3f) << "the throw moved the camera";
        if (c.perfect) {
            EXPECT_EQ(judge->Perfects(), autopilot->taps());
            EXPECT_TRUE(cueShown);
            if (autopilot->taps() > 1) {
                EXPECT_EQ(judge->cueText->text(), "Perfect! x" + std::to_string(autopilot->taps()));
            }
        } else {
            EXPECT_EQ(judge->Perfects(), 0);
            EXPECT_EQ(judge->Combo(), 0);
            EXPECT_FALSE(cueShown);
        }
        Player::SetAutopilot(false);
        engine::SceneManager::UnloadAll();
    }
}

// Tyre marks are laid behind the rear wheels while the car drifts, and not on the straight.
TEST_F(RaceFeelTest, TyreMarksFollowTheDriftOnly) {
    SetLevel(4);
    LoadRace(GameType::Level);
    Player::SetAutopilot(true);
    StartDriving();
    auto* marks = car()->GetComponent<TyreMarks>();
    ASSERT_NE(marks, nullptr);
    EXPECT_EQ(marks->Laid(), 0) << "no marks on the start road";
    auto* autopilot = car()->GetComponent<RaceAutopilot>();
    while (autopilot->taps() < 1) Step(1);
    StepSeconds(0.5f);
    EXPECT_GT(marks->Laid(), 4);
    // Once the turn has settled, no more.
    while (!player()->TurnFinished()) Step(1);
    const int laid = marks->Laid();
    StepSeconds(0.2f);
    if (player()->TurnFinished()) {
        EXPECT_EQ(marks->Laid(), laid);
    }
    Player::SetAutopilot(false);
}

// Each rear wheel leaves one unbroken trail through a throw: every strip starts where the one
// before it on that wheel ended, also while the body swings round at the start of the drift.
TEST_F(RaceFeelTest, EachWheelsTyreMarkIsOneUnbrokenTrail) {
    SetLevel(4);
    LoadRace(GameType::Level);
    Player::SetAutopilot(true);
    StartDriving();
    auto* marks = car()->GetComponent<TyreMarks>();
    ASSERT_NE(marks, nullptr);
    auto* autopilot = car()->GetComponent<RaceAutopilot>();
    while (autopilot->taps() < 1) Step(1);
    while (!player()->TurnFinished()) Step(1);
    engine::GameObject* root = engine::GameObject::FindObject("TyreMarks");
    ASSERT_NE(root, nullptr);
    struct Ends {
        glm::vec3 back, front;
    };
    std::vector<Ends> strips;
    for (engine::GameObject* mark : root->children()) {
        if (!mark->activeSelf()) break;
        const glm::vec3 half =
            mark->rotation() *
            glm::vec3(0.0f, 0.0f, TyreMarks::STRIP_LENGTH * 0.5f * mark->localScale().z);
        strips.push_back({mark->position() - half, mark->position() + half});
    }
    ASSERT_GT(strips.size(), 8u) << "the first throw left hardly any marks";
    float widestGap = 0.0f;
    for (size_t i = 2; i < strips.size(); ++i)  // the strips of the two wheels take turns
        widestGap = std::max(widestGap, glm::distance(strips[i - 2].front, strips[i].back));
    EXPECT_LT(widestGap, 0.05f) << "a gap in a wheel's trail";
    Player::SetAutopilot(false);
}

// The follow shot widens as the car speeds up, and only then.
TEST_F(RaceFeelTest, TheFieldOfViewWidensWithSpeed) {
    struct Case {
        float speed, degrees;
    } cases[] = {{0.0f, 52.0f}, {14.0f, 52.0f}, {20.0f, 55.6f}, {200.0f, 64.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(SpeedFieldOfView::For(52.0f, c.speed), c.degrees, 1e-4f) << c.speed;
    SetLevel(4);
    LoadRace(GameType::Level);
    auto* shot =
        engine::GameObject::FindObject("CameraFollow")->GetComponent<engine::VirtualCamera>();
    const float still = shot->fieldOfView;
    StartDriving();
    StepSeconds(1.5f);
    EXPECT_GT(shot->fieldOfView, still + 2.0f);
}
