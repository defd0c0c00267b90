#include "engine/render/FrameChange.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/Frustum.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
// Field by field: the structs have padding, which memcmp would read.
bool same(const ScissorRect& a, const ScissorRect& b) {
    return a.enabled == b.enabled &&
           (!a.enabled || (a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height));
}

bool same(const UIDrawList& a, const UIDrawList& b) {
    if (a.vertices.size() != b.vertices.size() || a.indices.size() != b.indices.size() ||
        a.commands.size() != b.commands.size())
        return false;
    for (size_t i = 0; i < a.commands.size(); ++i) {
        const UIDrawCommand& x = a.commands[i];
        const UIDrawCommand& y = b.commands[i];
        if (x.texture != y.texture || x.firstIndex != y.firstIndex ||
            x.indexCount != y.indexCount || !same(x.scissor, y.scissor))
            return false;
    }
    static_assert(sizeof(UIVertex) == sizeof(float) * 8, "UIVertex is floats only");
    return std::memcmp(a.vertices.data(), b.vertices.data(),
                       a.vertices.size() * sizeof(UIVertex)) == 0 &&
           std::memcmp(a.indices.data(), b.indices.data(), a.indices.size() * sizeof(uint32_t)) ==
               0;
}

bool same(const Material& a, const Material& b) {
    return a.color == b.color && a.texture == b.texture && a.emissive == b.emissive &&
           a.unlit == b.unlit && a.transparent == b.transparent;
}

// The same camera and light (or no world in either).
bool sameView(const WorldDrawList& a, const WorldDrawList& b) {
    if (a.enabled != b.enabled) return false;
    if (!a.enabled) return true;
    const CameraView& c = a.camera;
    const CameraView& d = b.camera;
    if (c.position != d.position || c.rotation != d.rotation ||
        c.fieldOfViewDegrees != d.fieldOfViewDegrees || c.nearPlane != d.nearPlane ||
        c.farPlane != d.farPlane || c.leftHanded != d.leftHanded)
        return false;
    const SceneLighting& l = a.lighting;
    const SceneLighting& m = b.lighting;
    if (l.lightDirection != m.lightDirection || l.lightColor != m.lightColor ||
        l.ambientColor != m.ambientColor || l.fog != m.fog || l.fogColor != m.fogColor ||
        l.fogStart != m.fogStart || l.fogEnd != m.fogEnd)
        return false;
    return true;
}

bool same(const MeshDraw& x, const MeshDraw& y) {
    return x.mesh == y.mesh && x.model == y.model && same(x.material, y.material);
}

bool same(const WorldDrawList& a, const WorldDrawList& b) {
    if (!sameView(a, b)) return false;
    if (!a.enabled) return true;
    if (a.draws.size() != b.draws.size()) return false;
    for (size_t i = 0; i < a.draws.size(); ++i) {
        if (!same(a.draws[i], b.draws[i])) return false;
    }
    return true;
}
// A triangle as drawn: its command's texture and clip, and its corners.
struct Triangle {
    const UIDrawCommand* command;
    const UIVertex* corners[3];
};
using Triangles = std::vector<Triangle>;

Triangles trianglesOf(const UIDrawList& list) {
    Triangles out;
    out.reserve(list.indices.size() / 3);
    for (const UIDrawCommand& c : list.commands) {
        const size_t end =
            std::min<size_t>(list.indices.size(), size_t{c.firstIndex} + c.indexCount);
        for (size_t i = c.firstIndex; i + 2 < end; i += 3) {
            const uint32_t* tri = &list.indices[i];
            if (tri[0] >= list.vertices.size() || tri[1] >= list.vertices.size() ||
                tri[2] >= list.vertices.size())
                continue;  // drawn by no one
            out.push_back(
                {&c, {&list.vertices[tri[0]], &list.vertices[tri[1]], &list.vertices[tri[2]]}});
        }
    }
    return out;
}

struct Box {
    glm::vec2 lo, hi;
};

bool near(const Box& a, const Box& b, float gap) {
    return a.lo.x <= b.hi.x + gap && b.lo.x <= a.hi.x + gap && a.lo.y <= b.hi.y + gap &&
           b.lo.y <= a.hi.y + gap;
}

float area(const Box& b) { return (b.hi.x - b.lo.x + 4.0f) * (b.hi.y - b.lo.y + 4.0f); }

Box joined(const Box& a, const Box& b) { return {glm::min(a.lo, b.lo), glm::max(a.hi, b.hi)}; }

