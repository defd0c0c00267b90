#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/EntityGarage.h"

// The car catalogue (GARAGE): one row per car level, ids from 0 without gaps.
class DBGarage {
public:
    static DBGarage& GetInstance();

    std::vector<EntityGarage> GetGarage();
    // The racing car (PLAYER.CAR_ID).
    EntityGarage GetUsingCar();
    // The unlocked car with the greatest SORT.
    EntityGarage GetMaxUnlockCar();
    std::optional<EntityGarage> GetCarById(int32_t id);
    // The car that quick buy offers for coins: a few levels below the best unlocked one.
    std::optional<EntityGarage> GetGoldBuyCar();
    void UnlockNewCar(int32_t id);
    void UpDateGoldStoreCarPrice(const std::string& priceStr, int32_t carIdInt);
    void UpDateGoldStoreCarSeeAdTime(const std::string& timeStr, int32_t carIdInt);
    // `values` is a complete comma-separated row in table order, written by the migration.
    void InsertNewCar(const std::string& values);

    // The offered car id for best unlocked car id `m`: 0, 0, 1, 1, 1, 1, 2, 3, 4, 5, 5, 5, 6, ...
    static int32_t GoldBuyCarId(int32_t m);

private:
    DBGarage() = default;
};
