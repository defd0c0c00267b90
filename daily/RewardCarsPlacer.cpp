/*
 * Splits a number of reward cars between free parking slots and the player's pending count, then
 * fills the slots with boxes. A count of zero or less does nothing.
 */
#include "daily/RewardCarsPlacer.h"

#include <vector>

#include "core/Constants.h"
#include "core/Formula.h"
#include "data/DBParking.h"
#include "data/DBPlayer.h"
#include "engine/core/Random.h"

void RewardCarsPlacer::PlaceRewardCars(int32_t count) {
    if (count <= 0) return;
    std::vector<EntityParking> free = DBParking::GetInstance().GetParkingInfoNoCarAll();
    int32_t placed = count;
    // With 5 cars and 3 free slots, 2 are added to the pending count and 3 are placed. With no
    // free slot all 5 become pending and the method ends below.
    if (static_cast<int32_t>(free.size()) < count) {
        placed = static_cast<int32_t>(free.size());
        DBPlayer::GetInstance().AddPlayerRewardCarNum(count - placed);
    }
    if (placed == 0) return;
    Formula& formula = Formula::GetInstance();
    // Both lists are fetched up front, and slot k takes the k-th car of one or the other. The draw
    // is made per slot, so one call can mix both box types.
    const std::vector<EntityGarage> first = formula.GetRewardCars(placed);
    const std::vector<EntityGarage> second = formula.GetRewardCars2(placed);
    DBParking& parking = DBParking::GetInstance();
    for (int32_t k = 0; k < placed && k < static_cast<int32_t>(first.size()) &&
                        k < static_cast<int32_t>(second.size());
         ++k) {
        // Nine boxes in ten hold a car from below the best one; the tenth holds the best car.
        if (engine::Random::Range(0, 10) != 0) {
            parking.UpdateParking(free[k].ParkingId(), first[k].Id(), Constants::PARKING_TYPE_BOX);
        } else {
            parking.UpdateParking(free[k].ParkingId(), second[k].Id(),
                                  Constants::PARKING_TYPE_BOX2);
        }
    }
}
