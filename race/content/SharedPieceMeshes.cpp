#include "race/content/SharedPieceMeshes.h"

#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

namespace {

struct Entry {
    engine::MeshData data;  // the vertices, to tell a true match from a hash collision
    engine::MeshId id = 0;
    int holds = 0;
};

struct Store {
    uint64_t generation = 0;
    std::unordered_multimap<uint64_t, Entry> byHash;
    std::unordered_map<engine::MeshId, uint64_t> hashOf;
};

Store& TheStore() {
    static Store store;
    // Meshes of an earlier renderer are gone with it.
    if (store.generation != engine::Renderer::Generation()) {
        store.byHash.clear();
        store.hashOf.clear();
        store.generation = engine::Renderer::Generation();
    }
    return store;
}

// FNV-1a over the vertex and index bytes (the vertex struct is floats only, no padding).
uint64_t HashOf(const engine::MeshData& mesh) {
    static_assert(sizeof(engine::MeshVertex) == sizeof(float) * 12, "MeshVertex is floats only");
    uint64_t h = 1469598103934665603ull;
    auto add = [&h](const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    add(mesh.vertices.data(), mesh.vertices.size() * sizeof(engine::MeshVertex));
    add(mesh.indices.data(), mesh.indices.size() * sizeof(uint32_t));
    return h;
}

bool Same(const engine::MeshData& a, const engine::MeshData& b) {
    return a.vertices.size() == b.vertices.size() && a.indices == b.indices &&
           std::memcmp(a.vertices.data(), b.vertices.data(),
                       a.vertices.size() * sizeof(engine::MeshVertex)) == 0;
}

}  // namespace

engine::MeshId SharedPieceMeshes::Acquire(const engine::MeshData& mesh) {
    Store& s = TheStore();
    const uint64_t hash = HashOf(mesh);
    auto [first, last] = s.byHash.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        if (Same(it->second.data, mesh)) {
            ++it->second.holds;
            return it->second.id;
        }
    }
    const engine::MeshId id = engine::Renderer::Get().CreateMesh(mesh);
    if (id == 0) return 0;
    s.byHash.emplace(hash, Entry{mesh, id, 1});
    s.hashOf[id] = hash;
    return id;
}

void SharedPieceMeshes::Release(engine::MeshId id) {
    Store& s = TheStore();
    auto found = s.hashOf.find(id);
    if (found == s.hashOf.end()) return;
    auto [first, last] = s.byHash.equal_range(found->second);
    for (auto it = first; it != last; ++it) {
        if (it->second.id != id) continue;
        if (--it->second.holds == 0) {
            engine::Renderer::Get().DestroyMesh(id);
            s.byHash.erase(it);
            s.hashOf.erase(found);
        }
        return;
    }
}

int SharedPieceMeshes::Count() { return static_cast<int>(TheStore().hashOf.size()); }
