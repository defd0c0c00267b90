/*
 * Turns one image into quads or a triangle fan for the UI draw list. Populate tries the cases in a
 * fixed order: a quad over the whole window, a sliced picture, then an optional aspect fit
 * followed by a partial fill or a plain rectangle. Because the fit comes before the fill, a filled
 * picture is cut within its fitted rectangle. Rectangles have y up, while uv holds left, top,
 * right, bottom, so the vertical direction flips wherever the two meet.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawContext.h"

namespace engine {
namespace {
// t carries a separate fraction for each axis, so one call places a point inside a rectangle.
glm::vec2 lerp2(const glm::vec2& a, const glm::vec2& b, const glm::vec2& t) {
    return a + (b - a) * t;
}
}  // namespace

void Image::Populate(const UIDrawContext& ctx) {
    glm::vec2 min = ctx.rectMin, max = ctx.rectMax;
    const glm::vec4 color = DrawColor(ctx.alpha);
    const TextureId tex = sprite_ ? sprite_->texture : 0;
    const glm::vec4 uv = sprite_ ? sprite_->uv : glm::vec4(0, 0, 1, 1);
    // When the clip in force equals the canvas's own, no mask in between has narrowed it, and
    // covering the whole window breaks no mask.
    const bool unmasked = ctx.scissor.enabled == ctx.canvasClip.enabled &&
                          ctx.scissor.x == ctx.canvasClip.x && ctx.scissor.y == ctx.canvasClip.y &&
                          ctx.scissor.width == ctx.canvasClip.width &&
                          ctx.scissor.height == ctx.canvasClip.height;
    if (fillsWindow && !sprite_ && unmasked && ctx.window.x > 0.0f && ctx.window.y > 0.0f) {
        // These corners are window pixels, clockwise from the top-left; the image's own rectangle
        // plays no part.
        const glm::vec2 corners[4] = {
            {0.0f, 0.0f}, {ctx.window.x, 0.0f}, ctx.window, {0.0f, ctx.window.y}};
        const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
        ctx.list->AddQuad(tex, corners, uvs, color, ScissorRect{});
        return;
    }
    // A sliced image whose sprite has no border falls through to the plain rectangle, without an
    // aspect fit.
    if (sprite_ && type == Type::Sliced && sprite_->border != glm::vec4(0.0f)) {
        PopulateSliced(ctx, min, max, color);
        return;
    }
    if (sprite_ && preserveAspect && type != Type::Sliced && sprite_->size.x > 0 &&
        sprite_->size.y > 0) {
        // A 200 x 100 sprite in a 300 x 300 rectangle has aspect 2, so the width stays and the
        // height becomes 150.
        const float spriteAspect = static_cast<float>(sprite_->size.x) / sprite_->size.y;
        const glm::vec2 size = max - min;
        glm::vec2 fit = size;
        if (size.y > 0 && size.x / size.y > spriteAspect)
            fit.x = size.y * spriteAspect;
        else
            fit.y = spriteAspect > 0 ? size.x / spriteAspect : size.y;
        // The pivot shares out the spare room: 0.5 centres the picture, 0 keeps it at the left or
        // bottom.
        const glm::vec2 pivot = rectTransform()->pivot();
        min += (size - fit) * pivot;
        max = min + fit;
    }
    if (type == Type::Filled) {
        PopulateFilled(ctx, min, max, color);
        return;
    }
    ctx.AddRect(tex, min, max, uv, color);
}

void Image::PopulateSliced(const UIDrawContext& ctx, const glm::vec2& min, const glm::vec2& max,
                           const glm::vec4& color) const {
    const Sprite& s = *sprite_;
    const glm::vec4 b = s.border;  // left, bottom, right, top in pixels
    const glm::vec2 size = max - min;
    // Shrink the borders evenly when the rectangle cannot hold them.
    const float sx = (b.x + b.z) > size.x && (b.x + b.z) > 0 ? size.x / (b.x + b.z) : 1.0f;
    // Borders of 30 and 30 in a height of 40 give a factor of 2/3: each edge gets 20 and the
    // middle row has no height left.
    const float sy = (b.y + b.w) > size.y && (b.y + b.w) > 0 ? size.y / (b.y + b.w) : 1.0f;
    const float xs[4] = {min.x, min.x + b.x * sx, max.x - b.z * sx, max.x};
    const float ys[4] = {min.y, min.y + b.y * sy, max.y - b.w * sy, max.y};
    const float du = (s.uv.z - s.uv.x) / std::max(1, s.size.x);
    const float dv = (s.uv.w - s.uv.y) / std::max(1, s.size.y);  // per pixel, top to bottom
    // The uv cuts use the unshrunk borders, so a squeezed edge shows its whole picture, only
    // smaller.
    const float us[4] = {s.uv.x, s.uv.x + b.x * du, s.uv.z - b.z * du, s.uv.z};
    // v runs from the top edge: bottom row of the rectangle is the sprite's last row.
    const float vs[4] = {s.uv.w, s.uv.w - b.y * dv, s.uv.y + b.w * dv, s.uv.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // Zero borders and squeezed middles leave cells without area.
            if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
            ctx.AddRect(s.texture, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]},
                        {us[i], vs[j + 1], us[i + 1], vs[j]}, color);
        }
}

void Image::PopulateFilled(const UIDrawContext& ctx, const glm::vec2& min, const glm::vec2& max,
                           const glm::vec4& color) const {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    const TextureId tex = sprite_ ? sprite_->texture : 0;
    const glm::vec4 uv = sprite_ ? sprite_->uv : glm::vec4(0, 0, 1, 1);
    // uv of a point given by its fraction of the rectangle (0,0 bottom-left).
    auto uvAt = [&](const glm::vec2& f) {
        // Fraction 0 is the bottom edge, which is uv.w, so v runs backwards here.
        return glm::vec2(uv.x + (uv.z - uv.x) * f.x, uv.w + (uv.y - uv.w) * f.y);
    };
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        // With amount 0.25, origin 0 keeps fractions 0 to 0.25, and any other origin keeps 0.75 to
        // 1. The uv is cut by the same fractions, so the picture is uncovered rather than
        // squeezed.
        glm::vec2 f0(0.0f), f1(1.0f);
        if (fillOrigin == 0)
            f1[axis] = amount;
        else
            f0[axis] = 1.0f - amount;
        const glm::vec2 p0 = lerp2(min, max, f0), p1 = lerp2(min, max, f1);
        const glm::vec2 uv0 = uvAt(f0), uv1 = uvAt(f1);
        ctx.AddRect(tex, p0, p1, {uv0.x, uv1.y, uv1.x, uv0.y}, color);
        return;
    }
    // Radial: walk the square's edge from the origin direction, with the corners as breakpoints.
    static const glm::vec2 kStart[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    // Origins 0 to 3 start at the bottom, right, top and left; values outside are clamped.
    const glm::vec2 start = kStart[std::clamp(fillOrigin, 0, 3)];
    // With y up, positive angles turn counter-clockwise. From the top, 90 degrees clockwise ends
    // at the right, (1, 0).
    const float sign = fillClockwise ? -1.0f : 1.0f;
    auto pointAt = [&](float degrees) {
        const float a = glm::radians(degrees) * sign;
        const glm::vec2 d(start.x * std::cos(a) - start.y * std::sin(a),
                          start.x * std::sin(a) + start.y * std::cos(a));
        // Dividing by the larger component pushes the circle's point out to the square: 45 degrees
        // from a side lands on a corner. That component is at least about 0.7, never zero.
        return d / std::max(std::fabs(d.x), std::fabs(d.y));  // on the square [-1, 1]^2
    };
    const float end = amount * 360.0f;
    std::vector<float> angles{0.0f};
    // Without the corner points the fan would cut straight across them. Amount 0.5 ends at 180 and
    // gives 0, 45, 135, 180; the strict comparison keeps an end that falls on a corner from being
    // added twice.
    for (float corner = 45.0f; corner < end; corner += 90.0f) angles.push_back(corner);
    angles.push_back(end);
    std::vector<UIVertex> fan;
    auto vertex = [&](const glm::vec2& square) {
        const glm::vec2 f = (square + 1.0f) * 0.5f;
        fan.push_back({lerp2(min, max, f), uvAt(f), color});
    };
    // The centre goes first, as the point all the fan's triangles share.
    vertex({0.0f, 0.0f});
    for (float a : angles) vertex(pointAt(a));
    ctx.AddFan(tex, std::move(fan));
}

}  // namespace engine
