#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class VirtualCamera;
}  // namespace engine

// Widens the follow shot's field of view as the car goes faster (a boost strip, the later and
// faster levels), and narrows it back when it slows, so speed reads on the screen.
class SpeedFieldOfView : public engine::Component {
    SKID_COMPONENT(SpeedFieldOfView)
public:
    static constexpr float CALM_SPEED =
        14.0f;  // units a second below which the view stays as built
    static constexpr float DEGREES_PER_UNIT = 0.6f;
    static constexpr float MAX_WIDENING = 12.0f;
    static constexpr float SMOOTHING = 3.0f;  // share of the gap closed per second
    static constexpr float MAX_SPEED = 60.0f;

    engine::Ref<engine::GameObject> car;
    engine::Ref<engine::VirtualCamera> shot;

    // The field of view for a speed, from the shot's own.
    static float For(float baseFieldOfView, float speed);

    void Start() override;
    void LateUpdate() override;

private:
    float _base = 0.0f;
    float _speed = 0.0f;
    glm::vec3 _last{0.0f};
    bool _measured = false;
};
