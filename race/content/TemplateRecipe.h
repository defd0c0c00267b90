#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {
class GameObject;
class Renderer;
}  // namespace engine

// An object template written as data: a tree of named nodes with tag, layer, active flag, local
// position and yaw, a mesh made of simple parts, box colliders and behaviours by name. Parsed
// once; every Build makes a fresh object tree. The recipe format:
//   {"name": "V_Simple_03", "tag": "ObsGold", "layer": 9, "active": false,
//    "position": [x, y, z], "rotationY": degrees,
//    "mesh": [{"shape": "box"|"roundedBox"|"cylinder"|"sphere"|"octahedron"|"wedge"|"roadTiles",
//              "size": [x, y, z] | "radius": r, "height": h, "offset": [x, y, z],
//              "euler": [x, y, z], "color": "#RRGGBB"}, ...],
//    "roadSurface": true,          (the mesh wears the race's road material)
//    "colliders": [{"size": [x, y, z], "center": [x, y, z], "trigger": true}, ...],
//    "behaviours": [{"type": "Forest"}, {"type": "ArenaRoad", "direction": 1}],
//    "children": [ ...nodes... ]}
class TemplateRecipe {
public:
    struct Collider {
        glm::vec3 size{1.0f};
        glm::vec3 center{0.0f};
        bool trigger = false;
    };
    struct Node {
        std::string name;
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        glm::vec3 position{0.0f};
        float rotationY = 0.0f;
        engine::MeshData mesh;
        bool roadSurface = false;
        std::vector<Collider> colliders;
        nlohmann::json behaviours = nlohmann::json::array();
        std::vector<Node> children;
        // The mesh uploaded to the renderer on first build, again after a renderer change.
        engine::MeshId meshId = 0;
        uint64_t meshGeneration = 0;  // the renderer generation meshId belongs to
        bool hasMesh = false;         // stays true when the vertices are dropped after upload
    };

    // Nothing (and `error` says why) when the document is not a valid recipe.
    static std::optional<TemplateRecipe> Parse(const nlohmann::json& doc, std::string& error);

    // A new object tree under `parent` (a scene root when null).
    engine::GameObject* Build(engine::GameObject* parent) const;
    // Lets the first build drop the vertices once they are in the renderer (the renderer keeps
    // its copy); such a recipe cannot upload again and is Stale() after a renderer change.
    void DropMeshDataAfterUpload() { dropMeshData_ = true; }
    bool Stale() const;
    // Bytes of vertex and index data of all its meshes.
    size_t MeshBytes() const { return meshBytes_; }
    // Destroys the meshes uploaded for this recipe (objects built from it must be gone).
    void ReleaseMeshes() const;

private:
    std::shared_ptr<Node> root_;
    size_t meshBytes_ = 0;
    bool dropMeshData_ = false;
    mutable uint64_t uploadedGeneration_ = 0;  // the renderer of the first build
};
