/*
 * Runs the daily task list: resets tasks from an earlier day, binds one cell to each task and
 * handles the taps. A cell reports a tap through onTap to TaskCellWay, which sends an unfinished
 * task to its page, pays a finished one or ignores a claimed one. After a payment the rows are
 * read from the database again, so the cells show the stored state. The red dot's query makes the
 * same daily reset before it looks.
 */
#include "daily/TaskScene.h"

#include "core/AnalyticsHelper.h"
#include "core/Constants.h"
#include "core/RewardFlight.h"
#include "core/menu/IMenuHub.h"
#include "core/menu/PageActions.h"
#include "daily/RewardCarsPlacer.h"
#include "daily/TaskScript.h"
#include "data/CalendarDay.h"
#include "data/DBTaskTable.h"
#include "data/DBUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

void TaskScene::OnEnable() {
    CheckEachTaskStatus();
    _ShowList();
}

void TaskScene::RegisterMethods(engine::Methods& methods) {
    methods.Add("CloseTackPage", [this] { CloseTackPage(); });
}

// The reset writes zero progress, no claim and today's date, so another call on the same day finds
// nothing to do. That lets both the list and the red dot call it freely.
void TaskScene::CheckEachTaskStatus() {
    const std::string today = engine::WallClock::LocalDateText();
    DBTaskTable& table = DBTaskTable::GetInstance();
    for (const EntityTask& task : table.GetTaskItemsList())
        if (CalendarDay::IsNewDay(task.Task_finish_date(), today))
            table.UpdateTaskDayDate(task.Id(), 0, 0, today);
}

bool TaskScene::GetCanReceiveTask() {
    // Must run before the rows are read, or a task finished but not claimed yesterday would still
    // light the dot today.
    CheckEachTaskStatus();
    taskRewardArr = DBTaskTable::GetInstance().GetTaskItemsList();
    for (const EntityTask& task : taskRewardArr)
        if (task.Ready() == task.Need() && task.Is_get() != 1) return true;
    return false;
}

void TaskScene::_ShowList() {
    taskRewardArr = DBTaskTable::GetInstance().GetTaskItemsList();
    taskCellArr.clear();
    if (taskListView)
        for (TaskScript* cell : taskListView->GetComponentsInChildren<TaskScript>(true))
            taskCellArr.emplace_back(cell);
    if (taskCellArr.size() < taskRewardArr.size())
        engine::LogError("the task list has " + std::to_string(taskCellArr.size()) + " cells for " +
                         std::to_string(taskRewardArr.size()) + " tasks");
    engine::Ref<TaskScene> self(this);
    auto claim = [self](const EntityTask& task) {
        if (self) self->TaskCellWay(task);
    };
    // Cell k shows task k. With 6 cells and 4 tasks, cells 4 and 5 are hidden; with too few cells,
    // the tasks beyond them are not shown and the error above says so.
    for (size_t k = 0; k < taskCellArr.size(); ++k) {
        TaskScript* cell = taskCellArr[k].get();
        if (!cell) continue;
        // Cells beyond the tasks stay out of sight rather than showing stale rows.
        cell->gameObject()->SetActive(k < taskRewardArr.size());
        if (k < taskRewardArr.size()) {
            cell->onTap = claim;
            cell->SetItem(taskRewardArr[k]);
        }
    }
}

// Climbs from this object first and searches by name only when no ancestor matches.
engine::GameObject* TaskScene::_MainRoot() const {
    for (engine::GameObject* o = gameObject(); o; o = o->parent())
        if (o->name() == "MainRootCanvas") return o;
    return engine::GameObject::FindObject("MainRootCanvas");
}

// Progress is tested before the claim: 1 of 3 goes to the task's page, 3 of 3 unclaimed is paid,
// and 3 of 3 claimed returns without effect.
void TaskScene::TaskCellWay(const EntityTask& taskData) {
    IMenuHub* hub = PageActions::FindHub(this);
    PageActions::ClickSound(hub);
    const std::string id = std::to_string(taskData.Id());
    if (taskData.Ready() < taskData.Need()) {
        AnalyticsHelper::AddAnalyticsTrackEvent("首页_每日任务_去完成点击", "任务名称", id);
        engine::GameObject* root = _MainRoot();
        engine::GameObject* page = root ? root->Find("Task") : nullptr;
        // The task page closes for any unfinished task. One whose id has no route below just
        // leaves the player on the menu.
        if (page) page->SetActive(false);
        const char* route = nullptr;
        if (taskData.Id() == Constants::TASK_TYPE_SEE_AD) {
            AnalyticsHelper::AddAnalyticsTrackEvent("首页_钻石打开点击");
            route = "InAppPurchaseRootCanvasGN";
        } else if (taskData.Id() == Constants::TASK_TYPE_LUCKY_DRAW) {
            AnalyticsHelper::AddAnalyticsTrackEvent("首页_抽奖打开点击");
            route = "TurntableRootCanvas";
        }
        if (route) {
            engine::GameObject* target = root ? root->Find(route) : nullptr;
            if (target) {
                target->SetActive(true);
            } else {
                engine::LogError(std::string("the menu has no page \"") + route + "\"");
            }
        }
        return;
    }
    if (taskData.Is_get() == 1) return;

    AnalyticsHelper::AddAnalyticsTrackEvent("首页_每日任务_领取点击", "任务名称", id);
    // The reward and the claim are stored together: a kill between them never pays a task twice
    // or takes its reward away.
    DBUtils::GetInstance().getSqlite().Transaction([&] {
        if (taskData.Reward() == Constants::REWARD_TYPE_0) {
            RewardFlight::Diamonds(std::to_string(taskData.Reward_num()));
        } else if (taskData.Reward() == Constants::REWARD_TYPE_2) {
            RewardCarsPlacer::PlaceRewardCars(taskData.Reward_num());
        }
        // Progress is written back unchanged and only the claim becomes 1, so the row still reads
        // as finished. Today's date keeps the daily reset away until a later day.
        DBTaskTable::GetInstance().UpdateTaskDayDate(taskData.Id(), taskData.Ready(), 1,
                                                     engine::WallClock::LocalDateText());
    });
    // The lot is refreshed after the transaction, when the new boxes are already stored, and only
    // for the reward type that places cars.
    if (taskData.Reward() == Constants::REWARD_TYPE_2 && hub) hub->UpdateParking();
    _ShowList();
    if (hub) hub->UpdateDot();
}

void TaskScene::CloseTackPage() {
    PageActions::ClickSound(PageActions::FindHub(this));
    // Hides the parent, the page around this list, so whatever else sits under it disappears too.
    if (engine::GameObject* page = gameObject()->parent()) page->SetActive(false);
    AnalyticsHelper::AddAnalyticsTrackEvent("首页_签到_每日任务_关闭点击");
}
