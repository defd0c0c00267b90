/*
 * Checks how parking slots are stored and how they come back joined with the car they name.
 * UpdateParking() and UpdateParkingEmpty() change a slot, and the getters then add the car's
 * GARAGE fields. Where no car matches, numbers read -1 and texts are empty.
 */
#include <gtest/gtest.h>

#include "data/DBParking.h"
#include "data/DataConstants.h"
#include "tests/data/DataTestFixture.h"

using ParkingTest = DataTest;

namespace {
DBParking& parking() { return DBParking::GetInstance(); }
}  // namespace

TEST_F(ParkingTest, ShippedLotHasTwelveEmptySlotsInSortOrder) {
    std::vector<EntityParking> slots = parking().GetParkingInfo();
    ASSERT_EQ(slots.size(), 12u);
    // Strictly rising, so no two slots share a sort value and the first empty slot is never a tie.
    for (size_t i = 1; i < slots.size(); ++i) EXPECT_LT(slots[i - 1].Sort(), slots[i].Sort());
    for (const EntityParking& slot : slots) {
        EXPECT_EQ(slot.ParkingType(), DataConstants::PARKING_TYPE_EMPTY);
        EXPECT_EQ(slot.Level(), -1);
    }
    EXPECT_TRUE(parking().GetAllParkingCars().empty());
}

TEST_F(ParkingTest, SlotsComeJoinedWithTheirCars) {
    // The arguments are slot, car and type. Car 2 has level 3, because levels run one ahead of
    // ids.
    parking().UpdateParking(5, 2, DataConstants::PARKING_TYPE_CAR);
    parking().UpdateParking(7, 3, DataConstants::PARKING_TYPE_BOX);
    std::vector<EntityParking> occupied = parking().GetAllParkingCars();
    ASSERT_EQ(occupied.size(), 2u);
    EXPECT_EQ(occupied[0].ParkingId(), 5);
    EXPECT_EQ(occupied[0].Level(), 3);
    EXPECT_EQ(occupied[0].Income(), "153");
    EXPECT_EQ(occupied[0].CoinNum(), "16900");
    // The lock state is that of the car's catalogue row; a locked car can still be parked.
    EXPECT_EQ(occupied[0].IsLocked(), 1);
    // A box counts as occupied and earns its car's income.
    EXPECT_EQ(occupied[1].ParkingType(), DataConstants::PARKING_TYPE_BOX);
    EXPECT_EQ(occupied[1].CarId(), 3);
    EXPECT_EQ(occupied[1].Income(), "306");
    EXPECT_EQ(occupied[1].Name(), "");
}

TEST_F(ParkingTest, EmptyingASlotReturnsItWithoutCarData) {
    parking().UpdateParking(5, 4, DataConstants::PARKING_TYPE_CAR);
    EntityParking slot = parking().UpdateParkingEmpty(5);
    EXPECT_EQ(slot.ParkingId(), 5);
    EXPECT_EQ(slot.CarId(), -1);
    EXPECT_EQ(slot.ParkingType(), -1);
    EXPECT_EQ(slot.Level(), -1);
    // 0 would mean an unlocked car, so a slot without a car needs -1.
    EXPECT_EQ(slot.IsLocked(), -1);
    EXPECT_EQ(slot.CoinNum(), "");
    EXPECT_EQ(slot.DiamondNum(), "");
    EXPECT_EQ(slot.Income(), "");
    EXPECT_EQ(slot.UnlockRewardDiamond(), "");
}

TEST_F(ParkingTest, SlotNamingNoCarHasNoCarData) {
    // Catalogue ids end at 38. The write accepts 77 all the same, and the slot is still returned
    // with its car id.
    parking().UpdateParking(2, 77, DataConstants::PARKING_TYPE_CAR);
    EntityParking slot = parking().GetParkingById(2);
    EXPECT_EQ(slot.CarId(), 77);
    EXPECT_EQ(slot.Level(), -1);
    EXPECT_EQ(slot.Income(), "");
}

TEST_F(ParkingTest, FirstEmptySlotIsTheOneWithTheLowestSort) {
    // Fills the whole lot first, so that slots 9 and 3 are the only empty ones afterwards.
    for (int32_t id = 0; id < 12; ++id) parking().UpdateParking(id, 0, 0);
    parking().UpdateParkingEmpty(9);
    parking().UpdateParkingEmpty(3);
    // Slot 3 has the lower id but the higher sort, 4 against 2, so a search by id would wrongly
    // pick it.
    Sql("update PARKING set SORT = 4 where ID = 3");
    Sql("update PARKING set SORT = 2 where ID = 9");
    Sql("update PARKING set SORT = 40 where ID = 1");
    auto first = parking().GetParkingInfoNoCarFirst();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->ParkingId(), 9);
    EXPECT_EQ(first->Sort(), 2);
    EXPECT_EQ(first->Income(), "");
    std::vector<EntityParking> empty = parking().GetParkingInfoNoCarAll();
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_EQ(empty[1].ParkingId(), 3);
}

TEST_F(ParkingTest, FullLotHasNoEmptySlot) {
    for (int32_t id = 0; id < 12; ++id) parking().UpdateParking(id, 1, 0);
    // A full lot is reported by an empty optional, which callers must check before using the slot.
    EXPECT_FALSE(parking().GetParkingInfoNoCarFirst().has_value());
    EXPECT_TRUE(parking().GetParkingInfoNoCarAll().empty());
    EXPECT_EQ(parking().GetAllParkingCars().size(), 12u);
}
