/*
 * Loads whole races through the fixture and checks how the spawner chains course pieces, each
 * placed at the exit of the one before it. Loading builds the opening pieces; the tests then move
 * the car past a piece's exit and call Step(1), which lets the spawner react and change its live
 * list. A Level race only shrinks that list, down to three pieces, while an Endless race drops one
 * piece and appends another, staying at seven.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "race/EvnSpawnerUnlimited.h"
#include "race/Forest.h"
#include "race/GameController.h"
#include "race/LevelInfo.h"
#include "race/TrackSpawner.h"
#include "tests/race/RaceTestFixture.h"

namespace {
glm::vec3 exitOf(engine::GameObject* piece) {
    return piece->GetComponent<Forest>()->GetOutputNode()->position();
}
}  // namespace

class TrackBuildTest : public RaceTest {};

TEST_F(TrackBuildTest, LevelOneLaysFourTracksAndTheClosingPieceEndToEnd) {
    SetLevel(1);
    LoadRace(GameType::Level);
    TrackSpawner* s = spawner();
    ASSERT_EQ(s->_nTrackNodes.size(), 5u);
    EXPECT_EQ(s->GetForestCount(), 5);
    // The first piece must start at the origin; after that, attach holds the exit of the piece
    // just checked.
    glm::vec3 attach(0.0f);
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* piece = s->_nTrackNodes[static_cast<size_t>(i)].get();
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->GetComponent<Forest>()->GetDir(), i % 2) << i;
        EXPECT_NEAR(glm::distance(piece->position(), attach), 0.0f, 1e-3f) << i;
        attach = exitOf(piece);
    }
    EXPECT_EQ(s->_nTrackNodes[3]->name(), "lastLongTracks");
    EXPECT_NE(ctrl()->lastLongPos.get(), nullptr);
    EXPECT_EQ(s->_nTrackNodes[4]->name(), "EndForest");
    EXPECT_NEAR(glm::distance(s->_nTrackNodes[4]->position(), attach), 0.0f, 1e-3f);
    // Vertical pieces come from the vertical list, horizontal ones from the horizontal list.
    EXPECT_EQ(s->_nTrackNodes[0]->name(), "H_Simple_04");
    EXPECT_EQ(s->_nTrackNodes[1]->name(), "V_Simple_04");
}

TEST_F(TrackBuildTest, LowEndDeviceGetsTheCheaperClosingPiece) {
    // Must be set before LoadRace, which has already built the closing piece by the time it
    // returns.
    _side->lowPhone = true;
    SetLevel(1);
    LoadRace(GameType::Level);
    EXPECT_EQ(spawner()->_nTrackNodes.back()->name(), "EndForestLow");
}

TEST_F(TrackBuildTest, LevelTrimsPassedPiecesDownToThree) {
    SetLevel(7);
    LoadRace(GameType::Level);
    TrackSpawner* s = spawner();
    const int n = LevelInfo::GetInstance().GetForestNum();
    ASSERT_EQ(static_cast<int>(s->_nTrackNodes.size()), n + 1);
    // Each pass of the second live piece destroys the oldest while more than three remain.
    for (int k = 1; k <= n + 2; ++k) {
        // Index 1 is read afresh on each turn because the list shifts down when its oldest piece
        // is destroyed.
        engine::GameObject* second = s->_nTrackNodes[1].get();
        // Puts the car one unit beyond the exit in the piece's own direction: +z for direction 1,
        // -x for direction 0.
        car()->SetPosition(exitOf(second) +
                           glm::vec3(second->GetComponent<Forest>()->GetDir() == 1 ? 0 : -1, 0,
                                     second->GetComponent<Forest>()->GetDir() == 1 ? 1 : 0));
        Step(1);
        // The count goes up with each pass although no piece is added here, so it is not the
        // number of live pieces. With n = 6 the list size runs 7, 6, 5, 4, 3 and the loop stops at
        // k = 4.
        EXPECT_EQ(s->GetForestCount(), n + 1 + k);
        EXPECT_EQ(static_cast<int>(s->_nTrackNodes.size()), std::max(3, n + 1 - k)) << k;
        if (static_cast<int>(s->_nTrackNodes.size()) == 3) break;
    }
}

TEST_F(TrackBuildTest, EndlessKeepsSevenAndOnlyTheSecondPieceExtendsTheCourse) {
    LoadRace(GameType::Unlimited);
    auto* s = dynamic_cast<EvnSpawnerUnlimited*>(spawner());
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->_nTrackNodes.size(), 7u);
    EXPECT_EQ(s->GetForestCount(), 7);
    EXPECT_EQ(ctrl()->gameType, GameType::Unlimited);
    // The Ref reads as false once its object is destroyed, so the check below needs no access
    // through a dangling raw pointer.
    engine::Ref<engine::GameObject> firstRef = s->_nTrackNodes[0];
    engine::GameObject* first = firstRef.get();
    engine::GameObject* second = s->_nTrackNodes[1].get();
    // Past the first piece's exit only: nothing changes.
    car()->SetPosition(glm::vec3(exitOf(first).x - 1.0f, 0.0f, second->position().z));
    Step(1);
    EXPECT_EQ(s->GetForestCount(), 7);
    // Past the second: one new piece at the end, the oldest gone.
    car()->SetPosition(exitOf(second) + glm::vec3(0, 0, 1));
    Step(1);
    EXPECT_EQ(s->GetForestCount(), 8);
    ASSERT_EQ(s->_nTrackNodes.size(), 7u);
    EXPECT_EQ(s->_nTrackNodes[0].get(), second);
    EXPECT_FALSE(firstRef);
    EXPECT_NEAR(glm::distance(s->_nTrackNodes[6]->position(), exitOf(s->_nTrackNodes[5].get())),
                0.0f, 1e-3f);
}

TEST_F(TrackBuildTest, EndlessRevivePieceIsTheFirstVerticalLivePiece) {
    LoadRace(GameType::Unlimited);
    TrackSpawner* s = spawner();
    // Piece 0 of a course runs horizontally, so the revive piece is node 1.
    EXPECT_EQ(s->GetFirstActiveVerTrackNode(), s->_nTrackNodes[1].get());
}
