#pragma once
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The recipe of one template: a tree of nodes written as JSON, which the game's content loader
// turns into objects. Positions and sizes are in the piece's local space (x, y, z).
namespace trackgen {

struct Part {
    std::string shape;     // box, roundedBox, cylinder, sphere, octahedron, wedge, roadTiles
    glm::vec3 size{1.0f};  // box, roundedBox, wedge; roadTiles: x width, z length (y unused)
    float radius = 0.5f;   // cylinder, sphere, octahedron
    float height = 1.0f;   // cylinder, octahedron
    glm::vec3 offset{0.0f};
    glm::vec3 euler{0.0f};  // degrees
    uint32_t color = 0xFFFFFF;
};

struct BoxShape {
    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f};
    bool trigger = false;
};

struct Node {
    std::string name;
    std::string tag;  // empty: untagged
    int layer = 0;
    bool active = true;
    glm::vec3 position{0.0f};
    float rotationY = 0.0f;
    std::vector<Part> mesh;    // merged into one mesh
    bool roadSurface = false;  // the mesh takes the race's road material
    std::vector<BoxShape> colliders;
    nlohmann::json behaviours = nlohmann::json::array();
    std::vector<Node> children;

    Node& Add(Node child) {
        children.push_back(std::move(child));
        return children.back();
    }
};

nlohmann::json ToJson(const Node& node);

}  // namespace trackgen
