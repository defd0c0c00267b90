/*
 * Paints one task cell from an EntityTask and passes taps on. SetItem keeps a copy of the task and
 * sets the widgets that are present; TaskTapWay, reached from the button listener or by name,
 * hands the task to onTap. A tap does nothing until both onTap and a task are set, and the claim
 * itself is left to whoever set onTap.
 */
#include "daily/TaskScript.h"

#include "core/Constants.h"
#include "core/GetI18N.h"
#include "core/I18N.h"
#include "core/menu/PageActions.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void TaskScript::Start() {
    if (taskReceiveButton) taskReceiveButton->onClick.AddListener([this] { TaskTapWay(); });
}

void TaskScript::RegisterMethods(engine::Methods& methods) {
    methods.Add("TaskTapWay", [this] { TaskTapWay(); });
}

void TaskScript::SetItem(const EntityTask& task) {
    taskData = task;
    if (taskTitleText) taskTitleText->SetText(I18N::Text(task.Name()));

    // A task that needs nothing counts as full, which also avoids dividing by zero. 3 of 5 gives
    // 0.6, a bar 150 wide.
    const float ratio =
        task.Need() > 0 ? static_cast<float>(task.Ready()) / static_cast<float>(task.Need()) : 1.0f;
    const float w = ratio * BAR_WIDTH;
    if (taskLineChooseImage) {
        auto* rect = engine::RectTransform::Of(taskLineChooseImage->gameObject());
        rect->SetSizeDelta({w, BAR_HEIGHT});
        // Half the width as x holds the left edge at 0 for a centred pivot: a bar 150 wide sits at
        // 75.
        rect->SetAnchoredPosition({w / 2.0f, 0.0f});
        // A zero-wide sliced bar would still draw its rounded ends.
        taskLineChooseImage->gameObject()->SetActive(w > 0.0f);
    }
    if (taskProgressText)
        taskProgressText->SetText(std::to_string(task.Ready()) + "/" + std::to_string(task.Need()));

    if (DiamondImage) {
        if (task.Reward() == Constants::REWARD_TYPE_0) {
            DiamondImage->SetSprite(engine::Resources::LoadSprite("UI/UI_bg2_day1"));
        } else if (task.Reward() == Constants::REWARD_TYPE_2) {
            DiamondImage->SetSprite(engine::Resources::LoadSprite("UI/UI_pop_gift1"));
        }
    }
    if (taskPrizeText) taskPrizeText->SetText(std::to_string(task.Reward_num()));

    engine::GameObject* button = taskReceiveButton ? taskReceiveButton->gameObject() : nullptr;
    auto* buttonImage = button ? button->GetComponent<engine::Image>() : nullptr;
    // Progress is tested before the claimed flag, so an unfinished task keeps a live button, grey
    // but still leading to onTap.
    if (task.Ready() < task.Need()) {
        if (button) button->SetActive(true);
        if (buttonImage)
            buttonImage->SetSprite(engine::Resources::LoadSprite("UI/UI_task_btn_gray"));
        if (taskReceiveButtonText) taskReceiveButtonText->SetText(I18N::Text("TASK_STATE_NO"));
        if (AlreadyText) AlreadyText->SetActive(false);
    } else if (task.Is_get() == 1) {
        if (button) button->SetActive(false);
        if (AlreadyText) AlreadyText->SetActive(true);
    } else {
        if (button) button->SetActive(true);
        if (buttonImage)
            buttonImage->SetSprite(engine::Resources::LoadSprite("UI/UI_task_btn_yellow"));
        if (taskReceiveButtonText)
            taskReceiveButtonText->SetText(I18N::Text("TASK_STATE_COMPLETE"));
        if (AlreadyText) AlreadyText->SetActive(false);
    }
}

void TaskScript::TaskTapWay() {
    if (onTap && taskData) {
        // The callback may cause SetItem to run on this cell; the local copy keeps its argument
        // unchanged.
        const EntityTask task = *taskData;
        onTap(task);
    }
}
