#pragma once
#include <functional>
#include <string>
#include <vector>

#include "data/EntityTask.h"

// The daily tasks (TASK); a task's id is its kind. Days are local dates as "y/m/d" texts.
class DBTaskTable {
public:
    static DBTaskTable& GetInstance();

    // All tasks by SORT without the first one, which is never shown or counted here.
    std::vector<EntityTask> GetTaskItemsList();
    void UpdateTaskDayDate(int32_t idInt, int32_t readyInt, int32_t isGet,
                           const std::string& taskTime);
    // Counts one step of task `idInt` today; calls `taskSuccessfulBlock` (when given) on the step
    // that completes the task and on every later step.
    void UpdateTaskDayDateOtherPages(int32_t idInt,
                                     const std::function<void()>& taskSuccessfulBlock = {});

private:
    DBTaskTable() = default;
};
