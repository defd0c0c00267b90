/*
 * Assembles a small road scene from generated meshes and flat colours, and returns pointers to its
 * main objects. Build sets the fog, then creates the camera, light, ground, road, car, coin and
 * smoke; each piece with a mesh goes through part. Fog, camera background and the lower sky share
 * kHorizon, so distant ground and sky meet in one tone. Heights are measured from the road's top
 * surface at y = 0.
 */
#include "examples/world_scene/WorldTestScene.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/world/Camera.h"
#include "engine/world/CameraBrain.h"
#include "engine/world/Light.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/ParticleSystem3D.h"
#include "engine/world/Spinner.h"
#include "engine/world/WorldSceneData.h"

namespace engine {
namespace {

constexpr glm::vec3 kSkyTop{0.36f, 0.62f, 0.93f};
constexpr glm::vec3 kHorizon{0.82f, 0.9f, 0.97f};

Material colored(const glm::vec3& rgb) {
    Material m;
    m.color = glm::vec4(rgb, 1.0f);
    return m;
}

// The position is relative to the parent. The object is returned so that callers can still turn it
// or adjust its material.
GameObject* part(const std::string& name, GameObject* parent, MeshId mesh, const Material& material,
                 const glm::vec3& position) {
    GameObject* object = GameObject::Create(name, parent);
    object->SetLocalPosition(position);
    object->AddComponent<MeshRenderer>(mesh, material);
    return object;
}

// Sky blue at the top fading to the pale horizon colour (the fog colour) at the bottom.
TextureId skyGradient() {
    Bitmap image;
    image.width = 36;
    image.height = 64;
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y) {
        // Pale from about a quarter of the way down, where the horizon lies for a camera that
        // looks slightly down at the road.
        const float t = std::min(1.0f, static_cast<float>(y) / (0.24f * image.height));
        // t * sqrt(t) is t to the power 1.5, which keeps the top blue for longer: row 8 has t =
        // 0.52 but mixes in only 0.38 of the horizon. From row 16 on t is clamped to 1, so the
        // rest is plain kHorizon.
        const glm::vec3 c = glm::mix(kSkyTop, kHorizon, t * std::sqrt(t));
        for (int x = 0; x < image.width; ++x) {
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            p[0] = static_cast<uint8_t>(c.r * 255.0f);
            p[1] = static_cast<uint8_t>(c.g * 255.0f);
            p[2] = static_cast<uint8_t>(c.b * 255.0f);
            p[3] = 255;
        }
    }
    return Renderer::Get().CreateTexture(image);
}

}  // namespace

// Each call creates a new set of objects, meshes and a sky texture, so a second call in the same
// scene doubles everything.
WorldTestScene::Objects WorldTestScene::Build() {
    Renderer& renderer = Renderer::Get();
    Objects o;

    RenderSettings& settings = RenderSettings::Current();
    settings.fog = true;
    settings.fogColor = kHorizon;
    settings.fogStartDistance = 25.0f;
    settings.fogEndDistance = 110.0f;

    o.camera = GameObject::Create("Main Camera");
    o.camera->SetTag(Camera::kMainCameraTag);
    o.camera->SetPosition({-1.6f, 4.2f, 2.0f});
    o.camera->LookAt({0.0f, 0.8f, 13.0f});
    Camera* camera = o.camera->AddComponent<Camera>();
    camera->fieldOfView = 55.0f;
    // Well past fogEndDistance, so the clip plane does not cut into ground that is still clear of
    // the fog.
    camera->farClipPlane = 400.0f;
    camera->backgroundColor = glm::vec4(kHorizon, 1.0f);
    camera->backgroundTexture = skyGradient();
    o.camera->AddComponent<CameraBrain>();

    o.light = GameObject::Create("Directional Light");
    o.light->LookAt({-0.5f, -1.0f, 0.3f});  // from up, right and behind: tops and right sides lit
    o.light->AddComponent<Light>();

    // Lies 0.02 below the road's top so that the two surfaces do not share a plane and flicker.
    o.ground = part("Ground", nullptr, renderer.CreateMesh(MeshBuilder::Plane({400.0f, 400.0f})),
                    colored({0.42f, 0.72f, 0.36f}), {0.0f, -0.02f, 150.0f});

    o.road = part("Road", nullptr, renderer.CreateMesh(MeshBuilder::Box({8.0f, 0.2f, 300.0f})),
                  colored({0.36f, 0.37f, 0.42f}), {0.0f, -0.1f, 145.0f});
    const MeshId dashMesh = renderer.CreateMesh(MeshBuilder::Box({0.25f, 0.02f, 2.0f}));
    const Material dashMaterial = colored({0.95f, 0.95f, 0.9f});
    // Positions are local to the road, whose centre is at z = 145: dash 0 lands at world z = 0 and
    // dash 49 at 294, its far end level with the road's end at 295. At y = 0.11 a dash 0.02 high
    // rests on the road's top, 0.1 above its centre.
    for (int i = 0; i < 50; ++i)
        part("Dash", o.road, dashMesh, dashMaterial, {0.0f, 0.11f, -145.0f + 6.0f * i});

    o.car = GameObject::Create("Car");
    o.car->SetPosition({0.0f, 0.0f, 10.0f});
    part("Body", o.car, renderer.CreateMesh(MeshBuilder::RoundedBox({1.8f, 0.6f, 3.6f}, 0.15f)),
         colored({0.9f, 0.2f, 0.18f}), {0.0f, 0.6f, 0.0f});
    part("Cabin", o.car, renderer.CreateMesh(MeshBuilder::RoundedBox({1.4f, 0.5f, 1.8f}, 0.12f)),
         colored({0.95f, 0.92f, 0.88f}), {0.0f, 1.15f, -0.3f});
    const MeshId wheelMesh = renderer.CreateMesh(MeshBuilder::Cylinder(0.35f, 0.3f, 16));
    const Material tyre = colored({0.12f, 0.12f, 0.14f});
    // A quarter turn about z lays the cylinder's upright axis along x, the axle direction. The
    // wheel centres at y = 0.35 equal the radius, so the tyres just touch the road.
    const glm::quat sideways = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    for (float x : {-0.95f, 0.95f})
        for (float z : {-1.2f, 1.2f})
            part("Wheel", o.car, wheelMesh, tyre, {x, 0.35f, z})->SetLocalRotation(sideways);

    o.coin = GameObject::Create("Coin");
    o.coin->SetPosition({2.4f, 1.2f, 17.0f});
    // The upright turn belongs to this child, leaving the parent's own rotation free for the
    // Spinner.
    GameObject* face =
        part("Face", o.coin, renderer.CreateMesh(MeshBuilder::Cylinder(0.6f, 0.15f, 24)),
             colored({1.0f, 0.8f, 0.15f}), glm::vec3(0.0f));
    face->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));  // on its rim
    face->GetComponent<MeshRenderer>()->material().emissive = glm::vec3(0.25f, 0.18f, 0.0f);
    o.coin->AddComponent<Spinner>()->degreesPerSecond = 120.0f;

    o.smoke = GameObject::Create("Smoke", o.car);
    // Just behind the body, whose rear is at z = -1.8; as a child of the car, the emitter moves
    // with it.
    o.smoke->SetLocalPosition({0.0f, 0.3f, -2.0f});
    o.smoke->AddComponent<ParticleSystem3D>(ParticleSystem3D::Preset::Smoke);
    return o;
}

}  // namespace engine
