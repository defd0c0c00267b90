/*
 * Reads the task rows and records progress on them. UpdateTaskDayDateOtherPages() loads one task,
 * adds a step, and stores the result through UpdateTaskDayDate(), which overwrites count, day and
 * claimed flag together. Callers of the latter must therefore pass on the values they mean to
 * keep.
 */
#include "data/DBTaskTable.h"

#include <algorithm>

#include "data/CalendarDay.h"
#include "data/TableAccess.h"
#include "engine/core/WallClock.h"

DBTaskTable& DBTaskTable::GetInstance() {
    static DBTaskTable instance;
    return instance;
}

std::vector<EntityTask> DBTaskTable::GetTaskItemsList() {
    std::vector<EntityTask> tasks;
    for (const ResultRow& row : TableAccess::Rows("select * from TASK order by SORT").rows)
        tasks.emplace_back(row.Int("ID"), row.Text("NAME"), row.Int("REWARD"),
                           row.Int("REWARD_NUM"), row.Text("TASK_FINISH_DATE"), row.Int("NEED"),
                           row.Int("READY"), row.Int("IS_GET"), row.Int("SORT"));
    // The first row by SORT is left out, but a list of one task is returned whole.
    if (tasks.size() > 1) tasks.erase(tasks.begin());
    return tasks;
}

void DBTaskTable::UpdateTaskDayDate(int32_t idInt, int32_t readyInt, int32_t isGet,
                                    const std::string& taskTime) {
    TableAccess::Run("UPDATE TASK SET READY = " + std::to_string(readyInt) +
                         ", TASK_FINISH_DATE = ?,IS_GET = " + std::to_string(isGet) +
                         "  WHERE ID = " + std::to_string(idInt),
                     {taskTime});
}

void DBTaskTable::UpdateTaskDayDateOtherPages(int32_t idInt,
                                              const std::function<void()>& taskSuccessfulBlock) {
    ResultRow row = TableAccess::First("select * from TASK where ID = " + std::to_string(idInt));
    // Progress under a clock set back keeps the later day, so setting it forward again is no
    // new day either.
    const std::string today =
        CalendarDay::Later(row.Text("TASK_FINISH_DATE"), engine::WallClock::LocalDateText());
    // The count is widened before adding 1, then capped for storage. With NEED 3 and READY 3,
    // ready is 4, 3 is stored, and the test below still sees 4.
    int32_t need = row.Int("NEED");
    int64_t ready = int64_t{row.Int("READY")} + 1;
    UpdateTaskDayDate(idInt, static_cast<int32_t>(std::min<int64_t>(ready, need)),
                      row.Int("IS_GET"), today);
    // The callback runs after the write, so it finds the completed count already in the table.
    if (taskSuccessfulBlock && ready >= need) taskSuccessfulBlock();
}
