#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// Trails the car at the offset it had at scene start, closing part of the gap every frame. On top
// of that trailing point it adds the race's short camera moves, which never change the trailing
// itself: a kick that springs back (a throw through a corner) and a decaying shake (a fall). While
// held, it stays where it is and lets the car go (the car falling off the road); a snap cuts back.
class FollowPlayer : public engine::Component {
    SKID_COMPONENT(FollowPlayer)
public:
    float _moveSpeed = 8.0f;
    engine::Ref<engine::GameObject> _player;
    glm::vec3 _offsetDis{0.0f};
    glm::vec3 _offsetDisOriginal{0.0f};

    // Seconds a kick takes to spring back.
    static constexpr float KICK_SECONDS = 0.35f;

    void Kick(const glm::vec3& offset);
    void Shake(float amplitude, float seconds);
    void Hold(bool held) { _held = held; }
    // Puts the camera straight at its trailing point behind the car, with no kick or shake left:
    // a cut, for when the car is put somewhere else (a revive after a fall).
    void SnapToPlayer();
    bool Held() const { return _held; }
    // Where the trailing rule has put the object, without the kick and the shake.
    const glm::vec3& TrailPosition() const { return _trail; }

    void Start() override;
    void LateUpdate() override;

private:
    glm::vec3 _trail{0.0f};
    glm::vec3 _kick{0.0f};
    float _kickLeft = 0.0f;
    float _shakeAmplitude = 0.0f;
    float _shakeSeconds = 0.0f;
    float _shakeLeft = 0.0f;
    bool _held = false;
};
