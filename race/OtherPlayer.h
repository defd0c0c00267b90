#pragma once
#include "race/AutoDriver.h"

namespace engine {
class Collider;
}

// An Arena rival. It wears a random car model that neither collects nor crashes, waits for the
// start, then runs two below the player's race speed and turns once per piece, `autoTurn` before
// the piece's exit. Crossing the finish pushes the player's final place down; it wears its crown
// while it leads.
class OtherPlayer : public AutoDriver {
    SKID_COMPONENT(OtherPlayer)
public:
    static constexpr float SPEED_BELOW_PLAYER = 2.0f;

    engine::Ref<engine::GameObject> _huangguan;

    void BeginPlaying();
    void GameOver();
    void First();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    // The turn decision of this frame, from the piece under the rival.
    void _Decide();
    void _UpdateCrown();
    bool _listening = false;
};
