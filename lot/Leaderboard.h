#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class IMenuHub;

// The leaderboard popup "PopLeaderboard": opens the platform's achievements or leaderboard view.
class Leaderboard : public engine::Component {
    SKID_COMPONENT(Leaderboard)
public:
    void Start() override;
    void RegisterMethods(engine::Methods& methods) override;
    void Close();
    void ShowAchievements();
    void ShowLeaderboards();

private:
    engine::Ref<IMenuHub> _updateMainMenu;
};
