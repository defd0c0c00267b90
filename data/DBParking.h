#pragma once
#include <optional>
#include <vector>

#include "data/EntityParking.h"

// The slots of the merge lot (PARKING). Every list is in ascending SORT; the joined reads bring
// each slot's car data from the catalogue (level and IsLocked -1, texts empty when none).
class DBParking {
public:
    static DBParking& GetInstance();

    std::vector<EntityParking> GetParkingInfo();
    // Every slot that holds a car or a box.
    std::vector<EntityParking> GetAllParkingCars();
    EntityParking GetParkingById(int32_t parkingId);
    // The first empty slot (slot fields only); none when the lot is full.
    std::optional<EntityParking> GetParkingInfoNoCarFirst();
    std::vector<EntityParking> GetParkingInfoNoCarAll();
    void UpdateParking(int32_t parkingIdInt, int32_t carIdInt, int32_t parkingType);
    EntityParking UpdateParkingEmpty(int32_t parkingIdInt);

private:
    DBParking() = default;
};
