#pragma once
#include "race/AutoDriver.h"

namespace engine {
class Collider;
}
class TeachPanel;

// The guided race's car. It steers itself at every corner like an Arena rival, and shows a hint
// at each switch; the race stays frozen while the finger does not do what the moment needs:
// held through each turn, lifted on each straight.
class PlayerTeach : public AutoDriver {
    SKID_COMPONENT(PlayerTeach)
public:
    static constexpr float RUN_SPEED = 15.0f;
    float runSpeed = RUN_SPEED;
    engine::Ref<TeachPanel> teachPanel;

    void SetEndlessSpeed(float speed) { _runSpeed = speed; }
    void SetEndlessTurningSpeed(float speed);
    void BeginPlaying();
    void GameOver();
    // Whether the finger is down now (the autopilot holds it exactly when the turn needs it).
    bool Held() const;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void RegisterMethods(engine::Methods& methods) override;

private:
    void _Decide();
    // False when the race is frozen for the wrong input.
    bool _Gate();
    bool _listening = false;
};
