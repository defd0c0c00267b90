#pragma once
#include <vector>

#include "core/menu/MenuPageContracts.h"
#include "data/EntityTask.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class TaskScript;

// The daily task list ("TaskCanvas" under the menu's "Task" page): one cell per task, the daily
// reset, claims paid in diamonds or reward cars, and the "go do it" routes of unfinished tasks.
// It also tells the menu's red dot whether a finished task waits to be claimed.
class TaskScene : public engine::Component, public ITaskRedDot {
    SKID_COMPONENT(TaskScene)
public:
    engine::Ref<engine::GameObject> taskListView;
    std::vector<EntityTask> taskRewardArr;
    std::vector<engine::Ref<TaskScript>> taskCellArr;

    void OnEnable() override;
    void RegisterMethods(engine::Methods& methods) override;

    bool GetCanReceiveTask() override;
    // Every task last touched on another day starts today from nothing.
    void CheckEachTaskStatus();
    void TaskCellWay(const EntityTask& taskData);
    void CloseTackPage();

private:
    void _ShowList();
    // The menu's root canvas, where the pages live.
    engine::GameObject* _MainRoot() const;
};
