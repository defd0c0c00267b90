/*
 * Carries one car's catalogue data as a copyable value, filled by the constructor and read through
 * getters. Prices, income and rewards stay as texts here, and arithmetic on them belongs to code
 * that handles numbers of any size. The setters replace single fields without checking them
 * against the others.
 */
#pragma once
#include <cstdint>
#include <string>
#include <utility>

// One car of the catalogue (GARAGE) as read at one moment; changing it writes nothing.
class EntityGarage {
public:
    // Five texts follow one another from coin_num to ad_time, so exchanged arguments compile
    // without warning; check the order against the columns. They are taken by value and moved,
    // which spares a copy when the caller passes temporaries.
    EntityGarage(int32_t id, std::string property, int32_t level, int32_t is_locked,
                 std::string coin_num, std::string diamond_num, std::string income,
                 std::string unlock_reward_diamond, std::string ad_time, int32_t sort)
        : _id(id),
          _property(std::move(property)),
          _level(level),
          _is_locked(is_locked),
          _coin_num(std::move(coin_num)),
          _diamond_num(std::move(diamond_num)),
          _income(std::move(income)),
          _unlock_reward_diamond(std::move(unlock_reward_diamond)),
          _ad_time(std::move(ad_time)),
          _sort(sort) {}

    int32_t Id() const { return _id; }
    void SetId(int32_t value) { _id = value; }
    const std::string& Property() const { return _property; }
    void SetProperty(std::string value) { _property = std::move(value); }
    int32_t Level() const { return _level; }
    void SetLevel(int32_t value) { _level = value; }
    int32_t IsLocked() const { return _is_locked; }
    void SetIsLocked(int32_t value) { _is_locked = value; }
    // Do not convert this to a 64-bit integer: the cars that DBMerge adds carry amounts such as
    // 25400000000000000000, beyond even the unsigned range. The reference lasts until the object
    // goes or the field is set again.
    const std::string& CoinNum() const { return _coin_num; }
    void SetCoinNum(std::string value) { _coin_num = std::move(value); }
    const std::string& DiamondNum() const { return _diamond_num; }
    void SetDiamondNum(std::string value) { _diamond_num = std::move(value); }
    const std::string& Income() const { return _income; }
    void SetIncome(std::string value) { _income = std::move(value); }
    const std::string& UnlockRewardDiamond() const { return _unlock_reward_diamond; }
    void SetUnlockRewardDiamond(std::string value) { _unlock_reward_diamond = std::move(value); }
    const std::string& AdTime() const { return _ad_time; }
    void SetAdTime(std::string value) { _ad_time = std::move(value); }
    int32_t Sort() const { return _sort; }
    void SetSort(int32_t value) { _sort = value; }

private:
    // Members are initialised in this order, whatever the constructor's list says, so keep both in
    // step.
    int32_t _id;
    std::string _property;
    int32_t _level;
    int32_t _is_locked;
    std::string _coin_num;
    std::string _diamond_num;
    std::string _income;
    std::string _unlock_reward_diamond;
    std::string _ad_time;
    int32_t _sort;
};
