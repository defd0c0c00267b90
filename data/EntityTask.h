/*
 * Holds a daily task's reward, its progress figures and its finish date as a copy in memory. The
 * fields are independent: raising the ready count doesn't compare it with the needed one, set the
 * is_get value or touch the date, so callers do these steps themselves.
 */
#pragma once
#include <cstdint>
#include <string>
#include <utility>

// One daily task (TASK); its id is the task kind.
class EntityTask {
public:
    // Reward comes before reward_num, and need before ready; each pair shares a type, so a mix-up
    // compiles.
    EntityTask(int32_t id, std::string name, int32_t reward, int32_t reward_num,
               std::string task_finish_date, int32_t need, int32_t ready, int32_t is_get,
               int32_t sort)
        : _id(id),
          _name(std::move(name)),
          _reward(reward),
          _reward_num(reward_num),
          _task_finish_date(std::move(task_finish_date)),
          _need(need),
          _ready(ready),
          _is_get(is_get),
          _sort(sort) {}

    int32_t Id() const { return _id; }
    void SetId(int32_t value) { _id = value; }
    const std::string& Name() const { return _name; }
    void SetName(std::string value) { _name = std::move(value); }
    int32_t Reward() const { return _reward; }
    void SetReward(int32_t value) { _reward = value; }
    int32_t Reward_num() const { return _reward_num; }
    void SetReward_num(int32_t value) { _reward_num = value; }
    // The date is kept as unparsed text, so comparing two dates is a string comparison and relies
    // on both having the same format.
    const std::string& Task_finish_date() const { return _task_finish_date; }
    void SetTask_finish_date(std::string value) { _task_finish_date = std::move(value); }
    int32_t Need() const { return _need; }
    void SetNeed(int32_t value) { _need = value; }
    int32_t Ready() const { return _ready; }
    void SetReady(int32_t value) { _ready = value; }
    int32_t Is_get() const { return _is_get; }
    void SetIs_get(int32_t value) { _is_get = value; }
    int32_t Sort() const { return _sort; }
    void SetSort(int32_t value) { _sort = value; }

private:
    int32_t _id;
    std::string _name;
    int32_t _reward;
    int32_t _reward_num;
    std::string _task_finish_date;
    int32_t _need;
    int32_t _ready;
    int32_t _is_get;
    int32_t _sort;
};
