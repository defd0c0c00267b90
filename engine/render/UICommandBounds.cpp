/*
 * Works out what part of the window each UI command can reach and tests such a box against a
 * changed area. CommandBounds grows a box over the vertices a command's indices name, then cuts it
 * to the scissor; Touches compares the result with a rectangle.
 */
#include "engine/render/UICommandBounds.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<PixelBox> CommandBounds(const UIDrawList& list) {
    std::vector<PixelBox> out(list.commands.size());
    for (size_t c = 0; c < list.commands.size(); ++c) {
        const UIDrawCommand& command = list.commands[c];
        PixelBox& box = out[c];
        // Clamped so that a range running past the index list reads just what exists.
        const size_t end =
            std::min(list.indices.size(), size_t{command.firstIndex} + command.indexCount);
        for (size_t i = command.firstIndex; i < end; ++i) {
            if (list.indices[i] >= list.vertices.size()) continue;
            const glm::vec2 p = list.vertices[list.indices[i]].position;
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
            // The first usable vertex sets all four sides; growing from the default zeros would
            // stretch the box to the origin.
            if (box.empty) {
                box = {p.x, p.y, p.x, p.y, false};
            } else {
                box.x0 = std::min(box.x0, p.x);
                box.y0 = std::min(box.y0, p.y);
                box.x1 = std::max(box.x1, p.x);
                box.y1 = std::max(box.y1, p.y);
            }
        }
        const ScissorRect& clip = command.scissor;
        if (box.empty || !clip.enabled) continue;
        box.x0 = std::max(box.x0, static_cast<float>(clip.x));
        box.y0 = std::max(box.y0, static_cast<float>(clip.y));
        box.x1 = std::min(box.x1, static_cast<float>(clip.x + clip.width));
        box.y1 = std::min(box.y1, static_cast<float>(clip.y + clip.height));
        // A box spanning 10 to 50 cut by a clip from 60 to 100 becomes 60 to 50, inverted, so it
        // counts as empty.
        box.empty = box.x0 > box.x1 || box.y0 > box.y1 || clip.width <= 0 || clip.height <= 0;
    }
    return out;
}

bool Touches(const PixelBox& box, const ScissorRect& area) {
    if (box.empty) return false;
    if (!area.enabled) return true;
    return box.x1 >= static_cast<float>(area.x) && box.y1 >= static_cast<float>(area.y) &&
           box.x0 <= static_cast<float>(area.x + area.width) &&
           box.y0 <= static_cast<float>(area.y + area.height);
}

}  // namespace engine
