/*
 * Finds the graphic under the pointer and turns the primary button's press, movement and release
 * into handler calls. Process keeps a PointerState as an extension of the scene, so a press from
 * one tick can become a click or a drag in a later one. Raycast goes through the canvases from the
 * front and descends each with HitIn; NearestHandler then picks the object that answers for the
 * hit, and Execute calls its handlers. Movement is measured against the position stored by the
 * previous tick, so Process has to run on each tick.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasPass.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PressGuard.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIGraphic.h"

namespace engine {
namespace {

// The pointer's press between ticks; objects held as references that notice destruction.
struct PointerState {
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    Ref<GameObject> press, rawPress, drag;
    RaycastResult pressRaycast;
    // MakeData writes this over the object in pressRaycast, so handlers get null once the pressed
    // object is destroyed.
    Ref<GameObject> pressRaycastObject;
    glm::vec2 pressPosition{0.0f};
    glm::vec2 lastPosition{0.0f};
    double pressTime = 0.0;  // unscaled time of the press (PressGuard)
};

template <class I>
bool HasHandler(GameObject* o) {
    // The handler interfaces do not derive from Component, so the cast goes sideways through the
    // component's real type and finds only those that implement I.
    for (Component* c : o->components())
        if (c->isActiveAndEnabled() && dynamic_cast<I*>(c)) return true;
    return false;
}

template <class I>
GameObject* NearestHandler(GameObject* from) {
    for (GameObject* o = from; o; o = o->parent())
        if (HasHandler<I>(o)) return o;
    return nullptr;
}

template <class I, class F>
void Execute(GameObject* target, const char* callback, F&& call) {
    // Null is normal here: no handler was found, or the object has been destroyed since the press.
    if (!target) return;
    for (Component* c : target->components()) {
        // Tested right before each call, so a handler that disables a later component on the same
        // object keeps the event from it.
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<I*>(c)) Scene::SafeCall(c, callback, [&] { call(h); });
    }
}

// Returns the topmost object hit in o's subtree, or null. Children come before o's own graphic,
// and the last child first, because what is drawn later lies on top. toWindow maps o's local space
// to window pixels; passRoot is true only for the canvas object that starts the pass.
GameObject* HitIn(GameObject* o, const glm::mat4& toWindow, const RectTransform::Rect& parentRect,
                  const glm::vec2& p, bool raycastsAllowed, bool passRoot) {
    if (!o->activeSelf() || o->destroyed()) return nullptr;
    RectTransform* rt = o->GetComponent<RectTransform>();
    // Such a canvas has its own pass and would otherwise be hit at the wrong depth. The pass's own
    // root is exempt, or nothing on it could be hit.
    if (!passRoot && rt && rt->canvas && rt->canvas->enabled() && rt->canvas->drawsOnItsOwn())
        return nullptr;
    // The flag only ever turns off on the way down, so a group further below cannot switch hits
    // back on.
    if (rt && rt->canvasGroup && rt->canvasGroup->enabled() && !rt->canvasGroup->blocksRaycasts)
        raycastsAllowed = false;
    const RectTransform::Rect rect =
        rt ? (passRoot ? rt->rect() : rt->RectInParent(parentRect)) : RectTransform::Rect{};
    glm::vec2 local;
    const bool onPlane = RectTransformUtility::WindowToLocal(toWindow, p, local);
    // A miss on the mask drops the whole subtree, including children that reach outside its
    // rectangle.
    if (rt && rt->mask && rt->mask->enabled() && (!onPlane || !rect.Contains(local)))
        return nullptr;
    for (int i = o->childCount() - 1; i >= 0; --i) {
        GameObject* child = o->GetChild(i);
        const glm::mat4 m = toWindow * RectTransformUtility::LocalMatrix(child);
        if (GameObject* hit = HitIn(child, m, rect, p, raycastsAllowed, false)) return hit;
    }
    if (!raycastsAllowed || !onPlane || !rt || !rt->graphic) return nullptr;
    UIGraphic* g = rt->graphic;
    if (!g->enabled() || !g->raycastTarget()) return nullptr;
    return rect.Contains(local) ? o : nullptr;
}

PointerEventData MakeData(const PointerState& s, const glm::vec2& position) {
    PointerEventData e;
    e.position = position;
    e.delta = position - s.lastPosition;
    e.pressPosition = s.pressPosition;
    e.pointerPress = s.press.get();
    e.rawPointerPress = s.rawPress.get();
    e.pointerDrag = s.drag.get();
    e.pointerPressRaycast = s.pressRaycast;
    e.pointerPressRaycast.gameObject = s.pressRaycastObject.get();
    e.dragging = s.dragging;
    e.eligibleForClick = s.eligibleForClick;
    return e;
}

}  // namespace

RaycastResult EventSystem::Raycast(Scene& scene, const glm::vec2& p) {
    RaycastResult result;
    result.screenPosition = p;
    const auto passes = CanvasPass::InDrawOrder(scene, Screen::width(), Screen::height());
    // Drawing order runs from back to front, so the reverse meets the topmost canvas first.
    for (auto it = passes.rbegin(); it != passes.rend(); ++it) {
        const ScissorRect& clip = it->scissor;
        if (clip.enabled && (p.x < clip.x || p.y < clip.y || p.x > clip.x + clip.width ||
                             p.y > clip.y + clip.height))
            continue;
        GameObject* root = it->canvas->gameObject();
        // HitIn sees only groups from the canvas object downwards; those above a nested canvas are
        // folded in here.
        if (GameObject* hit = HitIn(root, it->toWindow, {}, p,
                                    CanvasGroup::AllowsRaycasts(root->parent()), true)) {
            result.gameObject = hit;
            return result;
        }
    }
    return result;
}

GameObject* EventSystem::currentDrag(Scene& scene) {
    auto& s = scene.Extension<PointerState>();
    return s.dragging ? s.drag.get() : nullptr;
}

void EventSystem::Process(Scene& scene) {
    auto& s = scene.Extension<PointerState>();
    const glm::vec2 pos = Input::mousePosition();

    if (Input::GetMouseButtonDown(0)) {
        s = PointerState{};
        const RaycastResult hit = Raycast(scene, pos);
        s.pressed = true;
        s.eligibleForClick = true;
        s.pressPosition = s.lastPosition = pos;
        s.pressTime = Time::unscaledTime();
        s.pressRaycast = hit;
        s.pressRaycastObject = hit.gameObject;
        // A screen still waiting for the finger swallows the press where it lands: it reaches
        // no handler, and its release clicks nothing.
        if (!PressGuard::Accepts(hit.gameObject, s.pressTime)) return;
        // A refused press leaves before this point with press and drag empty but pressed set, so
        // the ticks until the release find nobody to notify.
        s.rawPress = hit.gameObject;
        GameObject* down = NearestHandler<IPointerDownHandler>(hit.gameObject);
        // The click handler stands in so that the release has an object to compare with;
        // OnPointerDown still goes only to down.
        s.press = down ? down : NearestHandler<IPointerClickHandler>(hit.gameObject);
        s.drag = NearestHandler<IDragHandler>(hit.gameObject);
        PointerEventData e = MakeData(s, pos);
        e.pointerCurrentRaycast = hit;
        Execute<IInitializePotentialDragHandler>(s.drag.get(), "OnInitializePotentialDrag",
                                                 [&](auto* h) { h->OnInitializePotentialDrag(e); });
        Execute<IPointerDownHandler>(down, "OnPointerDown", [&](auto* h) { h->OnPointerDown(e); });
        return;
    }
    if (!s.pressed) {
        s.lastPosition = pos;
        return;
    }

    const bool released = Input::GetMouseButtonUp(0);
    const bool moved = pos != s.lastPosition;
    if (!s.dragging && s.drag && moved) {
        // Pixels divided by the scale give canvas units: at a scale of 0.5, 10 pixels count as 20
        // units and reach the threshold.
        const float travelled = glm::length(pos - s.pressPosition) / Canvas::ScaleFactor();
        if (travelled >= dragThreshold_) {
            PointerEventData e = MakeData(s, pos);
            Execute<IBeginDragHandler>(s.drag.get(), "OnBeginDrag",
                                       [&](auto* h) { h->OnBeginDrag(e); });
            // Set after e was built, so OnBeginDrag sees dragging as false and the PointerUp below
            // sees it as true.
            s.dragging = true;
            // An object that takes both the press and the drag keeps its eligibility, so a release
            // over it still clicks after the drag.
            if (s.press && s.press.get() != s.drag.get()) {
                PointerEventData up = MakeData(s, pos);
                Execute<IPointerUpHandler>(s.press.get(), "OnPointerUp",
                                           [&](auto* h) { h->OnPointerUp(up); });
                s.press.reset();
                s.eligibleForClick = false;
            }
        }
    }
    // Not an else branch: the tick that begins a drag also sends its first OnDrag.
    if (s.dragging && moved && s.drag) {
        PointerEventData e = MakeData(s, pos);
        e.pointerCurrentRaycast = Raycast(scene, pos);
        Execute<IDragHandler>(s.drag.get(), "OnDrag", [&](auto* h) { h->OnDrag(e); });
    }

    if (released) {
        // Taken before OnPointerUp runs, so whatever that handler moves or opens does not change
        // the object by which click and drop are judged.
        const RaycastResult hit = Raycast(scene, pos);
        PointerEventData e = MakeData(s, pos);
        e.pointerCurrentRaycast = hit;
        GameObject* press = s.press.get();
        Execute<IPointerUpHandler>(press, "OnPointerUp", [&](auto* h) { h->OnPointerUp(e); });
        // The guard is asked again: a screen that opened over the held press (it began before
        // the screen) takes no click from it.
        if (press && s.eligibleForClick &&
            NearestHandler<IPointerClickHandler>(hit.gameObject) == press &&
            PressGuard::Accepts(press, s.pressTime))
            Execute<IPointerClickHandler>(press, "OnPointerClick",
                                          [&](auto* h) { h->OnPointerClick(e); });
        // The drop target hears first, while the dragged object has not yet been told that the
        // drag is over. The state is reset only afterwards, so currentDrag still answers during
        // both calls.
        if (s.dragging) {
            Execute<IDropHandler>(NearestHandler<IDropHandler>(hit.gameObject), "OnDrop",
                                  [&](auto* h) { h->OnDrop(e); });
            Execute<IEndDragHandler>(s.drag.get(), "OnEndDrag", [&](auto* h) { h->OnEndDrag(e); });
        }
        s = PointerState{};
    }
    // Stays last, because the movement test and the deltas above need the previous tick's
    // position.
    s.lastPosition = pos;
}

}  // namespace engine
