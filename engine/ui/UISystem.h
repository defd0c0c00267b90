#pragma once
#include "engine/core/EngineSystem.h"

namespace engine {

// The UI's places in the frame loop:
//   early update  Input::BeginTick (queued pointer and key events), layout, pointer events;
//   fixed step    2D trigger overlaps (Trigger2DSystem);
//   post late     layout again, so that what the tick changed is placed before drawing;
//   draw          the canvases into the frame's UI list (UIDrawer).
class UISystem : public EngineSystem {
public:
    void OnSceneActivated(Scene& scene) override;
    void OnSceneUnloading(Scene& scene) override;
    void EarlyUpdate(Scene& scene) override;
    void FixedStep(Scene& scene, float dt) override;
    void PostLateUpdate(Scene& scene) override;
    void Draw(Scene& scene, FrameDrawData& frame) override;
};

// Adds the UI system to the frame loop unless it is there already.
void InstallUISystems();

}  // namespace engine
