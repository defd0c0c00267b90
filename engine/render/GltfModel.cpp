/*
 * Converts between glTF files and GltfModel, a flat node array whose parent, child and root links
 * are indices. Loading lets tinygltf parse the file, then copies each node's transform, links and
 * mesh primitives, with AccessorReader turning the stored number formats into floats or indices.
 * Saving goes the other way and packs all geometry into one buffer. Both directions keep the node
 * order, so indices carry over without remapping. A primitive that cannot be read costs only that
 * part, while a failed parse gives an empty model.
 */
#include "engine/render/GltfModel.h"

// tinygltf is header-only; this file holds its one implementation. Images are never decoded
// (no stb), and JSON goes through nlohmann-json as everywhere else in the game.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include <cstring>
#include <functional>
#include <glm/gtc/type_ptr.hpp>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Returning true tells tinygltf the image was dealt with; false would make the whole load fail for
// a file with textures.
bool ignoreImage(tinygltf::Image*, const int, std::string*, std::string*, int, int,
                 const unsigned char*, int, void*) {
    return true;
}

// Reads one float component of element `i` of an accessor, normalising integer types.
class AccessorReader {
public:
    // Any failed check returns early with data_ still null, which is what Valid() tests, so a
    // missing attribute passed as -1 needs no special case. The reader keeps a raw pointer into
    // the model's buffer: the model must outlive it, and its buffers must not change meanwhile.
    AccessorReader(const tinygltf::Model& model, int index) {
        if (index < 0 || index >= static_cast<int>(model.accessors.size())) return;
        const tinygltf::Accessor& a = model.accessors[index];
        // glTF allows an accessor with no buffer view (index -1, all zeros) and sparse ones that
        // patch their base data. Neither can be read by plain striding, so both count as invalid.
        if (a.bufferView < 0 || a.bufferView >= static_cast<int>(model.bufferViews.size()) ||
            a.sparse.isSparse)
            return;
        const tinygltf::BufferView& view = model.bufferViews[a.bufferView];
        if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) return;
        const tinygltf::Buffer& buffer = model.buffers[view.buffer];
        components_ = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
        const int componentSize =
            tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
        if (components_ <= 0 || componentSize <= 0) return;
        type_ = a.componentType;
        normalized_ = a.normalized;
        // For a view with no stride of its own, tinygltf returns the packed element size; a stride
        // that does not fit the component size comes back as -1.
        stride_ = a.ByteStride(view);
        if (stride_ <= 0) return;
        const size_t start = view.byteOffset + a.byteOffset;
        // The last element needs only its own bytes, not a full stride: three float VEC3s at
        // stride 32 from offset 0 end at 2 * 32 + 12 = 76, not 96.
        const size_t last = a.count == 0 ? 0
                                         : start + (a.count - 1) * static_cast<size_t>(stride_) +
                                               static_cast<size_t>(components_) * componentSize;
        if (last > buffer.data.size() || view.byteOffset + view.byteLength > buffer.data.size())
            return;
        data_ = buffer.data.data() + start;
        count_ = a.count;
    }
    bool Valid() const { return data_ != nullptr; }
    size_t Count() const { return count_; }
    int Components() const { return components_; }
    // Does no checking of its own: the reader must be Valid(), i below Count() and c below
    // Components(). Small integer types are scaled only when the accessor is marked normalized, so
    // an unsigned byte 128 reads as about 0.502 or as 128.
    float Get(size_t i, int c) const {
        const unsigned char* p = data_ + i * static_cast<size_t>(stride_);
        switch (type_) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT:
                return read<float>(p, c);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return scaled(read<uint8_t>(p, c), 255.0f);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
                return scaled(read<uint16_t>(p, c), 65535.0f);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                return static_cast<float>(read<uint32_t>(p, c));
            case TINYGLTF_COMPONENT_TYPE_BYTE:
                return scaled(read<int8_t>(p, c), 127.0f);
            case TINYGLTF_COMPONENT_TYPE_SHORT:
                return scaled(read<int16_t>(p, c), 32767.0f);
            default:
                return 0.0f;
        }
    }
    // Kept apart from Get because a float cannot hold every integer above 2^24, which would
    // corrupt large indices.
    uint32_t Index(size_t i) const {
        const unsigned char* p = data_ + i * static_cast<size_t>(stride_);
        switch (type_) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return read<uint8_t>(p, 0);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
                return read<uint16_t>(p, 0);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                return read<uint32_t>(p, 0);
            default:
                return 0;
        }
    }

