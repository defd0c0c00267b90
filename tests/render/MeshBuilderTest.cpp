/*
 * Checks the geometry MeshBuilder produces by measuring it rather than by listing vertices. Each
 * shape in a table is tested for its extent, its enclosed volume and the direction of its
 * triangles, with signedVolume catching holes and reversed faces that a bounding box would not
 * show. Two smaller tests cover the plane, which encloses nothing, and Append, where the same
 * volume measure shows whether a mirrored part was turned inside out.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/render/MeshBuilder.h"

using engine::MeshBuilder;
using engine::MeshData;

namespace {

// Every triangle faces away from the centre (counter-clockwise seen from outside, as the
// renderer culls back faces) and agrees with its vertex normals; a closed mesh's signed volume
// equals the expected one.
struct Shape {
    std::string name;
    MeshData mesh;
    glm::vec3 halfExtent;
    float volume;  // < 0: not closed, not checked
};

// Sums the signed volumes of the tetrahedra that join each triangle to the origin. Triangles
// counter-clockwise from outside make the total positive, and for a closed mesh it doesn't depend
// on where the mesh lies.
float signedVolume(const MeshData& m) {
    float v = 0.0f;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::vec3 a = m.vertices[m.indices[i]].position,
                        b = m.vertices[m.indices[i + 1]].position,
                        c = m.vertices[m.indices[i + 2]].position;
        v += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return v;
}

}  // namespace

TEST(MeshBuilder, ShapesAreClosedOutwardFacingAndCentred) {
    const float pi = 3.14159265f;
    // The expected volumes are worked out by hand: the L is a 2 by 2 square less a unit corner, 3,
    // times depth 1. The last outline runs clockwise and must still give plus 2, not minus 2.
    const std::vector<Shape> shapes = {
        {"box", MeshBuilder::Box({2, 4, 6}), {1, 2, 3}, 48.0f},
        {"rounded box",
         MeshBuilder::RoundedBox({2, 2, 2}, 0.5f, 8),
         {1, 1, 1},
         // inner cube + 3 slabs pairs + 12 quarter cylinders + 8 sphere eighths
         1.0f + 6 * 0.5f * 1.0f + 3 * pi * 0.25f * 1.0f + 4.0f / 3.0f * pi * 0.125f},
        {"cylinder", MeshBuilder::Cylinder(1.0f, 2.0f, 64), {1, 1, 1}, 2.0f * pi},
        {"capsule",
         MeshBuilder::Capsule(0.5f, 3.0f, 64, 16),
         {0.5f, 1.5f, 0.5f},
         pi * 0.25f * 2.0f + 4.0f / 3.0f * pi * 0.125f},
        {"wedge", MeshBuilder::Wedge({2, 1, 4}), {1, 0.5f, 2}, 4.0f},
        {"octahedron", MeshBuilder::Octahedron(1.0f, 2.0f), {1, 1, 1}, 4.0f / 3.0f},
        {"extruded L",
         MeshBuilder::Extrude({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 1.0f),
         {1, 1, 0.5f},
         3.0f},
        {"extruded clockwise",
         MeshBuilder::Extrude({{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 2.0f),
         {0.5f, 0.5f, 1},
         2.0f},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        ASSERT_FALSE(s.mesh.indices.empty());
        ASSERT_EQ(s.mesh.indices.size() % 3, 0u);
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const auto& v : s.mesh.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
        }
        // Corners at minus and plus halfExtent mean the shape is centred on the origin, even for
        // the outlines given from (0, 0) to (2, 2).
        EXPECT_NEAR(glm::length(lo + s.halfExtent), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::length(hi - s.halfExtent), 0.0f, 1e-3f);
        // One percent leaves room for round shapes, whose flat facets enclose a little less than
        // the exact formula.
        EXPECT_NEAR(signedVolume(s.mesh), s.volume, s.volume * 0.01f);
        for (size_t i = 0; i + 2 < s.mesh.indices.size(); i += 3) {
            const auto& a = s.mesh.vertices[s.mesh.indices[i]];
            const auto& b = s.mesh.vertices[s.mesh.indices[i + 1]];
            const auto& c = s.mesh.vertices[s.mesh.indices[i + 2]];
            const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            if (glm::length(face) < 1e-7f) continue;  // degenerate sliver at a pole
            // The three normals are summed because on a smooth surface none of them need match the
            // face direction; a positive dot product only asks for less than 90 degrees between
            // them.
            EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3;
        }
    }
}

TEST(MeshBuilder, PlaneFacesUp) {
    const MeshData plane = MeshBuilder::Plane({4, 2});
    ASSERT_EQ(plane.indices.size(), 6u);
    const auto& v = plane.vertices;
    const glm::vec3 face = glm::cross(v[plane.indices[1]].position - v[plane.indices[0]].position,
                                      v[plane.indices[2]].position - v[plane.indices[0]].position);
    EXPECT_GT(face.y, 0.0f);
}

TEST(MeshBuilder, AppendMovesTintsAndKeepsMirroredPartsOutward) {
    MeshData model;
    const MeshData box = MeshBuilder::Box({1, 1, 1});
    MeshBuilder::Append(model, box, glm::translate(glm::mat4(1.0f), {5, 0, 0}), {1, 0, 0, 1});
    // A scale of -1 on one axis reverses the winding, so Append has to swap it back. Otherwise
    // this box would count as -1 and the total below would be 1 - 1 = 0 instead of 2.
    MeshBuilder::Append(model, box, glm::scale(glm::mat4(1.0f), {-1, 1, 1}));
    ASSERT_EQ(model.vertices.size(), box.vertices.size() * 2);
    EXPECT_FLOAT_EQ(model.vertices[0].position.x, box.vertices[0].position.x + 5.0f);
    EXPECT_EQ(model.vertices[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_NEAR(signedVolume(model), 2.0f, 1e-4f);
}
