#include "engine/render/FrameChange.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Renderer.h"

namespace engine {
namespace {
// Field by field: the structs have padding, which memcmp would read.
bool same(const ScissorRect& a, const ScissorRect& b) {
    return a.enabled == b.enabled && (!a.enabled || (a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height));
}

bool same(const UIDrawList& a, const UIDrawList& b) {
    if (a.vertices.size() != b.vertices.size() || a.indices.size() != b.indices.size() ||
        a.commands.size() != b.commands.size())
        return false;
    for (size_t i = 0; i < a.commands.size(); ++i) {
        const UIDrawCommand& x = a.commands[i];
        const UIDrawCommand& y = b.commands[i];
        if (x.texture != y.texture || x.firstIndex != y.firstIndex || x.indexCount != y.indexCount ||
            !same(x.scissor, y.scissor))
            return false;
    }
    static_assert(sizeof(UIVertex) == sizeof(float) * 8, "UIVertex is floats only");
    return std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(UIVertex)) == 0 &&
           std::memcmp(a.indices.data(), b.indices.data(), a.indices.size() * sizeof(uint32_t)) == 0;
}

bool same(const Material& a, const Material& b) {
    return a.color == b.color && a.texture == b.texture && a.emissive == b.emissive && a.unlit == b.unlit &&
           a.transparent == b.transparent;
}

bool same(const WorldDrawList& a, const WorldDrawList& b) {
    if (a.enabled != b.enabled) return false;
    if (!a.enabled) return true;
    const CameraView& c = a.camera;
    const CameraView& d = b.camera;
    if (c.position != d.position || c.rotation != d.rotation || c.fieldOfViewDegrees != d.fieldOfViewDegrees ||
        c.nearPlane != d.nearPlane || c.farPlane != d.farPlane || c.leftHanded != d.leftHanded)
        return false;
    const SceneLighting& l = a.lighting;
    const SceneLighting& m = b.lighting;
    if (l.lightDirection != m.lightDirection || l.lightColor != m.lightColor || l.ambientColor != m.ambientColor ||
        l.fog != m.fog || l.fogColor != m.fogColor || l.fogStart != m.fogStart || l.fogEnd != m.fogEnd)
        return false;
    if (a.draws.size() != b.draws.size()) return false;
    for (size_t i = 0; i < a.draws.size(); ++i) {
        const MeshDraw& x = a.draws[i];
        const MeshDraw& y = b.draws[i];
        if (x.mesh != y.mesh || x.model != y.model || !same(x.material, y.material)) return false;
    }
    return true;
}
}  // namespace

bool FrameChange::Changed(const FrameDrawData& frame) const {
    const Renderer& renderer = Renderer::Get();
    if (!valid_ || generation_ != Renderer::Generation() || revision_ != renderer.ContentRevision()) return true;
    const FrameDrawData& last = last_;
    return frame.viewportWidth != last.viewportWidth || frame.viewportHeight != last.viewportHeight ||
           frame.clearColor != last.clearColor || frame.background != last.background ||
           !same(frame.world, last.world) || !same(frame.ui, last.ui);
}

ScissorRect FrameChange::ChangedArea(const FrameDrawData& frame) const {
    const FrameDrawData& last = last_;
    const UIDrawList& now = frame.ui;
    const UIDrawList& was = last.ui;
    ScissorRect whole;  // disabled
    if (!valid_ || generation_ != Renderer::Generation() || revision_ != Renderer::Get().ContentRevision() ||
        frame.viewportWidth != last.viewportWidth || frame.viewportHeight != last.viewportHeight ||
        frame.clearColor != last.clearColor || frame.background != last.background || !same(frame.world, last.world) ||
        now.vertices.size() != was.vertices.size() || now.commands.size() != was.commands.size() ||
        now.indices != was.indices)
        return whole;
    for (size_t i = 0; i < now.commands.size(); ++i) {
        const UIDrawCommand& x = now.commands[i];
        const UIDrawCommand& y = was.commands[i];
        if (x.texture != y.texture || x.firstIndex != y.firstIndex || x.indexCount != y.indexCount ||
            !same(x.scissor, y.scissor))
            return whole;
    }
    // Every triangle with a changed corner covers its old and its new place.
    glm::vec2 lo(1e9f), hi(-1e9f);
    auto differs = [&](uint32_t v) {
        return v < now.vertices.size() && std::memcmp(&now.vertices[v], &was.vertices[v], sizeof(UIVertex)) != 0;
    };
    for (size_t t = 0; t + 2 < now.indices.size(); t += 3) {
        const uint32_t* tri = &now.indices[t];
        if (!differs(tri[0]) && !differs(tri[1]) && !differs(tri[2])) continue;
        for (int k = 0; k < 3; ++k) {
            if (tri[k] >= now.vertices.size()) continue;
            for (const UIDrawList* list : {&now, &was}) {
                lo = glm::min(lo, list->vertices[tri[k]].position);
                hi = glm::max(hi, list->vertices[tri[k]].position);
            }
        }
    }
    if (hi.x < lo.x) return whole;  // nothing drawn changed (the caller asked Changed first)
    // A pixel of margin for the edges' smoothing; half the window or more is drawn whole.
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)) - 2);
    const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)) - 2);
    const int x1 = std::min(frame.viewportWidth, static_cast<int>(std::ceil(hi.x)) + 2);
    const int y1 = std::min(frame.viewportHeight, static_cast<int>(std::ceil(hi.y)) + 2);
    if (x1 <= x0 || y1 <= y0) return whole;
    if (2LL * (x1 - x0) * (y1 - y0) >= 1LL * frame.viewportWidth * frame.viewportHeight) return whole;
    return ScissorRect{x0, y0, x1 - x0, y1 - y0, true};
}

void FrameChange::Remember(FrameDrawData&& frame) {
    last_ = std::move(frame);
    revision_ = Renderer::Get().ContentRevision();
    generation_ = Renderer::Generation();
    valid_ = true;
}

}  // namespace engine
