/*
 * Owns the process-wide renderer and a null backend that fills its place until another is
 * installed. Get returns whatever the one static slot holds; Install bumps the generation number
 * and swaps the slot, putting a null renderer back when given null, so Get has an object to
 * return. The null backend records texture sizes and live mesh ids, enough to answer size and leak
 * counts.
 */
#include "engine/render/Renderer.h"

#include <unordered_map>
#include <unordered_set>

namespace engine {
namespace {

class NullRenderer final : public Renderer {
public:
    TextureId CreateTexture(const Bitmap& image, bool) override {
        sizes_[next_] = {image.width, image.height};
        return next_++;
    }
    TextureId CreateCoverageTexture(int width, int height) override {
        sizes_[next_] = {width, height};
        return next_++;
    }
    void UpdateTexture(TextureId, int, int, const Bitmap&) override {}
    void DestroyTexture(TextureId id) override { sizes_.erase(id); }
    glm::ivec2 TextureSize(TextureId id) const override {
        auto it = sizes_.find(id);
        // An unknown or destroyed id reads as 1 x 1, so dividing by its size is harmless.
        return it == sizes_.end() ? glm::ivec2(1, 1) : it->second;
    }
    MeshId CreateMesh(const MeshData&) override {
        meshes_.insert(nextMesh_);
        return nextMesh_++;
    }
    void DestroyMesh(MeshId id) override { meshes_.erase(id); }
    size_t LiveTextureCount() const override { return sizes_.size(); }
    size_t LiveMeshCount() const override { return meshes_.size(); }
    void Render(const FrameDrawData&) override {}
    bool ReadPixels(Bitmap&) override { return false; }

private:
    std::unordered_map<TextureId, glm::ivec2> sizes_;
    std::unordered_set<MeshId> meshes_;
    TextureId next_ = 1;
    MeshId nextMesh_ = 1;
};

uint64_t g_generation = 1;

std::unique_ptr<Renderer>& instance() {
    static std::unique_ptr<Renderer> renderer = CreateNullRenderer();
    return renderer;
}

}  // namespace

std::unique_ptr<Renderer> CreateNullRenderer() { return std::make_unique<NullRenderer>(); }

Renderer& Renderer::Get() { return *instance(); }

uint64_t Renderer::Generation() { return g_generation; }

void Renderer::Install(std::unique_ptr<Renderer> renderer) {
    ++g_generation;
    // The assignment destroys the previous renderer, after the generation has already moved on.
    instance() = renderer ? std::move(renderer) : CreateNullRenderer();
}

}  // namespace engine
