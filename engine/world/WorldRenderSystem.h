#pragma once
#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// Draws the 3D world of the active scene. After every LateUpdate it lets the camera brains frame
// their shots and installs the main camera's view-projection for world-space UI canvases; when
// drawing it fills the frame's clear colour, background picture and world list from the main
// camera, the scene's light and fog, every enabled mesh renderer on an active object and every
// particle system. Opaque draws come grouped by mesh and texture, transparent ones after them.
// Without a main camera the frame has no world.
class WorldRenderSystem : public EngineSystem {
public:
    void PostLateUpdate(Scene& scene) override;
    void Draw(Scene& scene, FrameDrawData& frame) override;

    // The world part of Draw, for tests and tools.
    static void BuildWorld(Scene& scene, FrameDrawData& frame);
    // Window pixels (origin top-left; z: distance in front of the camera) of a world point as the
    // main camera of the active scene sees it; z is negative when there is no main camera.
    static glm::vec3 WorldToScreen(const glm::vec3& world);
};

}  // namespace engine
