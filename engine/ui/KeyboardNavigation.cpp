/*
 * Moves a keyboard focus between buttons and keeps a ring image around the focused one. Update
 * turns key presses into Move or Press, and LateUpdate then drops a focus that can no longer be
 * reached and places the ring. Both work on focused_, which can go stale between ticks, so it is
 * put through _Reachable again before it is used. The ring is created on first need and afterwards
 * only shown, moved or hidden.
 */
#include "engine/ui/KeyboardNavigation.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {
bool centreOf(const Button* button, glm::vec2& p) {
    return RectTransformUtility::ScreenCenterOf(button->gameObject(), p);
}

// Screen directions (y grows downwards).
glm::vec2 directionOf(Key key) {
    switch (key) {
        case Key::Left:
            return {-1.0f, 0.0f};
        case Key::Right:
            return {1.0f, 0.0f};
        case Key::Up:
            return {0.0f, -1.0f};
        case Key::Down:
            return {0.0f, 1.0f};
        default:
            return {0.0f, 0.0f};
    }
}
}  // namespace

// The callback is asked anew on each call, and an unset one or a null answer falls back to this
// object, so callers may use the result unchecked.
GameObject* KeyboardNavigation::_Scope() const {
    GameObject* s = scope ? scope() : nullptr;
    return s ? s : gameObject();
}

// The cheap tests come first and the raycast last, because this runs for each button below the
// scope whenever candidates are gathered.
bool KeyboardNavigation::_Reachable(Button* button) const {
    if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return false;
    GameObject* s = _Scope();
    // The scope object itself passes this test, as do its descendants.
    if (button->gameObject() != s && !button->gameObject()->IsChildOf(s)) return false;
    glm::vec2 p;
    if (!centreOf(button, p)) return false;
    if (p.x < 0.0f || p.y < 0.0f || p.x > Screen::width() || p.y > Screen::height()) return false;
    Scene* scene = SceneManager::Active();
    if (!scene) return false;
    // A tap there must reach this button: the nearest button above the hit object is it.
    const RaycastResult hit = EventSystem::Raycast(*scene, p);
    // The hit may be a label or picture inside the button, so the search goes upwards from it.
    Button* reached = hit.gameObject ? hit.gameObject->GetComponentInParent<Button>() : nullptr;
    return reached == button;
}

std::vector<Button*> KeyboardNavigation::Candidates() const {
    std::vector<Button*> out;
    for (Button* b : _Scope()->GetComponentsInChildren<Button>())
        if (_Reachable(b)) out.push_back(b);
    return out;
}

void KeyboardNavigation::Focus(Button* button) { focused_ = button; }

void KeyboardNavigation::Move(Key key) {
    const std::vector<Button*> candidates = Candidates();
    if (candidates.empty()) {
        focused_ = nullptr;
        return;
    }
    Button* current = focused_.get();
    // With no usable focus the key only picks the first candidate; it does not also move on from
    // there.
    if (!current || !_Reachable(current)) {
        focused_ = candidates.front();
        return;
    }
    if (key == Key::Tab) {
        for (size_t i = 0; i < candidates.size(); ++i)
            if (candidates[i] == current) {
                // The remainder wraps round: with three candidates, index 2 leads to (2 + 1) % 3 =
                // 0. A single candidate leads back to itself.
                focused_ = candidates[(i + 1) % candidates.size()];
                return;
            }
        return;
    }
    const glm::vec2 dir = directionOf(key);
    glm::vec2 from;
    // A key without a direction ends here and leaves the focus as it is.
    if (dir == glm::vec2(0.0f) || !centreOf(current, from)) return;
    // The nearest button ahead; being off to the side costs twice its distance, so the button
    // in line wins over a closer one diagonally.
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : candidates) {
        glm::vec2 to;
        if (b == current || !centreOf(b, to)) continue;
        const glm::vec2 d = to - from;
        const float ahead = glm::dot(d, dir);
        // Drops buttons behind the current one and those level with it, such as its row neighbours
        // on Up, with one pixel of tolerance.
        if (ahead <= 1.0f) continue;
        // As dir has length one, this cross product is the distance from the line through the
        // current centre. Going right from (100, 100), a button at (300, 100) scores 200, while
        // one at (200, 180) scores 100 + 2 * 80 = 260 and loses although it is closer.
        const float aside = std::abs(d.x * dir.y - d.y * dir.x);
        const float score = ahead + 2.0f * aside;
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    // With nothing ahead the focus stays put; arrows do not wrap round as Tab does.
    if (best) focused_ = best;
}

void KeyboardNavigation::Update() {
    // A pointer press ends the tick's work here, so keys pressed in the same tick are ignored.
    if (Input::GetMouseButtonDown(0)) {
        focused_ = nullptr;
        return;
    }
    for (Key key : {Key::Left, Key::Right, Key::Up, Key::Down, Key::Tab})
        if (Input::GetKeyDown(key)) Move(key);
    // Comes after the moves, so an arrow and Enter in the same tick press the newly focused
    // button.
    if (Input::GetKeyDown(Key::Enter) && focused_ && _Reachable(focused_.get())) focused_->Press();
}

GameObject* KeyboardNavigation::ring() {
    // A ring destroyed from elsewhere is built again.
    if (!ring_ || ring_->destroyed()) {
        GameObject* o = GameObject::Create("KeyboardFocus", gameObject());
        RectTransform::Of(o);
        auto* image = o->AddComponent<Image>();
        image->SetSprite(ringSprite);
        image->type = Image::Type::Sliced;
        // The ring lies on top of the button. If it took raycasts, _Reachable would hit the ring
        // instead and the focus would be lost.
        image->SetRaycastTarget(false);
        // Stays hidden until LateUpdate has given it a place and size.
        o->SetActive(false);
        ring_ = o;
    }
    return ring_.get();
}

void KeyboardNavigation::LateUpdate() {
    Button* button = focused_.get();
    if (button && !_Reachable(button)) {
        focused_ = nullptr;
        button = nullptr;
    }
    if (!button) {
        if (ring_ && !ring_->destroyed()) ring_->SetActive(false);
        return;
    }
    GameObject* r = ring();
    // Over everything else of the canvas, toasts that appear later included.
    if (r->GetSiblingIndex() != gameObject()->childCount() - 1) r->SetAsLastSibling();
    glm::vec3 corners[4];
    button->gameObject()->GetComponent<RectTransform>()->GetWorldCorners(corners);
    // Corners 0 and 2 are opposite, so they are enough to span the button in this object's space,
    // which is also the ring's parent space.
    const glm::vec3 lo = gameObject()->InverseTransformPoint(corners[0]);
    const glm::vec3 hi = gameObject()->InverseTransformPoint(corners[2]);
    auto* rt = RectTransform::Of(r);
    const RectTransform::Rect parent = RectTransform::Of(gameObject())->rect();
    // With both anchors at the parent's centre, the anchored position counts from that centre and
    // sizeDelta is the full size.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetAnchoredPosition(glm::vec2((lo + hi) * 0.5f) - parent.center());
    // The padding is added on both sides: a 200 x 80 button with padding 14 gets a 228 x 108 ring.
    // The absolute value keeps the size positive for a mirrored button.
    rt->SetSizeDelta(glm::abs(glm::vec2(hi - lo)) + glm::vec2(2.0f * ringPadding));
    r->SetActive(true);
}

// LateUpdate does not hide the ring once the component is disabled, so it is done here. The focus
// itself is kept.
void KeyboardNavigation::OnDisable() {
    if (ring_ && !ring_->destroyed()) ring_->SetActive(false);
}

}  // namespace engine
