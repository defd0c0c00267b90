#include "engine/render/FrameChange.h"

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

void FrameChange::Remember(FrameDrawData&& frame) {
    last_ = std::move(frame);
    revision_ = Renderer::Get().ContentRevision();
    generation_ = Renderer::Generation();
    valid_ = true;
}

}  // namespace engine
