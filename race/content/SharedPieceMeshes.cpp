#include "race/content/SharedPieceMeshes.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

namespace {

// What tells two meshes apart without keeping their vertices: their sizes and two unrelated
// 64-bit hashes of their bytes, which mistake two of a few hundred meshes for each other with a
// chance far below one in 10^30. Keeping each distinct mesh's vertices to compare with held as
// many bytes again as the renderer's copy: 4 MB in a race.
struct Fingerprint {
    uint64_t fnv = 0, mix = 0;
    size_t vertices = 0, indices = 0;
    bool operator==(const Fingerprint& o) const {
        return fnv == o.fnv && mix == o.mix && vertices == o.vertices && indices == o.indices;
    }
};

struct FingerprintHash {
    size_t operator()(const Fingerprint& f) const { return static_cast<size_t>(f.fnv); }
};

struct Entry {
    engine::MeshId id = 0;
    int holds = 0;
};

struct Store {
    uint64_t generation = 0;
    std::unordered_map<Fingerprint, Entry, FingerprintHash> byPrint;
    std::unordered_map<engine::MeshId, Fingerprint> printOf;
};

Store& TheStore() {
    static Store store;
    // Meshes of an earlier renderer are gone with it.
    if (store.generation != engine::Renderer::Generation()) {
        store.byPrint.clear();
        store.printOf.clear();
        store.generation = engine::Renderer::Generation();
    }
    return store;
}

// FNV-1a over the bytes, and a multiply-xorshift over them eight at a time (the vertex struct is
// floats only, no padding).
Fingerprint FingerprintOf(const engine::MeshData& mesh) {
    static_assert(sizeof(engine::MeshVertex) == sizeof(float) * 12, "MeshVertex is floats only");
    Fingerprint f;
    f.vertices = mesh.vertices.size();
    f.indices = mesh.indices.size();
    uint64_t fnv = 1469598103934665603ull, mix = 0x9e3779b97f4a7c15ull;
    auto add = [&](const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) fnv = (fnv ^ p[i]) * 1099511628211ull;
        for (size_t i = 0; i < bytes; i += 8) {
            uint64_t word = 0;
            std::memcpy(&word, p + i, std::min<size_t>(8, bytes - i));
            mix = (mix ^ word) * 0xff51afd7ed558ccdull;
            mix ^= mix >> 33;
        }
    };
    add(mesh.vertices.data(), mesh.vertices.size() * sizeof(engine::MeshVertex));
    add(mesh.indices.data(), mesh.indices.size() * sizeof(uint32_t));
    f.fnv = fnv;
    f.mix = mix;
    return f;
}

}  // namespace

engine::MeshId SharedPieceMeshes::Acquire(const engine::MeshData& mesh) {
    Store& s = TheStore();
    const Fingerprint print = FingerprintOf(mesh);
    if (auto it = s.byPrint.find(print); it != s.byPrint.end()) {
        ++it->second.holds;
        return it->second.id;
    }
    const engine::MeshId id = engine::Renderer::Get().CreateMesh(mesh);
    if (id == 0) return 0;
    s.byPrint.emplace(print, Entry{id, 1});
    s.printOf[id] = print;
    return id;
}

void SharedPieceMeshes::Release(engine::MeshId id) {
    Store& s = TheStore();
    auto found = s.printOf.find(id);
    if (found == s.printOf.end()) return;
    auto it = s.byPrint.find(found->second);
    if (it == s.byPrint.end() || it->second.id != id) return;
    if (--it->second.holds == 0) {
        engine::Renderer::Get().DestroyMesh(id);
        s.byPrint.erase(it);
        s.printOf.erase(found);
    }
}

int SharedPieceMeshes::Count() { return static_cast<int>(TheStore().printOf.size()); }
