#pragma once
#include <cstdint>

// Gives reward cars to the lot: each goes into a free slot as an unopened box, in SORT order,
// and the cars that find no free slot wait as the player's pending reward cars, dropping in
// after later merges.
class RewardCarsPlacer {
public:
    static void PlaceRewardCars(int32_t count);
};
