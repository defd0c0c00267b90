/*
 * Drives the parking lot through taps and drags and then compares three things: the stored row of
 * a slot, the sprite drawn for it and the earnings text. A row holds a car id and a parking type,
 * where -1 is an empty slot, 0 an open car, and 1 and 2 the two kinds of box. Park writes a row
 * directly, so a test can start from a chosen layout without buying cars.
 */
#include "data/DBGarage.h"
#include "data/DBPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Image.h"
#include "lot/UpdateMainMenu.h"
#include "tests/lot/LotSceneFixture.h"

namespace {
// A missing object, image or sprite gives an empty string, so a wrong scene shows up as a failed
// comparison and not as a crash.
std::string spriteOf(engine::GameObject* o) {
    auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
    return image && image->sprite() ? image->sprite()->path : "";
}
}  // namespace

class ParkingTest : public LotSceneTest {
protected:
    void SetUp() override {
        LotSceneTest::SetUp();
        // Past the tutorial, so the delete zone shows.
        engine::SettingsStore::Instance().SetInt("first", 1);
        OpenMenu();
    }
};

TEST_F(ParkingTest, TutorialBuyBuyMergeEndsTheHints) {
    // SetUp has marked the tutorial as done and opened the menu, so the flag is removed and the
    // hints are worked out again by hand.
    engine::SettingsStore::Instance().Delete("first");
    Hub()->UpdateTeaching();
    ASSERT_TRUE(Active("jiaoXue1"));
    Tap("btnBuy");
    EXPECT_EQ(Row(0).CarId(), 0);
    EXPECT_EQ(Row(0).ParkingType(), 0);
    EXPECT_FALSE(Active("jiaoXue1"));
    EXPECT_TRUE(Active("jiaoXue2"));
    Tap("btnBuy");
    EXPECT_EQ(Row(1).CarId(), 0);
    EXPECT_EQ(Coins(), "228");  // 5000 - 2300 - 2472
    // The third price is 2472 x 1.075 = 2657.4, kept as 2657. The short form cuts digits off:
    // rounding would show 2.7K.
    EXPECT_EQ(TextOf("txtPrice"), "2.6K");
    Drag("ParkingCar1", "ParkingCar0");
    // A merge leaves the next car in the slot dropped on and empties the slot the drag came from.
    EXPECT_EQ(Row(0).CarId(), 1);
    EXPECT_EQ(Row(1).ParkingType(), -1);
    EXPECT_FALSE(Active("teachingZheZhao"));
    EXPECT_FALSE(Active("jiaoXue2"));
    EXPECT_TRUE(Active("parkingDelete"));
    EXPECT_EQ(engine::SettingsStore::Instance().GetInt("first", 0), 1);
    // The new best car is unlocked and becomes the racing car.
    EXPECT_EQ(DBPlayer::GetInstance().GetMaxUnlockCar(), 1);
    EXPECT_EQ(DBGarage::GetInstance().GetUsingCar().Id(), 1);
    EXPECT_EQ(spriteOf(Obj("carRoot")), "Car/Car2D/car1");
    EXPECT_EQ(TextOf("earnings"), "77/s");
    EXPECT_EQ(spriteOf(Obj("MainRootCanvas/MainMenu/parkingCars/ParkingCar0/carImage")),
              "Car/Car2D/car1");
}

TEST_F(ParkingTest, MoveSwapAndDelete) {
    Park(0, 0, 0);
    Park(1, 2, 0);
    Drag("ParkingCar0", "ParkingCar4");  // onto an empty slot: a move
    EXPECT_EQ(Row(0).ParkingType(), -1);
    EXPECT_EQ(Row(4).CarId(), 0);
    // Car 0 earns 38 and car 2 earns 153, so a move leaves the sum at 191, and deleting car 0
    // later leaves 153.
    EXPECT_EQ(TextOf("earnings"), "191/s");
    Drag("ParkingCar4", "ParkingCar1");  // onto a different car: a swap
    EXPECT_EQ(Row(4).CarId(), 2);
    EXPECT_EQ(Row(1).CarId(), 0);
    const std::string coins = Coins();
    Drag("ParkingCar1", "parkingDelete");  // thrown away, nothing refunded
    EXPECT_EQ(Row(1).ParkingType(), -1);
    EXPECT_EQ(TextOf("earnings"), "153/s");
    EXPECT_EQ(Coins(), coins);
    // Every slot is back in its bay.
    EXPECT_EQ(Obj("ParkingCar1")->localPosition(), Obj("Bay1")->localPosition());
    EXPECT_EQ(Obj("ParkingCar4")->localPosition(), Obj("Bay4")->localPosition());
}

TEST_F(ParkingTest, ACarDroppedOnABoxSwapsAndTheBoxCannotBeDragged) {
    Park(0, 0, 0);
    Park(2, 3, 1);
    Drag("ParkingCar2", "ParkingCar5");  // a box stays where it is
    EXPECT_EQ(Row(2).ParkingType(), 1);
    EXPECT_EQ(Row(5).ParkingType(), -1);
    Drag("ParkingCar0", "ParkingCar2");
    // The swap exchanges type and car id together, so the box arrives in slot 0 still closed and
    // with its own car 3.
    EXPECT_EQ(Row(0).ParkingType(), 1);
    EXPECT_EQ(Row(0).CarId(), 3);
    EXPECT_EQ(Row(2).CarId(), 0);
}

TEST_F(ParkingTest, BoxOpensOnATapOrAfterSixSeconds) {
    Park(0, 2, 1);
    Park(1, 4, 2);
    EXPECT_EQ(spriteOf(Obj("ParkingCar0/carImage")), "UI/UI_pop_gift1");
    EXPECT_EQ(spriteOf(Obj("ParkingCar1/carImage")), "UI/UI_pop_gift2");
    EXPECT_EQ(TextOf("earnings"), "766/s");  // boxes earn before they open: 153 + 613
    Tap("ParkingCar0/carImage");
    EXPECT_EQ(Row(0).ParkingType(), 0);
    EXPECT_EQ(spriteOf(Obj("ParkingCar0/carImage")), "Car/Car2D/car2");
    EXPECT_EQ(Row(1).ParkingType(), 2);
    // The two waits bracket the limit: 5.8 s leave the box shut, and 6.1 s in all open it. The box
    // in slot 0 was opened by the tap alone.
    Seconds(5.8f);
    EXPECT_EQ(Row(1).ParkingType(), 2);
    Seconds(0.3f);
    EXPECT_EQ(Row(1).ParkingType(), 0);
    EXPECT_EQ(TextOf("ParkingCar1/carLevelBg/carLevel"), "5");
}

TEST_F(ParkingTest, TopCarsNeverMergeAndTappingACarDoesNothing) {
    // Car ids start at 0, so the last one is the garage size less one. There is no next car to
    // merge into, and both rows keep theirs.
    const int top = static_cast<int>(DBGarage::GetInstance().GetGarage().size()) - 1;
    Park(0, top, 0);
    Park(1, top, 0);
    Tap("ParkingCar0/carImage");
    EXPECT_EQ(Row(0).ParkingType(), 0);
    Drag("ParkingCar1", "ParkingCar0");
    EXPECT_EQ(Row(0).CarId(), top);
    EXPECT_EQ(Row(1).CarId(), top);
}
