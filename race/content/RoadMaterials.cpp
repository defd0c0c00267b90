/*
 * Hands out shared road materials from a table that is filled one slot at a time and emptied when
 * the renderer generation changes. LoadPath only turns a path into an id and leaves the rest to
 * Load.
 */
#include "race/content/RoadMaterials.h"

#include <array>

#include "engine/core/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Renderer.h"

namespace {
struct Cache {
    uint64_t generation = 0;  // the renderer generation the uploaded ids belong to
    std::array<std::shared_ptr<engine::Material>, RoadMaterials::COUNT> materials;
};
Cache& TheCache() {
    static Cache c;
    return c;
}
}  // namespace

std::shared_ptr<engine::Material> RoadMaterials::Load(int id) {
    if (id < 0 || id >= COUNT) {
        engine::LogError("no road surface " + std::to_string(id));
        // Made anew on each call and never put in the cache.
        auto grey = std::make_shared<engine::Material>();
        grey->color = {0.45f, 0.47f, 0.5f, 1.0f};
        return grey;
    }
    Cache& cache = TheCache();
    engine::Renderer& renderer = engine::Renderer::Get();
    // Texture ids mean nothing to a later renderer, so the whole table is dropped before a slot is
    // read.
    if (cache.generation != engine::Renderer::Generation()) {
        cache.materials = {};
        cache.generation = engine::Renderer::Generation();
    }
    auto& slot = cache.materials[static_cast<size_t>(id)];
    if (!slot) {
        slot = std::make_shared<engine::Material>();
        std::string file =
            (engine::AppPaths::AssetsDir() / (PATH_PREFIX + std::to_string(id) + ".png")).string();
        auto picture = engine::LoadImageFile(file);
        if (picture.Empty()) {
            // The grey material fills the slot too, so a missing picture is not looked for again
            // until the generation changes.
            slot->color = {0.45f, 0.47f, 0.5f, 1.0f};
        } else {
            slot->texture = renderer.CreateTexture(picture, true);
        }
    }
    return slot;
}

int RoadMaterials::HeldTextureCount() {
    const Cache& cache = TheCache();
    // Counts a stale table as empty but leaves the clearing to Load.
    if (cache.generation != engine::Renderer::Generation()) return 0;
    int n = 0;
    for (const auto& m : cache.materials)
        if (m && m->texture != 0) ++n;
    return n;
}

std::shared_ptr<engine::Material> RoadMaterials::LoadPath(const std::string& path) {
    std::string prefix = PATH_PREFIX;
    if (path.compare(0, prefix.size(), prefix) != 0) return nullptr;
    std::string number = path.substr(prefix.size());
    // Two digits at most keep stoi within range: "07" gives 7, while "26" passes here and is
    // turned down below without a log line.
    if (number.empty() || number.size() > 2 ||
        number.find_first_not_of("0123456789") != std::string::npos)
        return nullptr;
    int id = std::stoi(number);
    return id < COUNT ? Load(id) : nullptr;
}