private:
    template <typename T>
    static T read(const unsigned char* p, int c) {
        // Copied through memcpy because offset and stride come from the file and may leave the
        // address unaligned for T.
        T value;
        std::memcpy(&value, p + sizeof(T) * c, sizeof(T));
        return value;
    }
    // Signed types have one more negative step than positive ones: -128 / 127 is about -1.008, so
    // it is clamped to -1.
    float scaled(float v, float max) const { return normalized_ ? std::max(v / max, -1.0f) : v; }

    const unsigned char* data_ = nullptr;
    size_t count_ = 0;
    // type_ holds the component type (float, unsigned short and so on), not the accessor's
    // VEC3-like type, which survives only as components_.
    int stride_ = 0, components_ = 0, type_ = 0;
    bool normalized_ = false;
};

// The position count decides the vertex count, and every other attribute has to match it. mesh
// must come in empty because indices are appended. On false it may be half filled, so the caller
// has to throw it away.
bool readPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive,
                   MeshData& mesh) {
    // -1 is tinygltf's value for an unset mode, and glTF's default is triangles. Strips, fans,
    // lines and points are refused.
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) return false;
    auto attribute = [&](const char* name) {
        auto it = primitive.attributes.find(name);
        return AccessorReader(model, it == primitive.attributes.end() ? -1 : it->second);
    };
    const AccessorReader positions = attribute("POSITION");
    if (!positions.Valid() || positions.Components() != 3) return false;
    const AccessorReader normals = attribute("NORMAL"), uvs = attribute("TEXCOORD_0"),
                         colors = attribute("COLOR_0");
    const size_t n = positions.Count();
    mesh.vertices.resize(n);
    for (size_t i = 0; i < n; ++i) {
        MeshVertex& v = mesh.vertices[i];
        v.position = {positions.Get(i, 0), positions.Get(i, 1), positions.Get(i, 2)};
        // An optional attribute that is missing or has a different count is ignored as a whole,
        // leaving the MeshVertex default in place.
        if (normals.Valid() && normals.Count() == n)
            v.normal = {normals.Get(i, 0), normals.Get(i, 1), normals.Get(i, 2)};
        if (uvs.Valid() && uvs.Count() == n) v.uv = {uvs.Get(i, 0), uvs.Get(i, 1)};
        if (colors.Valid() && colors.Count() == n)
            v.color = {colors.Get(i, 0), colors.Get(i, 1), colors.Get(i, 2),
                       colors.Components() == 4 ? colors.Get(i, 3) : 1.0f};
    }
    if (primitive.indices >= 0) {
        const AccessorReader indices(model, primitive.indices);
        if (!indices.Valid()) return false;
        for (size_t i = 0; i < indices.Count(); ++i) {
            const uint32_t index = indices.Index(i);
            // One index out of range rejects the whole primitive; the normal pass below uses these
            // values to index vertices unchecked.
            if (index >= n) return false;
            mesh.indices.push_back(index);
        }
    } else {
        // Without indices, the vertices form triangles in stored order.
        for (uint32_t i = 0; i < n; ++i) mesh.indices.push_back(i);
    }
    // Integer division drops an incomplete last triangle: 8 indices become 6.
    mesh.indices.resize(mesh.indices.size() / 3 * 3);
    // Flat normals where the file has none.
    if (!normals.Valid() || normals.Count() != n) {
        // Each triangle adds its cross product to its three corners. That vector's length is twice
        // the triangle's area, so large faces weigh more. Corners that share a vertex therefore
        // blend into a smooth normal; only unshared vertices come out truly flat.
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            MeshVertex &a = mesh.vertices[mesh.indices[i]], &b = mesh.vertices[mesh.indices[i + 1]],
                       &c = mesh.vertices[mesh.indices[i + 2]];
            const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            a.normal += face;
            b.normal += face;
            c.normal += face;
        }
        // Normalizing a zero sum would give NaN, so a vertex whose faces have no area or cancel
        // out points up instead.
        for (MeshVertex& v : mesh.vertices)
            v.normal = glm::length(v.normal) > 0.0f ? glm::normalize(v.normal) : glm::vec3(0, 1, 0);
    }
    return true;
}

}  // namespace

