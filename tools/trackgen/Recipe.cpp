/*
 * Turns a node tree into JSON by recursion: ToJson writes one node, then calls itself for its
 * children, so the nesting of the output mirrors the tree. Optional fields still at their default
 * are left out, so whoever reads the output has to assume the same defaults as the structs. Vec
 * and Hex set how vectors and colours are written.
 */
#include "Recipe.h"

#include <cmath>
#include <cstdio>

namespace trackgen {
namespace {
nlohmann::json Vec(const glm::vec3& v) {
    // Rounded to centimetres so the recipes stay short and stable.
    auto r = [](float f) { return std::round(f * 100.0f) / 100.0f; };
    return nlohmann::json::array({r(v.x), r(v.y), r(v.z)});
}

std::string Hex(uint32_t rgb) {
    // Exactly room for '#', six digits and the terminating null. The mask keeps it at six digits:
    // 0x1FF8800 gives "#FF8800".
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06X", rgb & 0xFFFFFFu);
    return buf;
}
}  // namespace

nlohmann::json ToJson(const Node& n) {
    nlohmann::json j;
    j["name"] = n.name;
    if (!n.tag.empty()) j["tag"] = n.tag;
    if (n.layer != 0) j["layer"] = n.layer;
    if (!n.active) j["active"] = false;
    j["position"] = Vec(n.position);
    if (n.rotationY != 0.0f) j["rotationY"] = n.rotationY;
    if (!n.mesh.empty()) {
        nlohmann::json parts = nlohmann::json::array();
        for (const Part& p : n.mesh) {
            nlohmann::json pj{{"shape", p.shape}, {"color", Hex(p.color)}};
            if (p.shape == "cylinder" || p.shape == "octahedron") {
                pj["radius"] = p.radius;
                pj["height"] = p.height;
            } else if (p.shape == "sphere") {
                pj["radius"] = p.radius;
            } else {
                // Shapes not named above, an unknown one included, are described by size.
                pj["size"] = Vec(p.size);
            }
            // Tested before rounding, so an offset of 0.001 is still written, as zeros.
            if (p.offset != glm::vec3(0.0f)) pj["offset"] = Vec(p.offset);
            if (p.euler != glm::vec3(0.0f)) pj["euler"] = Vec(p.euler);
            parts.push_back(pj);
        }
        j["mesh"] = parts;
        // Stays inside the mesh branch: without parts the flag is dropped.
        if (n.roadSurface) j["roadSurface"] = true;
    }
    if (!n.colliders.empty()) {
        nlohmann::json cs = nlohmann::json::array();
        for (const BoxShape& c : n.colliders) {
            nlohmann::json cj{{"size", Vec(c.size)}};
            if (c.center != glm::vec3(0.0f)) cj["center"] = Vec(c.center);
            if (c.trigger) cj["trigger"] = true;
            cs.push_back(cj);
        }
        j["colliders"] = cs;
    }
    if (!n.behaviours.empty()) j["behaviours"] = n.behaviours;
    if (!n.children.empty()) {
        nlohmann::json ch = nlohmann::json::array();
        for (const Node& c : n.children) ch.push_back(ToJson(c));
        j["children"] = ch;
    }
    return j;
}

}  // namespace trackgen
