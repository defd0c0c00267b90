/*
 * Connects the popup's buttons to closing it or to the platform's own views. Start finds the hub
 * and then each button by its path under this object, so renaming or moving a button in the scene
 * breaks its binding. Both views are opened through PlatformSide after a tracking event, and the
 * popup itself stays active until Close.
 */
#include "lot/Leaderboard.h"

#include <functional>

#include "core/AnalyticsHelper.h"
#include "core/PlatformSide.h"
#include "core/menu/IMenuHub.h"
#include "core/menu/PageActions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

void Leaderboard::Start() {
    _updateMainMenu = PageActions::FindHub(this);
    const std::pair<const char*, std::function<void()>> bindings[] = {
        {"BtnClose", [this] { Close(); }},
        {"ContentRoot/BtnAchievement", [this] { ShowAchievements(); }},
        {"ContentRoot/BtnLeaderboard", [this] { ShowLeaderboards(); }},
    };
    for (const auto& [path, handler] : bindings) {
        engine::GameObject* object = gameObject()->Find(path);
        // A missing object and an object without a Button both end as null here, so one log line
        // covers both cases and the loop goes on to bind the rest.
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        if (button) {
            button->onClick.AddListener(handler);
        } else {
            engine::LogError(std::string("the leaderboard popup has no button ") + path);
        }
    }
}

void Leaderboard::RegisterMethods(engine::Methods& methods) {
    methods.Add("Close", [this] { Close(); });
    methods.Add("ShowAchievements", [this] { ShowAchievements(); });
    methods.Add("ShowLeaderboards", [this] { ShowLeaderboards(); });
}

void Leaderboard::Close() {
    AnalyticsHelper::AddAnalyticsTrackEvent("首页_排行榜关闭点击");
    PageActions::ClickSound(_updateMainMenu.get());
    gameObject()->SetActive(false);
}

void Leaderboard::ShowAchievements() {
    AnalyticsHelper::AddAnalyticsTrackEvent("首页_排行榜点击", "榜单类型", "成就");
    PlatformSide::Get().showAchievements();
}

void Leaderboard::ShowLeaderboards() {
    AnalyticsHelper::AddAnalyticsTrackEvent("首页_排行榜点击", "榜单类型", "排行榜");
    PlatformSide::Get().showLeaderboards();
}
