#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <random>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Player;
class TrackSpawner;

// Drives the car for tests and the demo: before each corner of the course it predicts, with the
// car's own turning rule, how far the car runs on along its old heading while it turns, and taps
// when that brings it onto the next piece's centre line. Acts only while the autopilot is on.
// It sits on the car before the Player, so its tap is taken in the same tick.
class RaceAutopilot : public engine::Component {
    SKID_COMPONENT(RaceAutopilot)
public:
    // Extra distance (units along the old heading) added to the predicted run-on: positive taps
    // earlier. The playability check sweeps it; the game leaves it at 0.
    float tapOffset = 0.0f;
    // Seconds the tap comes after (positive) or before (negative) the chosen moment, for every
    // corner: the window measurement sweeps it; the game leaves it at 0.
    float tapDelay = 0.0f;
    // Plays as a person would: each corner's tap misses the chosen moment by a normally
    // distributed error of `errorSdMs` milliseconds, and `missPercent` of the corners go
    // untapped. The draws come from a source of their own, seeded by `seed`, so the race's own
    // random draws stay as they are. 0 and 0 play exactly as the plain autopilot.
    static void SetHuman(double errorSdMs, int missPercent, uint32_t seed);
    static void ClearHuman() { SetHuman(0.0, 0, 0); }
    // Turns taken so far (one per corner).
    int taps() const { return _taps; }

    // How far the car runs on along its present heading if it taps now, with its present speed
    // state, until its heading has settled on the other one.
    static float PredictRunOn(const Player& player, float slowDown);
    // The slow-down of a tap in the car's race mode.
    static float SlowDownFor(const Player& player);
    // The car's present speed along its heading, units per second.
    static float ForwardSpeed(const Player& player);
    // The corner the car meets next: moves `index` past the corners whose piece the car already
    // heads along or has left behind, then gives the distance still to go to that corner along
    // the present heading. False while the builder has not laid that corner yet.
    static bool NextCorner(const Player& player, const TrackSpawner& spawner, size_t& index,
                           float& distance);

    void Update() override;

private:
    struct Human {
        double errorSd = 0.0;  // seconds
        int missPercent = 0;
        std::mt19937 draws;
    };
    static Human& _Human();
    // Draws the error and the miss of the coming corner.
    void _PlanCorner();

    engine::Ref<Player> _player;
    engine::Ref<TrackSpawner> _spawner;
    size_t _nextCorner = 0;
    int _taps = 0;
    size_t _plannedCorner = static_cast<size_t>(-1);
    float _delay = 0.0f;    // this corner's tap comes this many seconds late (early if negative)
    bool _skip = false;     // this corner goes untapped
    double _tapDue = -1.0;  // the game time of a late tap waiting to be made, or -1
};
