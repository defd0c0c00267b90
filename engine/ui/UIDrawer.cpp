/*
 * Turns the canvases of a scene into the frame's UI draw list. Draw takes the passes in drawing
 * order, fills a UIDrawContext for each and hands the canvas's object to drawObject, which walks
 * the hierarchy depth first. Transform, clip and alpha travel down in that context, and each
 * graphic adds its own geometry through Populate. A parent is queued before its children, and
 * siblings follow in child order.
 */
#include "engine/ui/UIDrawer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderTypes.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasPass.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIDrawContext.h"
#include "engine/ui/UIGraphic.h"

namespace engine {
namespace {

// The context is taken by value, so the alpha and clip an object sets reach its descendants but
// not its siblings. A group of alpha 0.5 inside another of 0.5 draws at 0.25.
void drawObject(GameObject* o, UIDrawContext ctx, const RectTransform::Rect& parentRect,
                bool root) {
    if (!o->activeSelf() || o->destroyed()) return;
    RectTransform* rt = o->GetComponent<RectTransform>();
    // A nested canvas that draws on its own is left out of its parent's walk; `root` lets the same
    // canvas through when the walk starts at it.
    if (!root && rt && rt->canvas && rt->canvas->enabled() && rt->canvas->drawsOnItsOwn()) return;
    RectTransform::Rect rect;
    if (rt) {
        rect = root ? rt->rect() : rt->RectInParent(parentRect);
        if (rt->canvasGroup && rt->canvasGroup->enabled()) {
            ctx.alpha *= rt->canvasGroup->alpha;
            if (ctx.alpha <= 0.0f) return;
        }
        const bool masked = rt->mask && rt->mask->enabled();
        UIGraphic* g = rt->graphic;
        if (g && g->enabled() && (!masked || rt->mask->showsOwnGraphic()) &&
            g->DrawColor(ctx.alpha).a > 0.0f) {
            ctx.rectMin = rect.min;
            ctx.rectMax = rect.max();
            g->Populate(ctx);
        }
        // The clip narrows only after the object's own graphic is drawn, so it affects the
        // children alone. If nothing of it is left, the whole subtree is skipped.
        if (masked) {
            ctx.scissor = CanvasPass::ClipOf(ctx.toWindow, rect.min, rect.max(), ctx.scissor);
            if (ctx.scissor.width <= 0 || ctx.scissor.height <= 0) return;
        }
    }
    // Kept aside because the loop overwrites ctx.toWindow; each child must start from the parent's
    // matrix, not from its sibling's.
    const glm::mat4 toWindow = ctx.toWindow;
    for (int i = 0; i < o->childCount(); ++i) {
        GameObject* child = o->GetChild(i);
        ctx.toWindow = toWindow * RectTransformUtility::LocalMatrix(child);
        drawObject(child, ctx, rect, false);
    }
}

// The backdrop under the whole window, when the canvas leaves bars beside it.
void drawBarsBackdrop(const Canvas& canvas, const ScissorRect& area, int w, int h,
                      UIDrawList& list) {
    // A root canvas is clipped only where it leaves bars (CanvasPass).
    if (!area.enabled || (area.x <= 0 && area.y <= 0 && area.width >= w && area.height >= h))
        return;
    const Sprite& sprite = *canvas.barsBackdrop;
    const glm::vec2 view(static_cast<float>(w), static_cast<float>(h));
    const glm::vec2 size = glm::max(glm::vec2(sprite.size), glm::vec2(1.0f));
    // The larger ratio makes the sprite cover the window, cropping what sticks out. A 100 by 100
    // sprite in a 200 by 100 window gets scale 2 and span (1, 0.5), so v runs over the middle half
    // of its region.
    const float scale = std::max(view.x / size.x, view.y / size.y);
    const glm::vec2 span = view / (size * scale);  // of the sprite's region, centred
    const glm::vec2 uvMin(sprite.uv.x, sprite.uv.y), uvMax(sprite.uv.z, sprite.uv.w);
    const glm::vec2 centre = (uvMin + uvMax) * 0.5f, half = (uvMax - uvMin) * span * 0.5f;
    const glm::vec2 uv0 = centre - half, uv1 = centre + half;
    const glm::vec2 corners[4] = {{0, 0}, {view.x, 0}, view, {0, view.y}};
    const glm::vec2 uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
    list.AddQuad(sprite.texture, corners, uvs, canvas.barsTint, ScissorRect{});
}

}  // namespace

void UIDrawer::Draw(Scene& scene, FrameDrawData& frame) {
    FontLibrary::Get().TrimCache();
    // A viewport size of zero or less in the frame falls back to the screen's.
    const int w = frame.viewportWidth > 0 ? frame.viewportWidth : Screen::width();
    const int h = frame.viewportHeight > 0 ? frame.viewportHeight : Screen::height();
    for (const CanvasPass& pass : CanvasPass::InDrawOrder(scene, w, h)) {
        if (pass.alpha <= 0.0f) continue;
        // Queued before the canvas's graphics so that it lies beneath them.
        if (!pass.world && pass.canvas->barsBackdrop && pass.canvas->rootCanvas() == pass.canvas)
            drawBarsBackdrop(*pass.canvas, pass.scissor, w, h, frame.ui);
        UIDrawContext ctx;
        ctx.list = &frame.ui;
        ctx.toWindow = pass.toWindow;
        ctx.scissor = pass.scissor;
        // Stays at the pass's clip while ctx.scissor is narrowed by masks further down.
        ctx.canvasClip = pass.scissor;
        ctx.window = {static_cast<float>(w), static_cast<float>(h)};
        ctx.alpha = pass.alpha;
        drawObject(pass.canvas->gameObject(), ctx, {}, true);
    }
}

}  // namespace engine
