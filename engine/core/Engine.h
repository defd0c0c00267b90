#pragma once
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

struct FrameDrawData;

// The frame function. One Tick is one fixed logic step:
//   1. time advances by the step (scaled by the time scale)
//   2. systems' EarlyUpdate (pointer and key input, UI events)
//   3. FixedUpdate, then systems' FixedStep (physics; contacts delivered after the step);
//      skipped while the time scale is 0
//   4. pending Starts, then Update
//   5. waiting routines, then timed calls (Invoke)
//   6. LateUpdate
//   7. systems' PostLateUpdate (animators, tweens, particles, UI layout)
//   8. deferred destruction
//   9. pending scene loads
// Draw builds one frame's draw data from the active scene; the window loop renders it.
class Engine {
public:
    // Systems run in the order added.
    static void AddSystem(std::shared_ptr<EngineSystem> system);
    static void RemoveAllSystems();
    // The systems in the order they run.
    static const std::vector<std::shared_ptr<EngineSystem>>& Systems();
    static void Tick();
    static void Draw(FrameDrawData& frame);
    // Runs `ticks` ticks (tests and headless runs).
    static void Step(int ticks);
};

}  // namespace engine
