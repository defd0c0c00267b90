/*
 * Builds the shared particle quad and two procedural textures. Each getter asks cache() for the
 * current ids and creates its resource only when the id is still 0. The textures are painted by
 * alphaImage from a formula over the square -1..1, so their shape lives entirely in the alpha
 * channel.
 */
#include "engine/world/WorldAssets.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

struct Cache {
    uint64_t generation = 0;
    MeshId quad = 0;
    TextureId softDot = 0;
    TextureId star = 0;
};

Cache& cache() {
    static Cache c;
    // Ids belong to one renderer generation; a new generation resets them to 0, which makes the
    // getters create everything again.
    if (c.generation != Renderer::Generation()) c = Cache{Renderer::Generation()};
    return c;
}

MeshData doubleSidedQuad() {
    MeshData mesh;
    const glm::vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (const glm::vec2& c : corners)
        mesh.vertices.push_back(
            {{c.x, c.y, 0.0f}, {0, 0, -1}, {c.x + 0.5f, 0.5f - c.y}, glm::vec4(1.0f)});
    // The last two triangles repeat the first two with reversed winding, so one side always faces
    // the viewer.
    mesh.indices = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
    return mesh;
}

// A white picture whose alpha is `alpha(x, y)` for x, y in -1..1.
Bitmap alphaImage(int size, const std::function<float(float, float)>& alpha) {
    Bitmap image;
    image.width = image.height = size;
    image.rgba.resize(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples pixel centres, which keeps the picture symmetric: at size 64 the first is
            // -0.984 and the last 0.984.
            const float u = (x + 0.5f) / size * 2.0f - 1.0f, v = (y + 0.5f) / size * 2.0f - 1.0f;
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // Adding 0.5 rounds to nearest; the clamp matters because the star's formula reaches
            // 1.4 at its centre.
            p[3] = static_cast<uint8_t>(std::clamp(alpha(u, v), 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    return image;
}

}  // namespace

MeshId WorldAssets::QuadMesh() {
    Cache& c = cache();
    if (!c.quad) c.quad = Renderer::Get().CreateMesh(doubleSidedQuad());
    return c.quad;
}

TextureId WorldAssets::SoftDotTexture() {
    Cache& c = cache();
    if (!c.softDot)
        c.softDot = Renderer::Get().CreateTexture(alphaImage(64, [](float u, float v) {
            const float r = std::sqrt(u * u + v * v);
            const float edge = 1.0f - std::clamp(r, 0.0f, 1.0f);
            // Smoothstep, flat at centre and rim: r = 0.5 gives 0.5, r = 0.75 about 0.16.
            return edge * edge * (3.0f - 2.0f * edge);
        }));
    return c.softDot;
}

TextureId WorldAssets::StarTexture() {
    Cache& c = cache();
    if (!c.star)
        c.star = Renderer::Get().CreateTexture(alphaImage(64, [](float u, float v) {
            const float r = std::sqrt(u * u + v * v);
            // u * v is 0 along both axes, which leaves four thin rays; once |u * v| reaches 0.025
            // the ray is gone.
            const float rays = std::max(0.0f, 1.0f - std::abs(u * v) * 40.0f) * (1.0f - r);
            const float glow = std::max(0.0f, 1.0f - r * 2.2f);
            return std::max(rays * 1.4f, glow);
        }));
    return c.star;
}

}  // namespace engine
