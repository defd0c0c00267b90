#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/RenderTypes.h"

namespace engine {

// A picture (or a region of a texture) as the UI and the 2D effects draw it.
struct Sprite {
    std::string path;  // resource path it was loaded from, e.g. "UI/UI_icon_gold"
    TextureId texture = 0;
    glm::ivec2 size{1, 1};     // pixels of the region
    glm::vec4 uv{0, 0, 1, 1};  // u0, v0, u1, v1 of the region (v0 = top row)
    glm::vec4 border{0.0f};    // 9-slice borders in pixels: left, bottom, right, top (0: none)
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
