/*
 * Lays out canvas trees in two passes: sizes are fitted from the leaves up, then rectangles are
 * placed from the root down. Both passes skip an inactive or destroyed object with its subtree.
 */
#include "engine/ui/UILayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISceneData.h"

namespace engine {
namespace {

void fitSizes(GameObject* o) {
    if (!o->activeSelf() || o->destroyed()) return;
    for (int i = 0; i < o->childCount(); ++i) fitSizes(o->GetChild(i));
    if (auto* rt = o->GetComponent<RectTransform>(); rt && rt->fitter) rt->fitter->Apply();
}

void place(GameObject* o, const RectTransform::Rect& parentRect, bool root) {
    if (!o->activeSelf() || o->destroyed()) return;
    RectTransform* rt = o->GetComponent<RectTransform>();
    RectTransform::Rect rect;
    if (rt) {
        if (root && rt->canvas) rt->canvas->FitWindow();
        if (!root && rt->driver) rt->driver->DriveRect();
        if (!root) rt->FollowParent(parentRect);
        // Read after the driver and FollowParent have run, so the children get the rectangle as
        // those two left it. Arrange comes before the walk goes down, so the group has done its
        // part when the children are placed.
        rect = root ? rt->rect() : rt->RectInParent(parentRect);
        if (rt->layoutGroup && rt->layoutGroup->enabled()) rt->layoutGroup->Arrange();
    }
    for (int i = 0; i < o->childCount(); ++i) place(o->GetChild(i), rect, false);
}

}  // namespace

void UILayout::RunFrom(GameObject* canvasRoot) {
    if (!canvasRoot) return;
    fitSizes(canvasRoot);
    place(canvasRoot, {}, true);
}

void UILayout::Run(Scene& scene) {
    auto& data = scene.Extension<UISceneData>();
    const auto canvases = data.canvases;  // a layout callback may enable a canvas
    for (auto& ref : canvases) {
        Canvas* c = ref.get();
        if (c && c->isActiveAndEnabled() && c->rootCanvas() == c) RunFrom(c->gameObject());
    }
}

void UILayout::RebuildAround(GameObject* object) {
    GameObject* root = nullptr;
    // The loop does not stop at the first Canvas, so root ends as the topmost one. With none it
    // stays null and RunFrom does nothing.
    for (GameObject* o = object; o; o = o->parent())
        if (o->GetComponent<Canvas>()) root = o;
    RunFrom(root);
}

}  // namespace engine