// Never reports failure apart from the log: the caller sees a model with no nodes.
GltfModel LoadGltfMeshes(const std::string& path) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(ignoreImage, nullptr);
    tinygltf::Model source;
    std::string error, warning;
    // Only a lower-case .glb ending selects the binary reader; any other name is parsed as JSON
    // text.
    const bool binary = path.size() >= 4 && path.compare(path.size() - 4, 4, ".glb") == 0;
    const bool ok = binary ? loader.LoadBinaryFromFile(&source, &error, &warning, path)
                           : loader.LoadASCIIFromFile(&source, &error, &warning, path);
    GltfModel model;
    if (!ok) {
        engine::LogError("LoadGltfMeshes: " + path + ": " + error);
        return model;
    }
    // Sized before the loop because a node may list a child that comes later in the array, and
    // that child's parent is set right away.
    model.nodes.resize(source.nodes.size());
    for (size_t i = 0; i < source.nodes.size(); ++i) {
        const tinygltf::Node& from = source.nodes[i];
        GltfModel::Node& to = model.nodes[i];
        to.name = from.name;
        if (from.matrix.size() == 16) {
            // glTF and glm both store matrices by column, so the 16 doubles can be copied straight
            // in. The node keeps only scale, rotation and position; skew and perspective are
            // dropped.
            glm::dmat4 m;
            std::memcpy(glm::value_ptr(m), from.matrix.data(), sizeof(double) * 16);
            glm::vec3 skew;
            glm::vec4 perspective;
            glm::decompose(glm::mat4(m), to.scale, to.rotation, to.position, skew, perspective);
        } else {
            if (from.translation.size() == 3)
                to.position = {from.translation[0], from.translation[1], from.translation[2]};
            // glm::quat's constructor takes w first, so element 3 leads.
            if (from.rotation.size() == 4)  // glTF order x, y, z, w
                to.rotation = glm::quat(
                    static_cast<float>(from.rotation[3]), static_cast<float>(from.rotation[0]),
                    static_cast<float>(from.rotation[1]), static_cast<float>(from.rotation[2]));
            if (from.scale.size() == 3) to.scale = {from.scale[0], from.scale[1], from.scale[2]};
        }
        for (int child : from.children) {
            // The first node to claim a child keeps it; later claims and bad indices are skipped,
            // so no node is listed under two parents. This relies on parent being negative until
            // it is set.
            if (child < 0 || child >= static_cast<int>(source.nodes.size()) ||
                model.nodes[child].parent >= 0)
                continue;
            to.children.push_back(child);
            model.nodes[child].parent = static_cast<int>(i);
        }
        // A mesh used by several nodes is read again for each, so every node owns its own
        // vertices.
        if (from.mesh >= 0 && from.mesh < static_cast<int>(source.meshes.size())) {
            for (const tinygltf::Primitive& primitive : source.meshes[from.mesh].primitives) {
                GltfModel::Part part;
                if (!readPrimitive(source, primitive, part.mesh)) {
                    engine::Log("LoadGltfMeshes: " + path + ": node \"" + from.name +
                                "\": unreadable primitive skipped");
                    continue;
                }
                if (primitive.material >= 0 &&
                    primitive.material < static_cast<int>(source.materials.size())) {
                    // Only the name and base colour factor are taken. A primitive without a
                    // material keeps the Part defaults.
                    const tinygltf::Material& material = source.materials[primitive.material];
                    part.material = material.name;
                    const auto& factor = material.pbrMetallicRoughness.baseColorFactor;
                    if (factor.size() == 4)
                        part.baseColor = {factor[0], factor[1], factor[2], factor[3]};
                }
                to.parts.push_back(std::move(part));
            }
        }
    }
    // An unset default scene is -1 and falls back to the first. When that scene does not exist, as
    // in a file with no scenes, the parentless nodes become the roots, which is why this runs
    // after all parents are set.
    const int scene = source.defaultScene >= 0 ? source.defaultScene : 0;
    if (scene < static_cast<int>(source.scenes.size())) {
        for (int root : source.scenes[scene].nodes)
            if (root >= 0 && root < static_cast<int>(model.nodes.size()))
                model.roots.push_back(root);
    } else {
        for (size_t i = 0; i < model.nodes.size(); ++i)
            if (model.nodes[i].parent < 0) model.roots.push_back(static_cast<int>(i));
    }
    return model;
}

