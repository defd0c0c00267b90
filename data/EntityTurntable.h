/*
 * Pairs a wheel index with a reward type and amount, kept as three unchecked integers in memory.
 */
#pragma once
#include <cstdint>

// One prize of the lottery wheel (TURNTABLE) as the wheel uses it.
class EntityTurntable {
public:
    EntityTurntable(int32_t index, int32_t rewardType, int32_t rewardRewardNum)
        : _index(index), _rewardType(rewardType), _rewardRewardNum(rewardRewardNum) {}

    int32_t Index() const { return _index; }
    void SetIndex(int32_t value) { _index = value; }
    int32_t RewardType() const { return _rewardType; }
    void SetRewardType(int32_t value) { _rewardType = value; }
    // Reads the member _rewardRewardNum; the accessor's shorter name is the one callers use.
    int32_t RewardNum() const { return _rewardRewardNum; }
    void SetRewardNum(int32_t value) { _rewardRewardNum = value; }

private:
    int32_t _index;
    int32_t _rewardType;
    int32_t _rewardRewardNum;
};