// The changed triangles' boxes joined where they touch or nearly do, then the pair that grows
// least when joined until only a few areas are left: sparkles at both ends of the lot are drawn
// as two small areas instead of one that spans the lot. Each area is a pass of its own (a clear,
// the world, the UI commands that touch it): a dozen small ones cost less than the few long
// strips that joining a full lot's sparkles down to six made, but past that they are joined.
std::vector<Box> mergeNearby(std::vector<Box> boxes) {
    constexpr float kGap = 16.0f;        // pixels between areas that are drawn as one
    constexpr size_t kMaxAreas = 12;     // passes over the UI a frame
    constexpr size_t kMaxSeparate = 64;  // past this many apart, one box around everything
    // Bounded so a frame of scattered changes (a burst of particles) costs little here: the
    // joining passes stop at kMaxSeparate boxes, and the pairwise joining below starts from at
    // most that many.
    auto around = [](const std::vector<Box>& all) {
        Box box = all.front();
        for (const Box& b : all) box = joined(box, b);
        return std::vector<Box>{box};
    };
    std::vector<Box> out;
    for (bool merged = true; merged;) {
        merged = false;
        out.clear();
        for (const Box& b : boxes) {
            auto hit = std::find_if(out.begin(), out.end(),
                                    [&](const Box& o) { return near(o, b, kGap); });
            if (hit != out.end()) {
                *hit = joined(*hit, b);
                merged = true;
            } else if (out.size() == kMaxSeparate) {
                return around(boxes);
            } else {
                out.push_back(b);
            }
        }
        boxes.swap(out);
    }
    while (boxes.size() > kMaxAreas) {
        size_t bestA = 0, bestB = 1;
        float bestGrowth = 1e30f;
        for (size_t a = 0; a < boxes.size(); ++a)
            for (size_t b = a + 1; b < boxes.size(); ++b) {
                const float growth =
                    area(joined(boxes[a], boxes[b])) - area(boxes[a]) - area(boxes[b]);
                if (growth < bestGrowth) bestGrowth = growth, bestA = a, bestB = b;
            }
        boxes[bestA] = joined(boxes[bestA], boxes[bestB]);
        boxes.erase(boxes.begin() + static_cast<long>(bestB));
    }
    return boxes;
}

// The window pixels a world draw can cover: the box around its bounding sphere as the camera
// sees it. False when that cannot be told (a mesh of unknown size, a sphere reaching behind the
// camera's near plane): the frame is then drawn whole.
bool worldDrawBox(const MeshDraw& draw, const glm::mat4& view, const glm::mat4& projection,
                  const CameraView& camera, glm::vec2 viewport, Box& out) {
    glm::vec3 center;
    float radius = 0.0f;
    if (!Renderer::Get().MeshBounds(draw.mesh, center, radius)) return false;
    const float scale =
        std::max({glm::length(glm::vec3(draw.model[0])), glm::length(glm::vec3(draw.model[1])),
                  glm::length(glm::vec3(draw.model[2]))});
    radius *= scale;
    const glm::vec3 eye = glm::vec3(view * draw.model * glm::vec4(center, 1.0f));
    // Out of the view (as the renderer culls it): nothing of it shows.
    if (Frustum(projection).Outside(eye, radius)) {
        out = {glm::vec2(-1.0f), glm::vec2(-1.0f)};
        return true;
    }
    if (eye.z + radius > -camera.nearPlane) return false;
    // The sphere lies inside the cube around it, and a projection of points before the camera
    // keeps straight lines straight: the cube's eight corners bound the sphere's picture.
    out = {glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p =
            eye + radius * glm::vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        const glm::vec4 clip = projection * glm::vec4(p, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const glm::vec2 pixel{(ndc.x + 1.0f) * 0.5f * viewport.x,
                              (1.0f - ndc.y) * 0.5f * viewport.y};
        out.lo = glm::min(out.lo, pixel);
        out.hi = glm::max(out.hi, pixel);
    }
    return true;
}

// The boxes around the world draws that differ between two frames seen by the same camera in
// the same light (a spinning coin behind a popup), old place and new; false when the world
// changed too much or in a way no box can hold, and the frame is drawn whole.
bool worldChanges(const WorldDrawList& now, const WorldDrawList& was, glm::vec2 viewport,
                  std::vector<Box>& boxes) {
    // Every coin of a course spins, behind a popup too: some seventy of them, most out of view.
    constexpr size_t kMostChangedDraws = 256;
    if (!now.enabled || !sameView(now, was) || now.draws.size() != was.draws.size()) return false;
    const glm::mat4 view = now.camera.ViewMatrix();
    const glm::mat4 projection = now.camera.ProjectionMatrix(viewport.x / viewport.y);
    size_t changed = 0;
    for (size_t i = 0; i < now.draws.size(); ++i) {
        const MeshDraw& x = now.draws[i];
        const MeshDraw& y = was.draws[i];
        if (same(x, y)) continue;
        if (++changed > kMostChangedDraws) return false;
        Box a, b;
        if (!worldDrawBox(x, view, projection, now.camera, viewport, a) ||
            !worldDrawBox(y, view, projection, was.camera, viewport, b))
            return false;
        for (const Box& box : {a, b})
            if (box.hi.x >= 0.0f && box.hi.y >= 0.0f && box.lo.x <= viewport.x &&
                box.lo.y <= viewport.y)
                boxes.push_back(box);
    }
    return true;
}

bool sameTriangle(const Triangle& a, const Triangle& b) {
    if (a.command->texture != b.command->texture || !same(a.command->scissor, b.command->scissor))
        return false;
    for (int k = 0; k < 3; ++k)
        if (std::memcmp(a.corners[k], b.corners[k], sizeof(UIVertex)) != 0) return false;
    return true;
}
}  // namespace

