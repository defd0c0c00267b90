#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

// Meshes made in code, all centred on the origin (their bounding box centre), with outward
// normals, counter-clockwise front faces and UVs. Forward is -z, up is +y.
class MeshBuilder {
public:
    static MeshData Box(const glm::vec3& size);
    // Edges rounded with `radius` (clamped to half the smallest side), `segments` steps per edge.
    static MeshData RoundedBox(const glm::vec3& size, float radius, int segments = 4);
    // Upright along y, closed with caps.
    static MeshData Cylinder(float radius, float height, int segments = 24);
    // Upright along y; `height` is the full length including both half-spheres.
    static MeshData Capsule(float radius, float height, int segments = 16, int rings = 6);
    static MeshData Sphere(float radius, int segments = 16, int rings = 8);
    // A ramp: full height along the -z edge, falling to nothing at the +z edge.
    static MeshData Wedge(const glm::vec3& size);
    // A diamond: four-sided, tips on the y axis.
    static MeshData Octahedron(float radius, float height);
    // Flat, facing +y, size.x by size.y (along x and z).
    static MeshData Plane(const glm::vec2& size);
    // A simple polygon in the x-y plane (either winding) extruded along z by `depth`, with caps.
    static MeshData Extrude(const std::vector<glm::vec2>& outline, float depth);

    // Appends `part` moved by `transform` and tinted by `color` (the vertex colours), so a model
    // of several parts can be one mesh.
    static void Append(MeshData& into, const MeshData& part, const glm::mat4& transform,
                       const glm::vec4& color = glm::vec4(1.0f));
};

}  // namespace engine
