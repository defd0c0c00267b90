#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/world/VirtualCamera.h"

namespace engine {

class Camera;

// Puts the main camera where the live virtual camera of the scene wants it: the one with the
// highest priority. When another one goes live, the picture blends from what it showed to the
// new shot over the blend time with an ease-in-out curve (a blend cut short by another change
// starts again from the picture of that moment). The first shot is a cut. While no virtual
// camera is enabled the brain leaves the camera alone, so code may move it.
//
// The world render system updates brains once per tick after every LateUpdate, so follow
// targets have moved before the shot is framed.
class CameraBrain : public Component {
    SKID_COMPONENT(CameraBrain)
public:
    float defaultBlendTime = 2.0f;

    VirtualCamera* liveCamera() const { return live_.get(); }
    bool isBlending() const { return blending_; }

    // Frames the shot for this tick; dt in seconds of scaled game time.
    void ManualUpdate(float dt);

    // 0 at 0, 1 at 1, slow at both ends, 0.5 halfway.
    static float EaseInOut(float t);

    void OnEnable() override;
    void OnDisable() override;

private:
    CameraPose currentPose() const;
    void apply(const CameraPose& pose);

    Ref<VirtualCamera> live_;
    Ref<VirtualCamera> from_;  // the previous shot while it stays enabled, else the snapshot
    CameraPose fromSnapshot_;
    bool showing_ = false;  // a virtual camera framed the last tick
    bool blending_ = false;
    float blendTime_ = 0.0f;
    float blendElapsed_ = 0.0f;
};

}  // namespace engine
