/*
 * Finds which 2D areas overlap and turns the changes since the last step into enter, stay and exit
 * calls. Step collects the quads of the active colliders, narrows the candidates by their bounds,
 * confirms them with Overlap and compares the result with the pairs stored per scene in
 * TriggerState. ColliderRemoved works on the same stored pairs, ending those of one collider
 * without waiting for the next step.
 */
#include "engine/ui/Trigger2DSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Collider2D.h"
#include "engine/ui/UISceneData.h"

namespace engine {
namespace {

// The refs tell whether both colliders are still alive; the raw pointers only serve as identities
// and are compared, not dereferenced, so a pair can still be matched after a ref has gone empty.
struct Pair {
    Ref<Collider2D> a, b;
    Collider2D* rawA = nullptr;
    Collider2D* rawB = nullptr;
    bool Is(const Collider2D* x, const Collider2D* y) const {
        return (rawA == x && rawB == y) || (rawA == y && rawB == x);
    }
};

struct TriggerState {
    std::vector<Pair> pairs;
};

enum class Kind { Enter, Stay, Exit };

void deliver(Collider2D* self, Collider2D* other, Kind kind) {
    GameObject* o = self->gameObject();
    // An object that is no longer active hears nothing, so when one side of a pair is deactivated
    // only the other side gets the exit.
    if (!o->activeInHierarchy()) return;
    for (Component* c : o->components()) {
        if (!c->isActiveAndEnabled()) continue;
        switch (kind) {
            case Kind::Enter:
                Scene::SafeCall(c, "OnTriggerEnter2D", [&] { c->OnTriggerEnter2D(other); });
                break;
            case Kind::Stay:
                Scene::SafeCall(c, "OnTriggerStay2D", [&] { c->OnTriggerStay2D(other); });
                break;
            case Kind::Exit:
                Scene::SafeCall(c, "OnTriggerExit2D", [&] { c->OnTriggerExit2D(other); });
                break;
        }
    }
}

void deliverBoth(const Pair& p, Kind kind) {
    Collider2D* a = p.a.get();
    Collider2D* b = p.b.get();
    if (!a || !b) return;
    deliver(a, b, kind);
    // The first delivery runs component code that may destroy either collider, so both refs are
    // read again before the second.
    if (p.a.get() && p.b.get()) deliver(b, a, kind);
}

struct Shape {
    Collider2D* collider;
    float poly[8];
    glm::vec2 lo, hi;
};

}  // namespace

// Separating axis test: two convex quads are apart exactly when, along the normal of one of their
// edges, their projections do not overlap. The points are x, y pairs in order around the quad. For
// squares spanning x 0 to 1 and 1 to 2, the normal (-1, 0) gives -1 to 0 and -2 to -1; these meet
// at -1, within the margin of 0.0003, so the result is false.
bool Trigger2DSystem::Overlap(const float (&a)[8], const float (&b)[8]) {
    const float* polys[2] = {a, b};
    for (const float* poly : polys) {
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) % 4;
            // The normal is not scaled to unit length, so projections grow with the edge; the
            // margin below grows with the spans for that reason.
            const glm::vec2 axis(-(poly[2 * j + 1] - poly[2 * i + 1]), poly[2 * j] - poly[2 * i]);
            float minA = 1e30f, maxA = -1e30f, minB = 1e30f, maxB = -1e30f;
            for (int k = 0; k < 4; ++k) {
                const float pa = axis.x * a[2 * k] + axis.y * a[2 * k + 1];
                const float pb = axis.x * b[2 * k] + axis.y * b[2 * k + 1];
                minA = std::min(minA, pa);
                maxA = std::max(maxA, pa);
                minB = std::min(minB, pb);
                maxB = std::max(maxB, pb);
            }
            // Shapes that only touch do not overlap (slots laid edge to edge stay apart).
            const float eps = 1e-4f * (std::abs(maxA - minA) + std::abs(maxB - minB) + 1.0f);
            if (maxA <= minB + eps || maxB <= minA + eps) return false;
        }
    }
    return true;
}

