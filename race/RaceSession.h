#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "race/GameType.h"

namespace engine {
class GameObject;
}
class MusicController;

// What the race's children (the car, its pickup trigger, the live HUD, the track builders) may
// ask of the race they run in. The race controller implements it and the scene builder hands it
// down, so a child never needs the controller's own header.
class RaceSession {
public:
    virtual GameType GetGameType() const = 0;
    // The track builder names the mode it lays out.
    virtual void SetGameType(GameType type) = 0;
    virtual MusicController* GetMusicController() const = 0;
    // The car's speed, which the rivals pace themselves by.
    virtual void SetPlayerSpeed(float speed) = 0;
    virtual void UpdateCoinNum() = 0;
    virtual void UpdateDiamondNum() = 0;
    // A person rescued: the count, the person's type, the icon flying from where they stood.
    virtual void UpdatePeopleGoal() = 0;
    virtual void UpdateSavedPeopleType(int type) = 0;
    virtual void PlaySavingFlyingAnima(const glm::vec3& peoplePos) = 0;
    // The place the car finished in, fixed as it crosses the line.
    virtual int SettleRanking() = 0;
    virtual void ShowSucEndMenu() = 0;
    virtual void ShowGAMEOVERMenu() = 0;
    // The exit of the final long piece: the progress bar measures to it.
    virtual void SetLastLongPos(engine::GameObject* outPos) = 0;

    // The controller's lifetime, so that an engine::Ref<RaceSession> notices the race's end.
    virtual const std::shared_ptr<char>& lifetimeToken() const = 0;

protected:
    ~RaceSession() = default;
};
