/*
 * Holds the six numbers of one pet in memory; setters replace them one by one without writing them
 * back.
 */
#pragma once
#include <cstdint>

// One pet (PET); kept in the database, not used in play.
class EntityPet {
public:
    // All arguments are 32-bit integers, so the compiler can't catch a wrong order.
    EntityPet(int32_t id, int32_t status, int32_t isGet, int32_t rewardType, int32_t rewardNum,
              int32_t sort)
        : _id(id),
          _status(status),
          _isGet(isGet),
          _rewardType(rewardType),
          _rewardNum(rewardNum),
          _sort(sort) {}

    int32_t Id() const { return _id; }
    void SetId(int32_t value) { _id = value; }
    int32_t Status() const { return _status; }
    void SetStatus(int32_t value) { _status = value; }
    // A plain integer rather than a bool: any value is kept as given, and its meaning is left to
    // callers.
    int32_t IsGet() const { return _isGet; }
    void SetIsGet(int32_t value) { _isGet = value; }
    int32_t RewardType() const { return _rewardType; }
    void SetRewardType(int32_t value) { _rewardType = value; }
    int32_t RewardNum() const { return _rewardNum; }
    void SetRewardNum(int32_t value) { _rewardNum = value; }
    int32_t Sort() const { return _sort; }
    void SetSort(int32_t value) { _sort = value; }

private:
    int32_t _id;
    int32_t _status;
    int32_t _isGet;
    int32_t _rewardType;
    int32_t _rewardNum;
    int32_t _sort;
};
