/*
 * Turns a JSON template into a tree of nodes, then builds game objects from that tree as often as
 * asked. Parse walks the document through ParseNode, which merges a node's mesh parts into one
 * mesh; malformed fields throw ParseError. Build hands the tree to BuildNode, which creates the
 * objects and uploads a node's mesh when the current renderer has none for it. Upload state lives
 * in the nodes, so later builds reuse the meshes until ReleaseMeshes gives them back.
 */
#include "race/content/TemplateRecipe.h"

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/world/MeshRenderer.h"
#include "race/content/ContentBehaviours.h"
#include "race/content/RoadMaterials.h"
#include "race/content/SharedPieceMeshes.h"

namespace {

struct ParseError {
    std::string what;
};

// Only a missing key gives the fallback; a null or a list of another length throws.
glm::vec3 Vec3(const nlohmann::json& j, const char* key, glm::vec3 fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        !(*it)[2].is_number())
        throw ParseError{std::string("\"") + key + "\" is not three numbers"};
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

float Number(const nlohmann::json& j, const char* key, float fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number()) throw ParseError{std::string("\"") + key + "\" is not a number"};
    return it->get<float>();
}

glm::vec4 Color(const nlohmann::json& j) {
    auto it = j.find("color");
    if (it == j.end()) return glm::vec4(1.0f);
    std::string hex = it->is_string() ? it->get<std::string>() : "";
    if (hex.size() != 7 || hex[0] != '#' ||
        hex.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        throw ParseError{"\"color\" is not #RRGGBB"};
    // The checks above leave exactly six hex digits, so stoul cannot throw. "#FF8000" gives red
    // 1.0, green 128/255 (about 0.5) and blue 0.
    unsigned v = std::stoul(hex.substr(1), nullptr, 16);
    return {((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f, 1.0f};
}

// A road top made of squares about as long as the road is wide, each with the full texture, so
// the surface repeats along the road instead of stretching.
engine::MeshData RoadTiles(const glm::vec3& size) {
    engine::MeshData m;
    bool alongZ = size.z >= size.x;
    float across = alongZ ? size.x : size.z;
    float along = alongZ ? size.z : size.x;
    // Counting the width as at least 1 avoids a division by zero. A road 6 wide and 20 long gives
    // 3.33, so 3 tiles, each 6.67 long.
    int n = std::max(1, static_cast<int>(std::round(along / std::max(across, 1.0f))));
    for (int i = 0; i < n; ++i) {
        float a0 = -along / 2 + along * i / n, a1 = -along / 2 + along * (i + 1) / n;
        auto P = [&](float c, float a) {
            return alongZ ? glm::vec3(c, 0.02f, a) : glm::vec3(a, 0.02f, c);
        };
        uint32_t base = static_cast<uint32_t>(m.vertices.size());
        glm::vec3 corners[4] = {P(-across / 2, a0), P(across / 2, a0), P(across / 2, a1),
                                P(-across / 2, a1)};
        glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k)
            m.vertices.push_back({corners[k], {0, 1, 0}, uvs[k], glm::vec4(1.0f)});
        // Both windings would do for a flat top; pick the one facing +y.
        glm::vec3 nrm = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
        // Swapping the axes in P mirrors the corners. On a road along z the normal's y is minus
        // width times tile length, so the triangles are reversed; along x it is positive and the
        // corner order stays.
        if (nrm.y > 0)
            m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        else
            m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    return m;
}

engine::MeshData Part(const nlohmann::json& p) {
    if (!p.is_object()) throw ParseError{"a mesh part is not an object"};
    std::string shape = p.value("shape", "");
    glm::vec3 size = Vec3(p, "size", glm::vec3(1.0f));
    float radius = Number(p, "radius", 0.5f), height = Number(p, "height", 1.0f);
    if (shape == "box") return engine::MeshBuilder::Box(size);
    // The corner radius is a fifth of the shortest side: 0.2 for a 2 x 1 x 4 box.
    if (shape == "roundedBox")
        return engine::MeshBuilder::RoundedBox(size, std::min({size.x, size.y, size.z}) * 0.2f, 2);
    if (shape == "cylinder") return engine::MeshBuilder::Cylinder(radius, height, 16);
    if (shape == "sphere") return engine::MeshBuilder::Sphere(radius, 12, 6);
    if (shape == "octahedron") return engine::MeshBuilder::Octahedron(radius, height);
    if (shape == "wedge") return engine::MeshBuilder::Wedge(size);
    if (shape == "roadTiles") return RoadTiles(size);
    throw ParseError{"unknown mesh shape \"" + shape + "\""};
}

void ParseNode(const nlohmann::json& j, TemplateRecipe::Node& n) {
    if (!j.is_object()) throw ParseError{"a node is not an object"};
    auto name = j.find("name");
    if (name == j.end() || !name->is_string() || name->get<std::string>().empty())
        throw ParseError{"a node has no name"};
    n.name = name->get<std::string>();
    try {
        if (j.contains("tag")) n.tag = j.at("tag").get<std::string>();
        n.layer = j.value("layer", 0);
        n.active = j.value("active", true);
        n.roadSurface = j.value("roadSurface", false);
    } catch (const nlohmann::json::exception&) {
        throw ParseError{"node \"" + n.name + "\" has a field of the wrong type"};
    }
    if (n.layer < 0 || n.layer > 31) throw ParseError{"node \"" + n.name + "\" has a bad layer"};
    n.position = Vec3(j, "position", glm::vec3(0.0f));
    n.rotationY = Number(j, "rotationY", 0.0f);
    if (auto mesh = j.find("mesh"); mesh != j.end()) {
        if (!mesh->is_array()) throw ParseError{"\"mesh\" of \"" + n.name + "\" is not a list"};
        for (const auto& p : *mesh) {
            glm::vec3 euler = glm::radians(Vec3(p, "euler", glm::vec3(0.0f)));
            // The part is turned about its own origin first (z, then x, then y) and moved
            // afterwards, so the offset is in node axes and unaffected by the part's rotation.
            glm::mat4 t = glm::translate(glm::mat4(1.0f), Vec3(p, "offset", glm::vec3(0.0f))) *
                          glm::eulerAngleYXZ(euler.y, euler.x, euler.z);
            engine::MeshBuilder::Append(n.mesh, Part(p), t, Color(p));
        }
        n.hasMesh = !n.mesh.vertices.empty();
    }
    if (auto cs = j.find("colliders"); cs != j.end()) {
        if (!cs->is_array()) throw ParseError{"\"colliders\" of \"" + n.name + "\" is not a list"};
        for (const auto& c : *cs) {
            if (!c.is_object())
                throw ParseError{"a collider of \"" + n.name + "\" is not an object"};
            n.colliders.push_back({Vec3(c, "size", glm::vec3(1.0f)),
                                   Vec3(c, "center", glm::vec3(0.0f)), c.value("trigger", false)});
        }
    }
    if (auto bs = j.find("behaviours"); bs != j.end()) {
        if (!bs->is_array()) throw ParseError{"\"behaviours\" of \"" + n.name + "\" is not a list"};
        for (const auto& b : *bs)
            if (!b.is_object() || !b.contains("type") || !b.at("type").is_string())
                throw ParseError{"a behaviour of \"" + n.name + "\" has no type"};
        // Entries are kept whole because BuildNode passes each one to its attacher as params. The
        // loop above has checked "type", which BuildNode reads without checking again.
        n.behaviours = *bs;
    }
    if (auto ch = j.find("children"); ch != j.end()) {
        if (!ch->is_array()) throw ParseError{"\"children\" of \"" + n.name + "\" is not a list"};
        for (const auto& c : *ch) {
            n.children.emplace_back();
            // The child is parsed in place; the recursion grows only the child's own list, so this
            // reference stays valid throughout.
            ParseNode(c, n.children.back());
        }
    }
}

// Shared by every mesh that is not a road surface, so changing it on one object would change them
// all.
const std::shared_ptr<engine::Material>& PlainMaterial() {
    // Parts carry their colours in the vertices; one white material serves them all.
    static const auto white = std::make_shared<engine::Material>();
    return white;
}

engine::GameObject* BuildNode(TemplateRecipe::Node& n, engine::GameObject* parent,
                              bool dropMeshData) {
    engine::GameObject* o = engine::GameObject::Create(n.name, parent);
    // Deactivate first, so components are added and wired before anything wakes up.
    o->SetActive(false);
    o->SetTag(n.tag);
    o->SetLayer(n.layer);
    o->SetLocalPosition(n.position);
    if (n.rotationY != 0.0f) o->SetLocalEulerAngles({0.0f, n.rotationY, 0.0f});
    if (n.hasMesh) {
        // A node takes one hold on its mesh however many objects are built from it; later builds
        // reuse the id. A new renderer generation makes the old id meaningless, so the mesh is
        // acquired again if its vertices are still here.
        if ((n.meshGeneration != engine::Renderer::Generation() || n.meshId == 0) &&
            !n.mesh.vertices.empty()) {
            n.meshId = SharedPieceMeshes::Acquire(n.mesh);
            n.meshGeneration = engine::Renderer::Generation();
            if (dropMeshData) n.mesh = engine::MeshData{};
        }
        if (n.meshGeneration == engine::Renderer::Generation() && n.meshId != 0)
            o->AddComponent<engine::MeshRenderer>(
                n.meshId, n.roadSurface ? RoadMaterials::Load(0) : PlainMaterial());
    }
    for (const auto& c : n.colliders) {
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->size = c.size;
        box->center = c.center;
        box->isTrigger = c.trigger;
    }
    // Children come before behaviours, so an attacher finds the object's renderer, colliders and
    // whole subtree in place. A child's own behaviours are therefore attached before its parent's.
    for (auto& child : n.children) BuildNode(child, o, dropMeshData);
    for (const auto& b : n.behaviours)
        ContentBehaviours::Attach(b.at("type").get<std::string>(), *o, b);
    // The recipe's active flag is applied last. A child reaches this point while its parent is
    // still inactive, so the parent's own flag is applied only after its subtree is complete.
    o->SetActive(n.active);
    return o;
}

}  // namespace

std::optional<TemplateRecipe> TemplateRecipe::Parse(const nlohmann::json& doc, std::string& error) {
    TemplateRecipe r;
    r.root_ = std::make_shared<Node>();
    try {
        ParseNode(doc, *r.root_);
    } catch (const ParseError& e) {
        error = e.what;
        return std::nullopt;
    }
    std::function<size_t(const Node&)> bytes = [&](const Node& n) {
        size_t total = n.mesh.vertices.size() * sizeof(engine::MeshVertex) +
                       n.mesh.indices.size() * sizeof(uint32_t);
        for (const auto& child : n.children) total += bytes(child);
        return total;
    };
    // Counted now because the vertices may be dropped after upload. Nodes with equal meshes each
    // count in full, although they share one upload.
    r.meshBytes_ = bytes(*r.root_);
    return r;
}

// Although const, this writes mesh ids into the nodes, which copies of the recipe share through
// root_.
engine::GameObject* TemplateRecipe::Build(engine::GameObject* parent) const {
    // The first build uploads every mesh of the tree at once.
    if (uploadedGeneration_ == 0) uploadedGeneration_ = engine::Renderer::Generation();
    return BuildNode(*root_, parent, dropMeshData_);
}

namespace {
// Gives back the one hold each node took in BuildNode. Ids from an earlier renderer are just
// forgotten, since the same number may now name another mesh. Zeroing the id makes a second
// release harmless.
void ReleaseNode(TemplateRecipe::Node& n) {
    if (n.meshId != 0 && n.meshGeneration == engine::Renderer::Generation())
        SharedPieceMeshes::Release(n.meshId);
    n.meshId = 0;
    for (auto& child : n.children) ReleaseNode(child);
}
}  // namespace

// A recipe that kept its vertices is never stale: BuildNode can upload them to the new renderer.
bool TemplateRecipe::Stale() const {
    return dropMeshData_ && uploadedGeneration_ != 0 &&
           uploadedGeneration_ != engine::Renderer::Generation();
}

void TemplateRecipe::ReleaseMeshes() const {
    // A default-constructed or moved-from recipe has no tree to release.
    if (root_) ReleaseNode(*root_);
}
