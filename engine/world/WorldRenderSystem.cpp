/*
 * Turns a scene's registered components into the frame's world draw list. PostLateUpdate runs the
 * camera brains first, so the camera is already framed when Draw reads it. BuildWorld then copies
 * camera, light and fog, gathers mesh and particle draws into a scratch list, and writes them to
 * the frame in batch order. It reads the per-scene lists in WorldSceneData, so a component takes
 * part only while it is registered there.
 */
#include "engine/world/WorldRenderSystem.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "engine/world/CameraBrain.h"
#include "engine/world/Light.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/ParticleSystem3D.h"
#include "engine/world/WorldSceneData.h"

namespace engine {
namespace {

// Opaque before transparent, then by mesh, then by texture: runs the renderer can instance.
uint64_t batchKey(const MeshDraw& draw) {
    // Bit 63 holds transparency, the bits from 32 up the mesh and the low bits the texture. The
    // mask keeps a large mesh id out of bit 63. Opaque mesh 5 with texture 9 gives (5 << 32) | 9,
    // which sorts before any transparent draw.
    return (static_cast<uint64_t>(draw.material.transparent) << 63) |
           (static_cast<uint64_t>(draw.mesh & 0x7fffffffu) << 32) | draw.material.texture;
}

glm::mat4 mainViewProjection() {
    const Camera* camera = Camera::main();
    if (!camera) return glm::mat4(1.0f);
    return camera->ViewProjection(static_cast<float>(Screen::width()) /
                                  static_cast<float>(Screen::height()));
}

struct SortScratch {
    std::vector<MeshDraw> unsorted;
    std::vector<std::pair<uint64_t, uint32_t>> keys;
};

}  // namespace

void WorldRenderSystem::PostLateUpdate(Scene& scene) {
    WorldSceneData& world = scene.Extension<WorldSceneData>();
    auto brains = world.brains;  // a brain's update may enable or disable components
    for (auto& ref : brains)
        if (CameraBrain* brain = ref.get()) brain->ManualUpdate(Time::deltaTime());
    // Canvas receives the function rather than a matrix, so the projection is worked out from the
    // main camera and screen size at the time of the call. With no camera, null removes the one
    // installed earlier.
    if (Camera::main())
        Canvas::SetWorldViewProjection(mainViewProjection);
    else
        Canvas::SetWorldViewProjection(nullptr);
}

void WorldRenderSystem::Draw(Scene& scene, FrameDrawData& frame) { BuildWorld(scene, frame); }

void WorldRenderSystem::BuildWorld(Scene& scene, FrameDrawData& frame) {
    WorldDrawList& list = frame.world;
    list.Clear();
    const Camera* camera = Camera::main();
    // The list is already cleared here, so a scene that does not own the main camera yields no
    // world, and the frame's clear colour and background stay untouched.
    if (!camera || camera->gameObject()->scene() != &scene) return;
    WorldSceneData& world = scene.Extension<WorldSceneData>();

    frame.clearColor = camera->backgroundColor;
    frame.background = camera->backgroundTexture;
    list.enabled = true;
    list.camera = camera->View();

    SceneLighting& lighting = list.lighting;
    for (auto& ref : world.lights)
        if (const Light* light = ref.get()) {
            // Only the first live light in enable order counts; the break ignores the rest. With
            // no light, the lighting keeps the values it had after Clear().
            lighting.lightDirection = light->direction();
            lighting.lightColor = light->color * light->intensity;
            lighting.ambientColor = light->ambientColor;
            break;
        }
    const RenderSettings& settings = world.renderSettings;
    lighting.fog = settings.fog;
    lighting.fogColor = settings.fogColor;
    lighting.fogStart = settings.fogStartDistance;
    lighting.fogEnd = settings.fogEndDistance;

    // Static so that the buffers keep their capacity between frames. Every call shares them, so
    // two calls must not overlap.
    static SortScratch scratch;
    std::vector<MeshDraw>& draws = scratch.unsorted;
    draws.clear();
    draws.reserve(world.renderers.size());
    for (auto& ref : world.renderers) {
        const MeshRenderer* renderer = ref.get();
        // Mesh id 0 means there is nothing to draw.
        if (!renderer || renderer->mesh() == 0) continue;
        draws.push_back({renderer->mesh(), renderer->gameObject()->localToWorld(),
                         *renderer->sharedMaterial()});
    }
    for (auto& ref : world.particleSystems)
        if (const ParticleSystem3D* particles = ref.get())
            particles->AppendDraws(draws, list.camera.rotation);

    // Sorting keys rather than whole draws keeps the shuffle cheap; the index in the key keeps
    // ties in submission order (the renderer orders transparent draws by depth itself).
    auto& keys = scratch.keys;
    keys.clear();
    keys.reserve(draws.size());
    // Pairs compare by key first, then by index: keys 7, 3, 7 at indices 0, 1, 2 come out in the
    // order 1, 0, 2.
    for (uint32_t i = 0; i < draws.size(); ++i) keys.emplace_back(batchKey(draws[i]), i);
    std::sort(keys.begin(), keys.end());
    list.draws.reserve(draws.size());
    for (const auto& key : keys) list.draws.push_back(draws[key.second]);
}

glm::vec3 WorldRenderSystem::WorldToScreen(const glm::vec3& world) {
    const Camera* camera = Camera::main();
    return camera ? camera->WorldToScreenPoint(world) : glm::vec3(0.0f, 0.0f, -1.0f);
}

}  // namespace engine
