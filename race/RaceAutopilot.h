#pragma once
#include <glm/glm.hpp>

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
    // Turns taken so far (one per corner).
    int taps() const { return _taps; }

    // How far the car runs on along its present heading if it taps now, with its present speed
    // state, until its heading has settled on the other one.
    static float PredictRunOn(const Player& player, float slowDown);
    // The slow-down of a tap in the car's race mode.
    static float SlowDownFor(const Player& player);
    // The corner the car meets next: moves `index` past the corners whose piece the car already
    // heads along or has left behind, then gives the distance still to go to that corner along
    // the present heading. False while the builder has not laid that corner yet.
    static bool NextCorner(const Player& player, const TrackSpawner& spawner, size_t& index,
                           float& distance);

    void Update() override;

private:
    engine::Ref<Player> _player;
    engine::Ref<TrackSpawner> _spawner;
    size_t _nextCorner = 0;
    int _taps = 0;
};
