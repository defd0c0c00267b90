#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "race/FailReason.h"
#include "race/GameState.h"
#include "race/GameType.h"

namespace engine {
class GameObject;
}
class MusicController;

// What the race's children (the car, its pickup trigger, the live HUD, the track builders, the
// race's screens: countdowns, revive offer, failure and results screens, fade, how-to-play pop,
// progress bar) may ask of the race they run in. The race controller implements it and the scene
// builder hands it down, so a child never needs the controller's own header.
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
    virtual engine::GameObject* GetLastLongPos() const = 0;

    // For the race's screens.
    virtual GameState GetGameState() const = 0;
    virtual void SetGameState(GameState state) = 0;
    virtual void ShowPop(const std::string& name) = 0;
    // The countdowns hand the car (and its shadow driver) back to the player.
    virtual void EnablePlayerScript() = 0;
    virtual void EnablePlayerSoulScript() = 0;
    virtual void RecoverGame() = 0;
    // A wall or road block hit: the run ends, or a revive is offered.
    virtual void ShowFailMenu() = 0;
    virtual void BackToHome() = 0;
    virtual FailReason GetFailReason() const = 0;
    virtual int GetRanking() const = 0;
    virtual int GetCoinNum() const = 0;
    virtual int GetDiamond() const = 0;
    virtual int GetRescuedPeopleNum() const = 0;
    // The controller's object, which takes the race's messages ("OnTimeToReady").
    virtual engine::GameObject* RaceObject() const = 0;

    // For the self-steering cars (the Arena rivals, the tutorial's guided car): they pace
    // themselves by the player's car and put a car model of the race's choice under `parent`.
    virtual float GetPlayerSpeed() const = 0;
    virtual engine::GameObject* GetCarAI(engine::GameObject* parent) = 0;
    // The race the scene runs, if any: for a component that is added, and wakes, before the scene
    // builder can hand it the race.
    static RaceSession* Running();

    // The controller's lifetime, so that an engine::Ref<RaceSession> notices the race's end.
    virtual const std::shared_ptr<char>& lifetimeToken() const = 0;

protected:
    ~RaceSession() = default;
};
