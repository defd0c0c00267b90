#include "lot/CarDisplayModel.h"

#include <filesystem>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <map>

#include "engine/core/AppPaths.h"
#include "engine/core/GameObject.h"
#include "engine/render/GltfModel.h"
#include "engine/render/MeshBuilder.h"
#include "lot/CarRotate.h"

namespace {

// Both the existence check and the load use this path, so they cannot disagree about the file: car
// 3 gives Car/Car3D/car3.gltf under the assets folder.
std::filesystem::path ModelFile(int carId) {
    return engine::AppPaths::AssetsDir() / (CarDisplayModel::ResourcePath(carId) + ".gltf");
}

// Every node's parts in the model's space, in their base colours.
engine::MeshData Flatten(const engine::GltfModel& model) {
    engine::MeshData out;
    std::function<void(int, const glm::mat4&)> walk = [&](int index, const glm::mat4& parent) {
        const auto& node = model.nodes[static_cast<size_t>(index)];
        // Scale applies first, then rotation, then translation, and the parent's transform last: a
        // node at x = 1 under a parent scaled by 2 ends up at x = 2.
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), node.position) *
                                glm::mat4_cast(node.rotation) *
                                glm::scale(glm::mat4(1.0f), node.scale);
        const glm::mat4 world = parent * local;
        for (const auto& part : node.parts)
            engine::MeshBuilder::Append(out, part.mesh, world, part.baseColor);
        for (int child : node.children) walk(child, world);
    };
    for (int root : model.roots) walk(root, glm::mat4(1.0f));
    return out;
}

// A body colour per car, cycling through the lot's palette.
glm::vec4 BodyColour(int carId) {
    static const glm::vec4 palette[] = {
        {0.90f, 0.22f, 0.20f, 1.0f}, {0.55f, 0.30f, 0.85f, 1.0f}, {0.45f, 0.80f, 0.25f, 1.0f},
        {0.12f, 0.62f, 0.32f, 1.0f}, {0.92f, 0.35f, 0.62f, 1.0f}, {0.18f, 0.45f, 0.90f, 1.0f},
        {0.20f, 0.22f, 0.28f, 1.0f}, {0.70f, 0.72f, 0.76f, 1.0f}, {0.98f, 0.55f, 0.12f, 1.0f},
        {0.10f, 0.78f, 0.80f, 1.0f}, {0.98f, 0.80f, 0.15f, 1.0f}};
    const int n = static_cast<int>(sizeof palette / sizeof palette[0]);
    // The second modulo keeps negative ids inside the 11 entries: -1 gives -1 + 11 = 10, the last
    // colour, while 12 wraps to 1.
    return palette[((carId % n) + n) % n];
}

// Body, cabin with darker glass and four wheels; about 4 m long, nose towards -z.
engine::MeshData StandIn(int carId) {
    using engine::MeshBuilder;
    engine::MeshData out;
    const glm::vec4 body = BodyColour(carId);
    const glm::vec4 glass{0.16f, 0.20f, 0.28f, 1.0f};
    const glm::vec4 tyre{0.10f, 0.10f, 0.11f, 1.0f};
    MeshBuilder::Append(out, MeshBuilder::RoundedBox({1.8f, 0.6f, 4.0f}, 0.2f, 2),
                        glm::translate(glm::mat4(1.0f), {0.0f, 0.55f, 0.0f}), body);
    // The parts overlap slightly to leave no gaps: the body ends at y = 0.85, the glass runs from
    // 0.825 to 1.375 and the roof starts at 1.34.
    MeshBuilder::Append(out, MeshBuilder::RoundedBox({1.5f, 0.55f, 2.0f}, 0.18f, 2),
                        glm::translate(glm::mat4(1.0f), {0.0f, 1.1f, 0.25f}), glass);
    MeshBuilder::Append(out, MeshBuilder::RoundedBox({1.56f, 0.12f, 1.7f}, 0.05f, 1),
                        glm::translate(glm::mat4(1.0f), {0.0f, 1.4f, 0.25f}), body);
    const glm::mat4 sideways =
        glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1));
    // Each wheel is turned before it is moved. In the other order the turn would swing the offset
    // too, taking (0.85, 0.38) to (-0.38, 0.85) in x and y.
    for (float x : {-0.85f, 0.85f})
        for (float z : {-1.3f, 1.3f})
            MeshBuilder::Append(out, MeshBuilder::Cylinder(0.38f, 0.3f, 12),
                                glm::translate(glm::mat4(1.0f), {x, 0.38f, z}) * sideways, tyre);
    return out;
}

}  // namespace

std::string CarDisplayModel::ResourcePath(int carId) {
    return "Car/Car3D/car" + std::to_string(carId);
}

bool CarDisplayModel::HasModelFile(int carId) {
    std::error_code ec;
    return std::filesystem::is_regular_file(ModelFile(carId), ec);
}

std::shared_ptr<const engine::MeshData> CarDisplayModel::LoadMesh(int carId) {
    // Keyed by the file too, so a test or a tool that points the assets elsewhere reads afresh.
    static std::map<std::string, std::shared_ptr<const engine::MeshData>> cache;
    const bool hasFile = HasModelFile(carId);
    const std::string key =
        hasFile ? ModelFile(carId).string() : "stand-in:" + std::to_string(carId);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    std::shared_ptr<engine::MeshData> mesh;
    if (hasFile) {
        engine::GltfModel model = engine::LoadGltfMeshes(ModelFile(carId).string());
        if (!model.Empty()) mesh = std::make_shared<engine::MeshData>(Flatten(model));
    }
    if (!mesh || mesh->vertices.empty()) mesh = std::make_shared<engine::MeshData>(StandIn(carId));
    cache[key] = mesh;
    return mesh;
}

engine::GameObject* CarDisplayModel::Create(engine::GameObject* root, int carId) {
    if (!root) return nullptr;
    engine::GameObject* model = engine::GameObject::Create("car" + std::to_string(carId), root);
    model->SetLocalPosition(glm::vec3(0.0f));
    model->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    model->SetLocalScale(glm::vec3(100.0f));
    auto* display = model->AddComponent<CarDisplayModel>();
    display->carId = carId;
    display->mesh = LoadMesh(carId);
    model->AddComponent<CarRotate>();
    return model;
}
