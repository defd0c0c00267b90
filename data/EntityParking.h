/*
 * Carries one slot and, optionally, the data of the car on it. Which constructor ran decides how
 * much is filled, and the object keeps no flag for it, so code receiving one has to know which
 * query it came from. Setters change this copy alone.
 */
#pragma once
#include <cstdint>
#include <string>
#include <utility>

// One parking slot, with its car's catalogue data when it comes from the joined query. A slot
// read from PARKING alone carries only the four slot fields (empty texts, zero numbers).
class EntityParking {
public:
    // Sets the slot fields and leaves the rest to the member defaults below.
    EntityParking(int32_t parkingId, int32_t carId, int32_t parkingTyp, int32_t sort)
        : _parkingId(parkingId), _carId(carId), _parkingType(parkingTyp), _sort(sort) {}
    // The texts are taken by value and moved in, so a temporary string is not copied again. The
    // last three arguments share a type and follow one another; swapping them still compiles.
    EntityParking(int32_t parkingId, int32_t carId, int32_t parkingType, int32_t sort,
                  std::string name, int32_t level, int32_t isLocked, std::string coinNum,
                  std::string diamondNum, std::string income, std::string unlockRewardDiamond)
        : _parkingId(parkingId),
          _carId(carId),
          _parkingType(parkingType),
          _sort(sort),
          _name(std::move(name)),
          _level(level),
          _isLocked(isLocked),
          _coinNum(std::move(coinNum)),
          _diamondNum(std::move(diamondNum)),
          _income(std::move(income)),
          _unlockRewardDiamond(std::move(unlockRewardDiamond)) {}

    int32_t ParkingId() const { return _parkingId; }
    void SetParkingId(int32_t value) { _parkingId = value; }
    int32_t CarId() const { return _carId; }
    void SetCarId(int32_t value) { _carId = value; }
    int32_t ParkingType() const { return _parkingType; }
    void SetParkingType(int32_t value) { _parkingType = value; }
    int32_t Sort() const { return _sort; }
    void SetSort(int32_t value) { _sort = value; }
    // Returns a reference into this object, valid while the object lives; a later SetName changes
    // what it shows.
    const std::string& Name() const { return _name; }
    void SetName(std::string value) { _name = std::move(value); }
    int32_t Level() const { return _level; }
    void SetLevel(int32_t value) { _level = value; }
    int32_t IsLocked() const { return _isLocked; }
    void SetIsLocked(int32_t value) { _isLocked = value; }
    const std::string& CoinNum() const { return _coinNum; }
    void SetCoinNum(std::string value) { _coinNum = std::move(value); }
    const std::string& DiamondNum() const { return _diamondNum; }
    void SetDiamondNum(std::string value) { _diamondNum = std::move(value); }
    const std::string& Income() const { return _income; }
    void SetIncome(std::string value) { _income = std::move(value); }
    const std::string& UnlockRewardDiamond() const { return _unlockRewardDiamond; }
    void SetUnlockRewardDiamond(std::string value) { _unlockRewardDiamond = std::move(value); }

private:
    int32_t _parkingId;
    int32_t _carId;
    int32_t _parkingType;
    int32_t _sort;
    std::string _name;
    // The initialisers on this and the next number matter: the four-argument constructor doesn't
    // set them, and without a default they would hold indeterminate values.
    int32_t _level = 0;
    int32_t _isLocked = 0;
    std::string _coinNum;
    std::string _diamondNum;
    std::string _income;
    std::string _unlockRewardDiamond;
};
