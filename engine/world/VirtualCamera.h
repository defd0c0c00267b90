#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// Where a camera stands, where it looks and how wide it sees.
struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;

    // Position and field of view blend linearly, the rotation along the shorter arc.
    static CameraPose Lerp(const CameraPose& from, const CameraPose& to, float t);
};

// A camera shot that the main camera's CameraBrain shows while it has the highest priority of
// the enabled virtual cameras on active objects (ties: the one enabled last). Without a follow
// target it stands where its own object is, so an animation or code can move the shot; with one
// it keeps `followOffset` from the target (in world axes, or in the target's own axes); with a
// look-at target it turns to face the target plus `lookAtOffset`, otherwise it keeps its own
// object's rotation. Damping is the time in seconds to close about two thirds of the way to
// the wanted pose (0: rigid). It moves its own object to the pose it computes.
class VirtualCamera : public Component {
    SKID_COMPONENT(VirtualCamera)
public:
    int priority = 10;
    float fieldOfView = 60.0f;
    // Seconds of the blend when this camera goes live after another; negative: the brain's.
    float blendInTime = -1.0f;

    Ref<GameObject> follow;
    glm::vec3 followOffset{0.0f, 6.0f, -10.0f};
    bool followOffsetInTargetSpace = false;
    float followDamping = 0.0f;

    Ref<GameObject> lookAt;
    glm::vec3 lookAtOffset{0.0f};
    float lookAtDamping = 0.0f;

    // The pose computed by the last UpdateState.
    const CameraPose& State() const { return state_; }
    // Moves the pose towards its targets over `dt` seconds; `snap` jumps there (going live).
    void UpdateState(float dt, bool snap);
    // Grows each time a virtual camera is enabled: the later one wins a tie of priorities.
    uint64_t enableOrder() const { return enableOrder_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    CameraPose state_;
    uint64_t enableOrder_ = 0;
};

}  // namespace engine
