#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

// Where one graphic draws: the list, the map from the graphic's local space (canvas units, y up)
// to window pixels, the clip rectangle of the masks above it and the alpha of its groups.
struct UIDrawContext {
    UIDrawList* list = nullptr;
    glm::mat4 toWindow{1.0f};
    ScissorRect scissor;
    float alpha = 1.0f;
    // The window's size and the clip of the canvas's own pass (beside bars), for graphics that
    // cover the whole window.
    glm::vec2 window{0.0f};
    ScissorRect canvasClip;
    // The graphic's rectangle in its local space (relative to its pivot).
    glm::vec2 rectMin{0.0f}, rectMax{0.0f};

    glm::vec2 Map(const glm::vec2& local) const {
        const glm::vec4 p = toWindow * glm::vec4(local, 0.0f, 1.0f);
        return {p.x, p.y};
    }
    // An axis-aligned local rectangle; uv = (u0, v0, u1, v1) with v0 at the top edge (max.y).
    void AddRect(TextureId texture, const glm::vec2& min, const glm::vec2& max, const glm::vec4& uv,
                 const glm::vec4& color) const {
        const glm::vec2 corners[4] = {Map({min.x, max.y}), Map({max.x, max.y}), Map({max.x, min.y}),
                                      Map({min.x, min.y})};
        const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
        list->AddQuad(texture, corners, uvs, color, scissor);
    }
    // Local corners top-left, top-right, bottom-right, bottom-left.
    void AddQuad(TextureId texture, const glm::vec2 local[4], const glm::vec2 uvs[4],
                 const glm::vec4& color) const {
        const glm::vec2 corners[4] = {Map(local[0]), Map(local[1]), Map(local[2]), Map(local[3])};
        list->AddQuad(texture, corners, uvs, color, scissor);
    }
    // A fan around vertex 0 in local space.
    void AddFan(TextureId texture, std::vector<UIVertex> fan) const {
        for (auto& v : fan) v.position = Map(v.position);
        list->AddFan(texture, fan, scissor);
    }
};

}  // namespace engine
