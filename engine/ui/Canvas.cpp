/*
 * Keeps a root screen canvas sized to the window and converts points between canvas units, the
 * reference layout and window pixels. Awake ties the canvas to its RectTransform, and FitWindow
 * then resizes that rectangle through SizeFor. ComputeMapping serves both kinds of canvas: a
 * screen canvas scales from the window alone, while a world canvas projects its root object's
 * position through one view-projection function that all canvases share. The static conversions
 * read the Screen size on each call, so a stored result goes stale when the window changes.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISceneData.h"

namespace engine {
namespace {
// Built at first use, so the hook can be set or read even during static initialization.
std::function<glm::mat4()>& worldViewProjection() {
    static std::function<glm::mat4()> fn;
    return fn;
}
bool project(const glm::mat4& vp, const glm::vec3& p, int w, int h, glm::vec2& out, float& depth) {
    const glm::vec4 clip = vp * glm::vec4(p, 1.0f);
    // w is near zero in the camera's plane and negative behind it. Dividing by it would blow up or
    // mirror the point, so out and depth are left untouched.
    if (clip.w <= 1e-4f) return false;
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    out = {(ndc.x + 1.0f) * 0.5f * static_cast<float>(w),
           (1.0f - ndc.y) * 0.5f * static_cast<float>(h)};
    depth = clip.w;
    return true;
}
}  // namespace

void Canvas::Awake() {
    rect_ = RectTransform::Of(gameObject());
    rect_->canvas = this;
    FitWindow();
}

glm::vec2 Canvas::SizeFor(int windowWidth, int windowHeight) {
    // A side of zero would end up as a divisor below.
    if (windowWidth <= 0 || windowHeight <= 0) return {kReferenceWidth, kReferenceHeight};
    const float w = static_cast<float>(windowWidth), h = static_cast<float>(windowHeight);
    // The side that limits the scale keeps its reference length exactly, so a 9:16 window's
    // canvas is the reference to the last bit.
    if (w * kReferenceHeight <= h * kReferenceWidth)
        return {kReferenceWidth, std::max(kReferenceHeight, h * kReferenceWidth / w)};
    // A 1920 x 1080 window gives 1920 * 1920 / 1080, about 3413 units across, and 1920 high.
    return {std::max(kReferenceWidth, w * kReferenceHeight / h), kReferenceHeight};
}

void Canvas::FitWindow() {
    // Nested and world canvases keep the rectangle they were given; rect_ is null until Awake.
    if (!rect_ || renderMode_ != RenderMode::Screen || rootCanvas() != this) return;
    const glm::vec2 size = SizeFor(Screen::width(), Screen::height());
    if (rect_->anchorMin() == glm::vec2(0.5f) && rect_->anchorMax() == glm::vec2(0.5f) &&
        rect_->pivot() == glm::vec2(0.5f))
        rect_->SetSizeDelta(size);
    else
        rect_->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
}

void Canvas::SetRenderMode(RenderMode mode) {
    // Set before the fit, which tests it. Switching to World leaves the last size in place.
    renderMode_ = mode;
    FitWindow();
}

void Canvas::OnEnable() {
    if (Scene* s = gameObject()->scene())
        UISceneData::Add(s->Extension<UISceneData>().canvases, this);
}

void Canvas::OnDisable() {
    if (Scene* s = gameObject()->scene())
        UISceneData::Remove(s->Extension<UISceneData>().canvases, this);
}

void Canvas::OnDestroy() {
    // Another canvas may have taken the slot since, and its entry must stay.
    if (rect_ && rect_->canvas == this) rect_->canvas = nullptr;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // The walk does not stop at the first canvas found, so the last one kept is the outermost.
    for (GameObject* o = gameObject()->parent(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

bool Canvas::drawsOnItsOwn() const { return overrideSorting_ || rootCanvas() == this; }

Canvas::Mapping Canvas::ComputeMapping(int windowWidth, int windowHeight) const {
    Mapping m;
    const Canvas* root = rootCanvas();
    if (root->renderMode_ == RenderMode::Screen) {
        m.scale = std::min(windowWidth / kReferenceWidth, windowHeight / kReferenceHeight);
        m.origin = {windowWidth * 0.5f, windowHeight * 0.5f};
        return m;
    }
    auto& fn = worldViewProjection();
    if (!fn) {
        m.valid = false;
        return m;
    }
    const glm::mat4 vp = fn();
    const glm::vec3 anchor = root->gameObject()->position();
    float depth = 0.0f;
    if (!project(vp, anchor, windowWidth, windowHeight, m.origin, depth)) {
        m.valid = false;
        return m;
    }
    // Pixels per world unit at the anchor's depth: unproject a point one pixel-row-ish away.
    const glm::vec4 clip = vp * glm::vec4(anchor, 1.0f);
    // Moving clip y by 0.1 * w shifts the point by 0.1 in normalized y at the same depth. That
    // range spans 2 over the window's height, hence the 0.05 below: 96 pixels of 1920.
    const glm::vec4 offsetClip = clip + glm::vec4(0.0f, 0.1f * clip.w, 0.0f, 0.0f);
    const glm::vec4 back = glm::inverse(vp) * offsetClip;
    const float worldDistance = glm::length(glm::vec3(back) / back.w - anchor);
    const float pixelDistance = 0.05f * static_cast<float>(windowHeight);
    const float pixelsPerWorldUnit = worldDistance > 1e-6f ? pixelDistance / worldDistance : 0.0f;
    const glm::vec3 s = root->gameObject()->lossyScale();
    // Only the x scale counts, and a mirrored object keeps a positive size.
    m.scale = pixelsPerWorldUnit * std::fabs(s.x);
    m.depth = depth;
    m.valid = m.scale > 0.0f;
    return m;
}

float Canvas::ScaleFactor() {
    return std::min(Screen::width() / kReferenceWidth, Screen::height() / kReferenceHeight);
}

glm::vec2 Canvas::CanvasToWindow(const glm::vec2& c) {
    const float s = ScaleFactor();
    return {Screen::width() * 0.5f + c.x * s, Screen::height() * 0.5f - c.y * s};
}

glm::vec2 Canvas::WindowToCanvas(const glm::vec2& w) {
    const float s = ScaleFactor();
    return {(w.x - Screen::width() * 0.5f) / s, (Screen::height() * 0.5f - w.y) / s};
}

glm::vec2 Canvas::LayoutToWindow(const glm::vec2& l) {
    // On a 1080 x 2400 window, layout (0, 0) becomes canvas (-540, 960) and then window pixel (0,
    // 240).
    return CanvasToWindow({l.x - kReferenceWidth * 0.5f, kReferenceHeight * 0.5f - l.y});
}

glm::vec2 Canvas::WindowToLayout(const glm::vec2& w) {
    const glm::vec2 c = WindowToCanvas(w);
    return {c.x + kReferenceWidth * 0.5f, kReferenceHeight * 0.5f - c.y};
}

void Canvas::SetWorldViewProjection(std::function<glm::mat4()> viewProjection) {
    worldViewProjection() = std::move(viewProjection);
}

bool Canvas::hasWorldCamera() { return static_cast<bool>(worldViewProjection()); }

}  // namespace engine
