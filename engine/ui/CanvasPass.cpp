/*
 * Collects the canvases that draw on their own into a back-to-front list of passes. Each pass
 * carries its canvas-to-window matrix and the alpha and clipping inherited from the objects above
 * it. World canvases come first, farthest to nearest, then screen canvases by sorting order.
 */
#include "engine/ui/CanvasPass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISceneData.h"

namespace engine {

// All four corners are transformed because the matrix may rotate or flip the rectangle; the result
// is their axis-aligned bounding box, cut by clip when that is enabled.
ScissorRect CanvasPass::ClipOf(const glm::mat4& m, const glm::vec2& min, const glm::vec2& max,
                               const ScissorRect& clip) {
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const glm::vec2& c : {min, max, glm::vec2(min.x, max.y), glm::vec2(max.x, min.y)}) {
        const glm::vec4 p = m * glm::vec4(c, 0.0f, 1.0f);
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    // Rounds outwards so partly covered pixels stay inside: 10.2 to 20.7 becomes 10 to 21.
    int x0 = static_cast<int>(std::floor(lo.x)), y0 = static_cast<int>(std::floor(lo.y));
    int x1 = static_cast<int>(std::ceil(hi.x)), y1 = static_cast<int>(std::ceil(hi.y));
    if (clip.enabled) {
        x0 = std::max(x0, clip.x);
        y0 = std::max(y0, clip.y);
        x1 = std::min(x1, clip.x + clip.width);
        y1 = std::min(y1, clip.y + clip.height);
    }
    ScissorRect r;
    r.enabled = true;
    r.x = x0;
    r.y = y0;
    // Rectangles that do not overlap give a zero size with the scissor still enabled, which
    // differs from having no clip.
    r.width = std::max(0, x1 - x0);
    r.height = std::max(0, y1 - y0);
    return r;
}

std::vector<CanvasPass> CanvasPass::InDrawOrder(Scene& scene, int w, int h) {
    std::vector<CanvasPass> world, screen;
    auto& data = scene.Extension<UISceneData>();
    for (auto& ref : data.canvases) {
        Canvas* c = ref.get();
        if (!c || !c->isActiveAndEnabled() || !c->drawsOnItsOwn()) continue;
        const Canvas::Mapping mapping = c->ComputeMapping(w, h);
        if (!mapping.valid) continue;
        CanvasPass pass;
        pass.canvas = c;
        GameObject* root = c->rootCanvas()->gameObject();
        GameObject* self = c->gameObject();
        // The negative y scale turns canvas y, which points up, into window y, which points down.
        const glm::mat4 map =
            glm::translate(glm::mat4(1.0f), glm::vec3(mapping.origin, 0.0f)) *
            glm::scale(glm::mat4(1.0f), glm::vec3(mapping.scale, -mapping.scale, mapping.scale));
        // A nested canvas goes through world space into the root's space, so the root's own
        // transform cancels out.
        pass.toWindow = root == self ? map : map * root->worldToLocal() * self->localToWorld();
        // What a nested canvas inherits from the objects above it.
        for (GameObject* o = self->parent(); o; o = o->parent()) {
            // The walk began at the parent, so a group on the canvas object itself is not part of
            // this alpha.
            if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) pass.alpha *= g->alpha;
            if (auto* m = o->GetComponent<RectMask2D>(); m && m->enabled()) {
                glm::mat4 mw;
                // Each mask narrows the clip gathered so far; one that cannot be mapped to the
                // window is left out.
                if (RectTransformUtility::LocalToWindow(o, w, h, mw)) {
                    const auto r = RectTransform::Of(o)->rect();
                    pass.scissor = ClipOf(mw, r.min, r.max(), pass.scissor);
                }
            }
        }
        pass.world = c->rootCanvas()->renderMode() == Canvas::RenderMode::World;
        // Screen UI stays on its canvas; the clip matters only where the window leaves bars.
        if (!pass.world) {
            const auto r = RectTransform::Of(root)->rect();
            // A 1080 x 1920 window is covered exactly and needs no clip, while 1080 x 2400 limits
            // drawing to y from 240 to 2160.
            const ScissorRect onCanvas = ClipOf(map, r.min, r.max(), {});
            if (onCanvas.x > 0 || onCanvas.y > 0 || onCanvas.x + onCanvas.width < w ||
                onCanvas.y + onCanvas.height < h)
                pass.scissor = ClipOf(map, r.min, r.max(), pass.scissor);
        }
        pass.depth = mapping.depth;
        pass.sortingOrder = c->sortingOrder();
        (pass.world ? world : screen).push_back(pass);
    }
    // Stable sorting keeps canvases of equal depth or equal order in their list order.
    std::stable_sort(world.begin(), world.end(),
                     [](const CanvasPass& a, const CanvasPass& b) { return a.depth > b.depth; });
    std::stable_sort(screen.begin(), screen.end(), [](const CanvasPass& a, const CanvasPass& b) {
        return a.sortingOrder < b.sortingOrder;
    });
    world.insert(world.end(), screen.begin(), screen.end());
    return world;
}

}  // namespace engine
