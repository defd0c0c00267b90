/*
 * Checks that a model built in memory survives being saved as glTF and loaded back, and that the
 * loader copes with files it did not write. The first test sends a two-node tree through SaveGltf
 * and LoadGltfMeshes and compares the result field by field. The second feeds the loader a small
 * JSON text, and the last gives it a missing file and a truncated one. Files go to the temp
 * directory under names holding the process id, so test processes running at the same time do not
 * overwrite each other's.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/render/GltfModel.h"
#include "engine/render/MeshBuilder.h"

using namespace engine;

TEST(GltfModel, SaveAndLoadKeepTheNodeTreeTransformsMeshesAndColours) {
    GltfModel model;
    GltfModel::Node body;
    body.name = "Body";
    body.position = {0, 0.5f, 0};
    body.parts.push_back(
        {MeshBuilder::RoundedBox({2, 1, 4}, 0.2f), {0.9f, 0.2f, 0.1f, 1}, "Paint"});
    body.parts.push_back({MeshBuilder::Box({1.6f, 0.5f, 2}), {0.2f, 0.3f, 0.4f, 0.8f}, "Glass"});
    // Links are indices into model.nodes and are stored on both sides: body is 0 and lists child
    // 1, wheel is 1 and names parent 0. The order in which the nodes are assigned below must match
    // these numbers.
    body.children = {1};
    GltfModel::Node wheel;
    wheel.name = "WheelFL";
    wheel.parent = 0;
    wheel.position = {-1, -0.3f, -1.2f};
    wheel.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    // The uneven scale together with the quarter turn makes a mix-up of axes, or of rotation and
    // scale, show in the comparison.
    wheel.scale = {1, 0.5f, 1};
    wheel.parts.push_back({MeshBuilder::Cylinder(0.4f, 0.3f), {0.1f, 0.1f, 0.1f, 1}, "Tyre"});
    model.nodes = {body, wheel};
    model.roots = {0};

    const auto path = std::filesystem::temp_directory_path() /
                      ("skidlot_roundtrip_" + std::to_string(::getpid()) + ".gltf");
    ASSERT_TRUE(SaveGltf(path.string(), model));
    const GltfModel back = LoadGltfMeshes(path.string());
    // Removed before the first assertion on the result, since a failing ASSERT leaves the test at
    // once and would leave the file behind.
    std::filesystem::remove(path);

    // An ASSERT, because the loop below indexes back.nodes by the same n.
    ASSERT_EQ(back.nodes.size(), 2u);
    EXPECT_EQ(back.roots, std::vector<int>{0});
    for (size_t n = 0; n < 2; ++n) {
        const GltfModel::Node &a = model.nodes[n], &b = back.nodes[n];
        SCOPED_TRACE(a.name);
        EXPECT_EQ(b.name, a.name);
        EXPECT_EQ(b.parent, a.parent);
        EXPECT_EQ(b.children, a.children);
        EXPECT_NEAR(glm::length(b.position - a.position), 0.0f, 1e-6f);
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared: it is 1 for either sign.
        EXPECT_NEAR(std::abs(glm::dot(b.rotation, a.rotation)), 1.0f, 1e-6f);
        EXPECT_NEAR(glm::length(b.scale - a.scale), 0.0f, 1e-6f);
        ASSERT_EQ(b.parts.size(), a.parts.size());
        for (size_t p = 0; p < a.parts.size(); ++p) {
            EXPECT_EQ(b.parts[p].material, a.parts[p].material);
            EXPECT_NEAR(glm::length(b.parts[p].baseColor - a.parts[p].baseColor), 0.0f, 1e-6f);
            EXPECT_EQ(b.parts[p].mesh.indices, a.parts[p].mesh.indices);
            ASSERT_EQ(b.parts[p].mesh.vertices.size(), a.parts[p].mesh.vertices.size());
            // Positions and normals are compared exactly, not within a tolerance as the node
            // transforms are: vertex data has to come back bit for bit.
            for (size_t v = 0; v < a.parts[p].mesh.vertices.size(); ++v) {
                EXPECT_EQ(b.parts[p].mesh.vertices[v].position,
                          a.parts[p].mesh.vertices[v].position);
                EXPECT_EQ(b.parts[p].mesh.vertices[v].normal, a.parts[p].mesh.vertices[v].normal);
            }
        }
    }
}

// The buffer holds three float VEC3 positions (3 * 12 = 36 bytes) and then three 16-bit indices (6
// bytes); its length of 44 is those 42 bytes rounded up to a multiple of four.
TEST(GltfModel, HandWrittenFileWithoutNormalsGetsFlatOnesAndMatrixNodes) {
    // One triangle in the x-y plane (facing +z), unsigned-short indices, a node with a matrix.
    const char* json = R"({
      "asset": {"version": "2.0"},
      "scene": 0, "scenes": [{"nodes": [0]}],
      "nodes": [{"name": "Tri", "mesh": 0, "matrix": [2,0,0,0, 0,2,0,0, 0,0,2,0, 5,6,7,1]}],
      "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
      "buffers": [{"byteLength": 44,
        "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAABAAIAAAA="}],
      "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                      {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
      "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                     "min": [0,0,0], "max": [1,1,0]},
                    {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}]
    })";
    const auto path = std::filesystem::temp_directory_path() /
                      ("skidlot_handwritten_" + std::to_string(::getpid()) + ".gltf");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the loader opens the file.
    std::ofstream(path) << json;
    const GltfModel model = LoadGltfMeshes(path.string());
    std::filesystem::remove(path);
    ASSERT_EQ(model.nodes.size(), 1u);
    EXPECT_EQ(model.nodes[0].name, "Tri");
    // glTF matrices are written column by column, so the last four numbers hold the translation
    // (5, 6, 7) and the 2s on the diagonal are the scale.
    EXPECT_NEAR(glm::length(model.nodes[0].position - glm::vec3(5, 6, 7)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(model.nodes[0].scale - glm::vec3(2)), 0.0f, 1e-5f);
    ASSERT_EQ(model.nodes[0].parts.size(), 1u);
    const MeshData& mesh = model.nodes[0].parts[0].mesh;
    ASSERT_EQ(mesh.vertices.size(), 3u);
    // The file's 16-bit indices come back widened to 32 bits.
    EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 1, 2}));
    for (const MeshVertex& v : mesh.vertices)
        EXPECT_NEAR(glm::length(v.normal - glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
}

TEST(GltfModel, MissingOrBrokenFilesGiveAnEmptyModel) {
    EXPECT_TRUE(LoadGltfMeshes("/nonexistent/car.gltf").Empty());
    const auto path = std::filesystem::temp_directory_path() /
                      ("skidlot_broken_" + std::to_string(::getpid()) + ".gltf");
    // The text stops right after a key, so it is not valid JSON although its beginning looks like
    // a glTF file.
    std::ofstream(path) << "{ \"asset\": {\"version\": \"2.0\"}, \"nodes\": [ {\"mesh\": ";
    EXPECT_TRUE(LoadGltfMeshes(path.string()).Empty());
    std::filesystem::remove(path);
}
