#pragma once
#include <glm/glm.hpp>

namespace engine {

// The six planes of a view-projection matrix (Gribb and Hartmann), normals pointing inwards.
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        const glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
    }
    // True when a sphere lies wholly outside one of the planes.
    bool Outside(const glm::vec3& center, float radius) const {
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), center) + p.w < -radius) return true;
        return false;
    }
};

}  // namespace engine
