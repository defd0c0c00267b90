/*
 * Walks each canvas's object tree and appends its graphics to the frame's UI list. Draw fills a
 * context per pass with the transform, clip, window size and alpha. drawObject takes that context
 * by value, so an alpha or clip narrowed at one object reaches its descendants but not its
 * siblings.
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

void drawObject(GameObject* o, UIDrawContext ctx, const RectTransform::Rect& parentRect,
                bool root) {
    if (!o->activeSelf() || o->destroyed()) return;
    RectTransform* rt = o->GetComponent<RectTransform>();
    if (!root && rt && rt->canvas && rt->canvas->enabled() && rt->canvas->drawsOnItsOwn()) return;
    // Without a RectTransform this stays at its default, and the children get it as their parent
    // rectangle.
    RectTransform::Rect rect;
    if (rt) {
        rect = root ? rt->rect() : rt->RectInParent(parentRect);
        if (rt->canvasGroup && rt->canvasGroup->enabled()) {
            // Nested groups multiply: 0.5 inside 0.5 draws at 0.25.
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
        // Clipping starts after the object's own graphic, so this mask limits only its
        // descendants. An empty clip ends the walk here, as nothing below could show.
        if (masked) {
            ctx.scissor = CanvasPass::ClipOf(ctx.toWindow, rect.min, rect.max(), ctx.scissor);
            if (ctx.scissor.width <= 0 || ctx.scissor.height <= 0) return;
        }
    }
    // The loop overwrites ctx.toWindow for each child, so the parent's matrix is kept apart;
    // otherwise the second child would inherit the first one's transform.
    const glm::mat4 toWindow = ctx.toWindow;
    for (int i = 0; i < o->childCount(); ++i) {
        GameObject* child = o->GetChild(i);
        ctx.toWindow = toWindow * RectTransformUtility::LocalMatrix(child);
        drawObject(child, ctx, rect, false);
    }
}

}  // namespace

void UIDrawer::Draw(Scene& scene, FrameDrawData& frame) {
    FontLibrary::Get().TrimCache();
    // A positive viewport size on the frame wins over the screen's, separately for width and
    // height.
    const int w = frame.viewportWidth > 0 ? frame.viewportWidth : Screen::width();
    const int h = frame.viewportHeight > 0 ? frame.viewportHeight : Screen::height();
    for (const CanvasPass& pass : CanvasPass::InDrawOrder(scene, w, h)) {
        if (pass.alpha <= 0.0f) continue;
        UIDrawContext ctx;
        ctx.list = &frame.ui;
        ctx.toWindow = pass.toWindow;
        ctx.scissor = pass.scissor;
        ctx.canvasClip = pass.scissor;
        ctx.window = {static_cast<float>(w), static_cast<float>(h)};
        ctx.alpha = pass.alpha;
        drawObject(pass.canvas->gameObject(), ctx, {}, true);
    }
}

}  // namespace engine
