/*
 * Each tick picks a winner among the scene's virtual cameras, updates its state, mixes it with the
 * outgoing shot during a blend and writes the result to this object's transform and Camera. What
 * was written last tick serves as the start of the next blend, so the pose is read back before the
 * new one is applied.
 */
#include "engine/world/CameraBrain.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldSceneData.h"

namespace engine {

// Smoothstep: t = 0.25 gives 0.0625 * 2.5 = 0.156, and the clamp holds the ends at 0 and 1.
float CameraBrain::EaseInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

void CameraBrain::ManualUpdate(float dt) {
    WorldSceneData* world = WorldSceneData::For(gameObject());
    if (!world) return;
    VirtualCamera* best = nullptr;
    for (auto& ref : world->virtualCameras) {
        VirtualCamera* candidate = ref.get();
        if (!candidate) continue;
        // On equal priority the higher enableOrder() wins, so the choice does not depend on list
        // order.
        if (!best || candidate->priority > best->priority ||
            (candidate->priority == best->priority &&
             candidate->enableOrder() > best->enableOrder()))
            best = candidate;
    }
    if (!best) {
        live_.reset();
        from_.reset();
        blending_ = false;
        // Clearing this makes the next shot a cut, even if another camera was shown earlier.
        showing_ = false;
        return;
    }

    if (best != live_.get()) {
        // A change in mid-blend has no single outgoing camera, so the new blend starts from the
        // frozen snapshot alone.
        VirtualCamera* previous = blending_ ? nullptr : live_.get();
        fromSnapshot_ = currentPose();
        from_ = previous;
        // A negative blendInTime selects the default; zero is a cut.
        blendTime_ = best->blendInTime >= 0.0f ? best->blendInTime : defaultBlendTime;
        blendElapsed_ = 0.0f;
        blending_ = showing_ && blendTime_ > 0.0f;
        live_ = best;
        best->UpdateState(dt, true);
    } else {
        best->UpdateState(dt, false);
    }

    CameraPose pose = best->State();
    if (blending_) {
        blendElapsed_ += dt;
        // A blend of whole steps ends on its last step despite rounding in the sum.
        const float t = blendElapsed_ >= blendTime_ - 1e-4f ? 1.0f : blendElapsed_ / blendTime_;
        CameraPose from = fromSnapshot_;
        // The outgoing camera keeps moving during the blend; once it is disabled or gone, the
        // blend falls back to the snapshot.
        if (VirtualCamera* previous = from_.get(); previous && previous->isActiveAndEnabled()) {
            previous->UpdateState(dt, false);
            from = previous->State();
        }
        pose = CameraPose::Lerp(from, pose, EaseInOut(t));
        if (t >= 1.0f) {
            blending_ = false;
            from_.reset();
        }
    }
    apply(pose);
    showing_ = true;
}

CameraPose CameraBrain::currentPose() const {
    CameraPose pose;
    pose.position = gameObject()->position();
    pose.rotation = gameObject()->rotation();
    if (const Camera* camera = gameObject()->GetComponent<Camera>())
        pose.fieldOfView = camera->fieldOfView;
    return pose;
}

void CameraBrain::apply(const CameraPose& pose) {
    gameObject()->SetPosition(pose.position);
    gameObject()->SetRotation(pose.rotation);
    if (Camera* camera = gameObject()->GetComponent<Camera>())
        camera->fieldOfView = pose.fieldOfView;
}

void CameraBrain::OnEnable() {
    if (auto* world = WorldSceneData::For(gameObject())) WorldSceneData::Add(world->brains, this);
}

void CameraBrain::OnDisable() {
    if (auto* world = WorldSceneData::For(gameObject()))
        WorldSceneData::Remove(world->brains, this);
}

}  // namespace engine
