#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

// A glTF 2.0 scene as a plain node tree, so a game model can be rebuilt as objects: each node
// keeps its name, local transform and the triangle meshes it carries with their base colours.
struct GltfModel {
    struct Part {
        MeshData mesh;
        glm::vec4 baseColor{1.0f};
        std::string material;
    };
    struct Node {
        std::string name;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        int parent = -1;
        std::vector<int> children;
        std::vector<Part> parts;
    };
    std::vector<Node> nodes;
    std::vector<int> roots;  // nodes of the default scene, in order
    bool Empty() const { return nodes.empty(); }
};

// Reads a .gltf (JSON) or .glb file; images are ignored (models are coloured by their
// materials). An empty model, with a log line, when the file is missing or malformed.
GltfModel LoadGltfMeshes(const std::string& path);

// Writes a .gltf with its buffer embedded (one self-contained file); false on failure.
bool SaveGltf(const std::string& path, const GltfModel& model);

}  // namespace engine