bool FrameChange::Changed(const FrameDrawData& frame) const {
    return !SameBehindTheUI(frame) || !same(frame.world, last_.world) || !same(frame.ui, last_.ui);
}

bool FrameChange::SameBehindTheUI(const FrameDrawData& frame) const {
    const FrameDrawData& last = last_;
    return valid_ && generation_ == Renderer::Generation() &&
           revision_ == Renderer::Get().ContentRevision() &&
           frame.viewportWidth == last.viewportWidth &&
           frame.viewportHeight == last.viewportHeight && frame.clearColor == last.clearColor &&
           frame.background == last.background && frame.worldScale == last.worldScale;
}

bool FrameChange::WorldUnchanged(const FrameDrawData& frame) const {
    return SameBehindTheUI(frame) && same(frame.world, last_.world);
}

std::vector<ScissorRect> FrameChange::ChangedAreas(const FrameDrawData& frame) const {
    const FrameDrawData& last = last_;
    const std::vector<ScissorRect> whole;
    if (!SameBehindTheUI(frame)) return whole;
    std::vector<Box> boxes;
    const glm::vec2 viewport(frame.viewportWidth, frame.viewportHeight);
    if (!same(frame.world, last.world) && !worldChanges(frame.world, last.world, viewport, boxes))
        return whole;
    // The triangles of both frames in drawing order, paired in order: equal ones where they
    // match, and where one frame has more (a text grew a glyph, a label showed) its extra run is
    // skipped when the two match again after it. Paired equal triangles draw the same pixels in
    // the same order, so every pixel that differs lies under a triangle left over, old or new:
    // the boxes around those cover the change.
    const Triangles now = trianglesOf(frame.ui);
    const Triangles was = trianglesOf(last.ui);
    auto cover = [&](const Triangle& t) {
        Box box{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (const UIVertex* v : t.corners) {
            box.lo = glm::min(box.lo, v->position);
            box.hi = glm::max(box.hi, v->position);
        }
        boxes.push_back(box);
    };
    long extra = static_cast<long>(now.size()) - static_cast<long>(was.size());
    size_t i = 0, j = 0;
    while (i < now.size() && j < was.size()) {
        if (sameTriangle(now[i], was[j])) {
            ++i, ++j;
        } else if (extra > 0 && i + extra < now.size() && sameTriangle(now[i + extra], was[j])) {
            for (long k = 0; k < extra; ++k) cover(now[i + k]);
            i += extra;
            extra = 0;
        } else if (extra < 0 && j - extra < was.size() && sameTriangle(now[i], was[j - extra])) {
            for (long k = 0; k < -extra; ++k) cover(was[j + k]);
            j -= extra;
            extra = 0;
        } else {
            cover(now[i++]);
            cover(was[j++]);
        }
    }
    for (; i < now.size(); ++i) cover(now[i]);
    for (; j < was.size(); ++j) cover(was[j]);
    // What changed is out of view (coins spinning further down the course): nothing to draw.
    if (boxes.empty()) return {ScissorRect{0, 0, 0, 0, true}};

    std::vector<ScissorRect> areas;
    long long pixels = 0;
    for (const Box& box : mergeNearby(std::move(boxes))) {
        // A pixel of margin for the edges' smoothing.
        const int x0 = std::max(0, static_cast<int>(std::floor(box.lo.x)) - 2);
        const int y0 = std::max(0, static_cast<int>(std::floor(box.lo.y)) - 2);
        const int x1 = std::min(frame.viewportWidth, static_cast<int>(std::ceil(box.hi.x)) + 2);
        const int y1 = std::min(frame.viewportHeight, static_cast<int>(std::ceil(box.hi.y)) + 2);
        if (x1 <= x0 || y1 <= y0) continue;  // off the window
        areas.push_back(ScissorRect{x0, y0, x1 - x0, y1 - y0, true});
        pixels += 1LL * (x1 - x0) * (y1 - y0);
    }
    // Half the window or more is drawn whole.
    if (areas.empty() || 2 * pixels >= 1LL * frame.viewportWidth * frame.viewportHeight)
        return whole;
    return areas;
}

void FrameChange::Remember(FrameDrawData&& frame) {
    last_ = std::move(frame);
    revision_ = Renderer::Get().ContentRevision();
    generation_ = Renderer::Generation();
    valid_ = true;
}

}  // namespace engine
