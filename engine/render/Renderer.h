#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/render/RenderTypes.h"

namespace engine {

// What the game's drawing needs of a graphics backend. The OpenGL backend draws; the null
// backend only hands out ids, so scenes, layout and draw submission run in tests with no window.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual TextureId CreateTexture(const Bitmap& image, bool smooth = true) = 0;
    // A texture of `size` whose pixels are asked of `pixels` when a frame first draws it: a
    // picture of a page never opened costs no memory. A backend that draws nothing makes it
    // at once.
    virtual TextureId CreateTextureOnFirstDraw(glm::ivec2 size, std::function<Bitmap()> pixels,
                                               bool smooth = true) {
        (void)size;
        return CreateTexture(pixels(), smooth);
    }
    // A texture of one channel, blank: drawn as white with that coverage as alpha, a quarter of
    // the memory of a colour texture (glyph atlases). UpdateTexture takes the pixels' alpha.
    virtual TextureId CreateCoverageTexture(int width, int height) = 0;
    // Replaces a rectangle of an existing texture (glyph atlases grow this way).
    virtual void UpdateTexture(TextureId id, int x, int y, const Bitmap& pixels) = 0;
    virtual void DestroyTexture(TextureId id) = 0;
    virtual glm::ivec2 TextureSize(TextureId id) const = 0;

    virtual MeshId CreateMesh(const MeshData& mesh) = 0;
    virtual void DestroyMesh(MeshId id) = 0;
    // The sphere around a mesh's vertices, in its own space; false for an unknown mesh or a
    // backend that keeps no vertices.
    virtual bool MeshBounds(MeshId, glm::vec3& /*center*/, float& /*radius*/) const {
        return false;
    }

    // Textures and meshes made and not yet destroyed (the long-play check watches these).
    virtual size_t LiveTextureCount() const = 0;
    virtual size_t LiveMeshCount() const = 0;

    // Changes whenever the pixels of an existing texture change. Ids are never reused, so a frame
    // that draws the same lists with the same ids and revision shows the same picture.
    virtual uint64_t ContentRevision() const { return 0; }

    virtual void Render(const FrameDrawData& frame) = 0;
    // The draw calls the last Render submitted (0 for a backend that draws nothing).
    virtual size_t LastFrameDrawCalls() const { return 0; }
    // The triangles those draw calls submitted.
    virtual size_t LastFrameTriangles() const { return 0; }
    // The world scale the last frame with a world was drawn at (1 before any).
    virtual float LastWorldScale() const { return 1.0f; }
    // The pixels of the last rendered frame (top row first); false when nothing can be read.
    virtual bool ReadPixels(Bitmap& out) = 0;

    // The process-wide renderer; a null renderer until a backend is installed.
    static Renderer& Get();
    static void Install(std::unique_ptr<Renderer> renderer);
    // Changes with every Install: textures and meshes made by an earlier renderer are gone, so
    // caches of them compare this number and rebuild (a new renderer may reuse the old address).
    static uint64_t Generation();
};

std::unique_ptr<Renderer> CreateNullRenderer();

}  // namespace engine