// Writes the hierarchy from children and roots alone; parent is not consulted, so a caller that
// edits the tree must keep the child lists right. Each part gets a material entry of its own, even
// when names repeat.
bool SaveGltf(const std::string& path, const GltfModel& model) {
    tinygltf::Model out;
    out.asset.version = "2.0";
    out.asset.generator = "skidlot";
    out.buffers.emplace_back();
    // Stays valid only while no second buffer is added to out.buffers.
    std::vector<unsigned char>& data = out.buffers[0].data;
    // Appends one accessor over `count` elements of `components` floats (or uint32 indices).
    auto addAccessor = [&](const void* bytes, size_t count, int type, int componentType,
                           size_t elementSize, int target, const float* lo = nullptr,
                           const float* hi = nullptr, int components = 0) {
        while (data.size() % 4) data.push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        // Taken after the padding and before the bytes go in, so it marks where they start. For a
        // first part of three vertices, positions start at 0, normals at 36, UVs at 72, colours at
        // 96 and indices at 144.
        view.byteOffset = data.size();
        view.byteLength = count * elementSize;
        view.target = target;
        const auto* p = static_cast<const unsigned char*>(bytes);
        data.insert(data.end(), p, p + count * elementSize);
        out.bufferViews.push_back(view);
        tinygltf::Accessor accessor;
        accessor.bufferView = static_cast<int>(out.bufferViews.size() - 1);
        accessor.componentType = componentType;
        accessor.count = count;
        accessor.type = type;
        // Bounds are passed only for positions, where glTF demands them; components just says how
        // many values they have.
        if (lo && hi) {
            accessor.minValues.assign(lo, lo + components);
            accessor.maxValues.assign(hi, hi + components);
        }
        out.accessors.push_back(accessor);
        return static_cast<int>(out.accessors.size() - 1);
    };
    for (const GltfModel::Node& node : model.nodes) {
        tinygltf::Node to;
        to.name = node.name;
        // The transform is always written as separate parts, even if the node was loaded from a
        // matrix. Rotation goes out as x, y, z, w, the order the loader expects.
        to.translation = {node.position.x, node.position.y, node.position.z};
        to.rotation = {node.rotation.x, node.rotation.y, node.rotation.z, node.rotation.w};
        to.scale = {node.scale.x, node.scale.y, node.scale.z};
        to.children = node.children;
        if (!node.parts.empty()) {
            tinygltf::Mesh mesh;
            mesh.name = node.name;
            for (const GltfModel::Part& part : node.parts) {
                if (part.mesh.vertices.empty()) continue;
                std::vector<glm::vec3> positions, normals;
                std::vector<glm::vec2> uvs;
                std::vector<glm::vec4> colors;
                // Seeding both bounds from the first vertex is possible because empty parts were
                // skipped just above.
                glm::vec3 lo(part.mesh.vertices[0].position), hi(lo);
                // The interleaved vertices are split into one packed array per attribute, so the
                // element sizes passed below (12, 8 and 16 bytes) must match the glm vectors.
                for (const MeshVertex& v : part.mesh.vertices) {
                    positions.push_back(v.position);
                    normals.push_back(v.normal);
                    uvs.push_back(v.uv);
                    colors.push_back(v.color);
                    lo = glm::min(lo, v.position);
                    hi = glm::max(hi, v.position);
                }
                const size_t n = positions.size();
                tinygltf::Primitive primitive;
                primitive.mode = TINYGLTF_MODE_TRIANGLES;
                primitive.attributes["POSITION"] = addAccessor(
                    positions.data(), n, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT, 12,
                    TINYGLTF_TARGET_ARRAY_BUFFER, glm::value_ptr(lo), glm::value_ptr(hi), 3);
                primitive.attributes["NORMAL"] =
                    addAccessor(normals.data(), n, TINYGLTF_TYPE_VEC3,
                                TINYGLTF_COMPONENT_TYPE_FLOAT, 12, TINYGLTF_TARGET_ARRAY_BUFFER);
                primitive.attributes["TEXCOORD_0"] =
                    addAccessor(uvs.data(), n, TINYGLTF_TYPE_VEC2, TINYGLTF_COMPONENT_TYPE_FLOAT, 8,
                                TINYGLTF_TARGET_ARRAY_BUFFER);
                primitive.attributes["COLOR_0"] =
                    addAccessor(colors.data(), n, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                16, TINYGLTF_TARGET_ARRAY_BUFFER);
                // The index array is copied as raw bytes, so its elements must be 32 bits wide.
                primitive.indices = addAccessor(
                    part.mesh.indices.data(), part.mesh.indices.size(), TINYGLTF_TYPE_SCALAR,
                    TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
                tinygltf::Material material;
                material.name = part.material;
                material.pbrMetallicRoughness.baseColorFactor = {
                    part.baseColor.r, part.baseColor.g, part.baseColor.b, part.baseColor.a};
                // glTF's default is 1, fully metallic, so it has to be written out for a surface
                // to show as non-metal.
                material.pbrMetallicRoughness.metallicFactor = 0.0;
                out.materials.push_back(material);
                primitive.material = static_cast<int>(out.materials.size() - 1);
                mesh.primitives.push_back(primitive);
            }
            out.meshes.push_back(mesh);
            to.mesh = static_cast<int>(out.meshes.size() - 1);
        }
        // Pushed for every node, even one without parts; skipping one would shift the indices used
        // by children and roots.
        out.nodes.push_back(to);
    }
    out.buffers[0].name = "geometry";
    tinygltf::Scene scene;
    scene.nodes = model.roots;
    out.scenes.push_back(scene);
    out.defaultScene = 0;
    tinygltf::TinyGLTF writer;
    // The flags embed images and buffers, indent the JSON and turn binary output off. The result
    // is one self-contained text file whatever its extension, so a path ending in .glb would send
    // LoadGltfMeshes to the wrong parser.
    if (!writer.WriteGltfSceneToFile(&out, path, true, true, true, false)) {
        engine::LogError("SaveGltf: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace engine
