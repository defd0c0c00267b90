/*
 * Carries one CHECK_IN row in memory as plain values, filled by the constructor and changed
 * through setters that check nothing. It has no link to the database, so a changed copy must be
 * saved separately.
 */
#pragma once
#include <cstdint>
#include <string>
#include <utility>

// One day of the seven-day check-in (CHECK_IN).
class EntityCheckIn {
public:
    // Reward and status are neighbouring integers, so swapping them still compiles; keep to the
    // column order.
    EntityCheckIn(int32_t id, std::string name, int32_t reward_num, int32_t status,
                  std::string check_in_date, int32_t sort)
        : _id(id),
          _name(std::move(name)),
          _reward_num(reward_num),
          _status(status),
          _check_in_date(std::move(check_in_date)),
          _sort(sort) {}

    int32_t Id() const { return _id; }
    void SetId(int32_t value) { _id = value; }
    const std::string& Name() const { return _name; }
    void SetName(std::string value) { _name = std::move(value); }
    int32_t Reward_num() const { return _reward_num; }
    void SetReward_num(int32_t value) { _reward_num = value; }
    int32_t Status() const { return _status; }
    void SetStatus(int32_t value) { _status = value; }
    // The reference points into this object: copy the text if it must outlive the object or a
    // later SetCheck_in_date().
    const std::string& Check_in_date() const { return _check_in_date; }
    void SetCheck_in_date(std::string value) { _check_in_date = std::move(value); }
    int32_t Sort() const { return _sort; }
    void SetSort(int32_t value) { _sort = value; }

private:
    int32_t _id;
    std::string _name;
    int32_t _reward_num;
    int32_t _status;
    std::string _check_in_date;
    int32_t _sort;
};