void Trigger2DSystem::Step(Scene& scene) {
    auto& data = scene.Extension<UISceneData>();
    auto& state = scene.Extension<TriggerState>();
    // Set up on a scene's first step. Before that no pairs are stored, so there is nothing to end.
    if (!data.colliderRemoved)
        data.colliderRemoved = [&scene](Collider2D* collider) { ColliderRemoved(scene, collider); };

    std::vector<Shape> shapes;
    shapes.reserve(data.colliders.size());
    for (auto& ref : data.colliders) {
        Collider2D* c = ref.get();
        // A collider left out here forms no pair in this step, so a stored pair it belongs to
        // counts as ended below.
        if (!c || !c->isActiveAndEnabled()) continue;
        glm::vec2 corners[4];
        if (!c->WorldPolygon(corners)) continue;
        Shape s{c, {}, corners[0], corners[0]};
        for (int i = 0; i < 4; ++i) {
            s.poly[2 * i] = corners[i].x;
            s.poly[2 * i + 1] = corners[i].y;
            s.lo = glm::min(s.lo, corners[i]);
            s.hi = glm::max(s.hi, corners[i]);
        }
        shapes.push_back(s);
    }
    // Sweep along x: only shapes whose x ranges meet are tested.
    std::vector<size_t> order(shapes.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t x, size_t y) { return shapes[x].lo.x < shapes[y].lo.x; });
    std::vector<std::pair<size_t, size_t>> found;
    for (size_t i = 0; i < order.size(); ++i) {
        const Shape& a = shapes[order[i]];
        for (size_t j = i + 1; j < order.size(); ++j) {
            const Shape& b = shapes[order[j]];
            // The shapes are ordered by left edge, so once one starts at or beyond a's right edge
            // all later ones do too.
            if (b.lo.x >= a.hi.x) break;
            if (b.lo.y >= a.hi.y || a.lo.y >= b.hi.y) continue;
            if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
            if (a.collider->gameObject() == b.collider->gameObject()) continue;
            if (!Overlap(a.poly, b.poly)) continue;
            // Registration order keeps the events' order independent of positions.
            found.emplace_back(std::min(order[i], order[j]), std::max(order[i], order[j]));
        }
    }
    std::sort(found.begin(), found.end());

    std::vector<Pair> current;
    for (auto& [x, y] : found) {
        Pair p;
        p.a = shapes[x].collider;
        p.b = shapes[y].collider;
        p.rawA = shapes[x].collider;
        p.rawB = shapes[y].collider;
        current.push_back(p);
    }
    std::vector<Pair> ended, begun;
    for (const Pair& old : state.pairs) {
        // A pair with a dead side is dropped without an exit call from here.
        if (!old.a.get() || !old.b.get()) continue;
        const bool still = std::any_of(current.begin(), current.end(),
                                       [&](const Pair& p) { return p.Is(old.rawA, old.rawB); });
        if (!still) ended.push_back(old);
    }
    for (const Pair& p : current) {
        // A stored pair counts as known only while both its refs are alive; otherwise a new
        // collider at a reused address could pass for the old one and miss its enter.
        const bool known = std::any_of(
            state.pairs.begin(), state.pairs.end(),
            [&](const Pair& old) { return old.a.get() && old.b.get() && old.Is(p.rawA, p.rawB); });
        if (!known) begun.push_back(p);
    }
    // Stored before any callback runs, so ColliderRemoved called from one already sees this step's
    // pairs. The loops below walk local lists, which it does not touch.
    state.pairs = current;
    for (const Pair& p : ended) deliverBoth(p, Kind::Exit);
    for (const Pair& p : begun) deliverBoth(p, Kind::Enter);
    for (const Pair& p : current) deliverBoth(p, Kind::Stay);
}

void Trigger2DSystem::ColliderRemoved(Scene& scene, Collider2D* collider) {
    auto* state = scene.FindExtension<TriggerState>();
    if (!state) return;
    // The pairs leave the stored list before any exit is delivered, so a callback that removes
    // another collider cannot upset the loop or end the same pair twice.
    std::vector<Pair> ended;
    auto& pairs = state->pairs;
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->rawA == collider || it->rawB == collider) {
            ended.push_back(*it);
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    for (const Pair& p : ended) deliverBoth(p, Kind::Exit);
}

}  // namespace engine
