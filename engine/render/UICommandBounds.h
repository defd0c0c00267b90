#pragma once
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

// The window pixels a UI command can touch: its triangles' bounding box, cut to its clip
// rectangle. A pass that redraws one changed area submits only the commands that touch it.
struct PixelBox {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    bool empty = true;  // nothing of the command can show
};

// One box per command of `list`, in its order.
std::vector<PixelBox> CommandBounds(const UIDrawList& list);

// True when a command with this box can change a pixel of `area` (a disabled area is the whole
// frame). Edges count: a blended edge reaches into the pixel it ends in.
bool Touches(const PixelBox& box, const ScissorRect& area);

}  // namespace engine
