/*
 * Computes the pose of one camera shot. UpdateState takes a wanted position and rotation from the
 * follow and look-at targets, or from the component's own object, and eases state_ towards them.
 * It then writes back to the object only the parts that a target drives. OnEnable and OnDisable
 * keep the shot in its scene's list.
 */
#include "engine/world/VirtualCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/world/WorldSceneData.h"

namespace engine {
namespace {

// The rotation whose forward (+z) points along `direction`, keeping `up` upwards.
glm::quat lookRotation(const glm::vec3& direction, const glm::vec3& up) {
    const glm::vec3 forward = glm::normalize(direction);
    // An up parallel to forward gives no sideways axis, so looking straight down, (0, -1, 0),
    // takes +z as up.
    const glm::vec3 safeUp =
        glm::length(glm::cross(forward, up)) < 1e-4f ? glm::vec3(0.0f, 0.0f, 1.0f) : up;
    // glm's look rotation points local -z along its argument; our forward is +z.
    return glm::quatLookAt(-forward, safeUp);
}

// The share of the remaining way covered in dt with a damping time constant (1: all of it).
float dampFactor(float dt, float damping) {
    if (damping <= 0.0f) return 1.0f;
    // The easing is independent of frame rate for a still target: with damping 0.5, one step of
    // 0.2 s covers 1 - e^-0.4, about 33%, as do two steps of 0.1 s.
    return 1.0f - std::exp(-dt / damping);
}

uint64_t g_enableCounter = 0;

}  // namespace

CameraPose CameraPose::Lerp(const CameraPose& from, const CameraPose& to, float t) {
    CameraPose out;
    out.position = glm::mix(from.position, to.position, t);
    out.rotation = glm::normalize(glm::slerp(from.rotation, to.rotation, t));
    out.fieldOfView = from.fieldOfView + (to.fieldOfView - from.fieldOfView) * t;
    return out;
}

void VirtualCamera::UpdateState(float dt, bool snap) {
    GameObject* self = gameObject();
    glm::vec3 wantedPosition = self->position();
    if (GameObject* target = follow.get()) {
        const glm::vec3 offset =
            followOffsetInTargetSpace ? target->rotation() * followOffset : followOffset;
        wantedPosition = target->position() + offset;
    }
    state_.position = snap ? wantedPosition
                           : glm::mix(state_.position, wantedPosition,
                                      dampFactor(dt, follow ? followDamping : 0.0f));

    glm::quat wantedRotation = self->rotation();
    if (GameObject* target = lookAt.get()) {
        // Aims from the position just computed, damping included, so the position step must come
        // first.
        const glm::vec3 toTarget = target->position() + lookAtOffset - state_.position;
        if (glm::length(toTarget) > 1e-5f) wantedRotation = lookRotation(toTarget, {0, 1, 0});
    }
    state_.rotation =
        snap ? wantedRotation
             : glm::normalize(glm::slerp(state_.rotation, wantedRotation,
                                         dampFactor(dt, lookAt ? lookAtDamping : 0.0f)));
    state_.fieldOfView = fieldOfView;

    // Without a target that part stays under the control of whatever moves the object.
    if (follow) self->SetPosition(state_.position);
    if (lookAt) self->SetRotation(state_.rotation);
}

void VirtualCamera::OnEnable() {
    enableOrder_ = ++g_enableCounter;
    if (auto* world = WorldSceneData::For(gameObject()))
        WorldSceneData::Add(world->virtualCameras, this);
}

void VirtualCamera::OnDisable() {
    if (auto* world = WorldSceneData::For(gameObject()))
        WorldSceneData::Remove(world->virtualCameras, this);
}

}  // namespace engine
