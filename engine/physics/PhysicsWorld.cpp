/*
 * Keeps colliders in a slot table, turns their overlaps into trigger events and answers ray and
 * capsule queries through Bullet. Add and the setters change a slot and its Bullet object at once,
 * but only mark contacts as stale. Step tests the stale colliders again, merges the result with
 * the previous sorted pair list and lets Deliver call the listener. Queries search Bullet's world
 * directly and use an object's user index to get back to its slot. An id pairs a slot index with a
 * generation, so an id kept after removal no longer matches.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"

namespace engine {

using bullet::ToBt;
using bullet::ToGlm;

namespace {

// The smaller index goes in the high half, so both orders of a pair give one key: (7, 3) and (3,
// 7) both become 3 << 32 | 7. Sorted keys are therefore ordered by the lower index, then by the
// higher one.
uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}
uint32_t PairLow(uint64_t key) { return static_cast<uint32_t>(key >> 32); }
uint32_t PairHigh(uint64_t key) { return static_cast<uint32_t>(key & 0xffffffffu); }

// Layers index the rows of the matrix directly, so a layer from a caller must pass this test
// before it is stored or used as a row.
bool ValidLayer(int layer) { return layer >= 0 && layer < Layers::Count; }

// Bakes the scale into a new shape. Negative (mirroring) scales count by their size, and a zero
// dimension is raised to 1e-4 so the shape keeps some volume. Every kind made here is convex,
// which Touching relies on in its casts.
std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& shape, const glm::vec3& scale) {
    const glm::vec3 s = glm::abs(scale);
    switch (shape.kind) {
        case ShapeDesc::Kind::Box: {
            const glm::vec3 half = glm::max(glm::abs(shape.halfExtents) * s, glm::vec3(1e-4f));
            // Bullet's box keeps its outer size when the margin changes, as the core shrinks to
            // fit. Half extents of (2, 0.02, 2) get a margin of min(0.04, 0.01) = 0.01; a box with
            // all halves at 0.08 or more keeps 0.04.
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // The default margin (0.04) rounds the corners of thin road boxes; keep it small.
            box->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
            return box;
        }
        // The height is the total height with both caps, while Bullet wants only the straight
        // part. Radius 0.5 and height 2 give 2 - 1 = 1; a height of 0.6 would give -0.4, which is
        // clamped to 0 and leaves a sphere. The larger of the X and Z scales sets the radius,
        // because a capsule's cross-section must stay round.
        case ShapeDesc::Kind::Capsule: {
            const float radius = std::max(std::abs(shape.radius) * std::max(s.x, s.z), 1e-4f);
            const float height = std::abs(shape.height) * s.y;
            return std::make_unique<btCapsuleShape>(radius, std::max(0.0f, height - 2.0f * radius));
        }
        // An unknown kind also ends up here, so the function returns a shape for any input.
        case ShapeDesc::Kind::Sphere:
        default: {
            const float radius =
                std::max(std::abs(shape.radius) * std::max({s.x, s.y, s.z}), 1e-4f);
            return std::make_unique<btSphereShape>(radius);
        }
    }
}

// The centre offset is scaled, then rotated, then added to the position. With position (10, 0, 0),
// centre (0, 1, 0), scale (1, 2, 1) and no rotation the origin is (10, 2, 0). The scale keeps its
// sign here, so mirroring moves the offset to the other side.
btTransform MakeTransform(const Pose& pose, const glm::vec3& center) {
    const glm::quat rotation = glm::normalize(pose.rotation);
    const glm::vec3 origin = pose.position + rotation * (center * pose.scale);
    return btTransform(ToBt(rotation), ToBt(origin));
}

bool FiniteVec(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Besides NaN and infinity this refuses a rotation of almost zero length, since MakeTransform
// normalises it and such a quaternion has no usable direction.
bool FinitePose(const Pose& p) {
    return FiniteVec(p.position) && FiniteVec(p.scale) && std::isfinite(p.rotation.w) &&
           std::isfinite(p.rotation.x) && std::isfinite(p.rotation.y) &&
           std::isfinite(p.rotation.z) && glm::length(p.rotation) > 1e-6f;
}

// The dispatcher's pools of contact manifolds and pair algorithms serve Bullet's own pair
// search, which is never run here (contacts come from FindContacts, queries from ray and sweep
// tests). At Bullet's default of 4,096 entries each they held 4.4 MB per world for nothing; a
// few entries keep the dispatcher whole, and it allocates beyond them if ever asked.
btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 16;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 16;
    return info;
}

}  // namespace

struct PhysicsWorld::Impl {
    struct Slot {
        uint32_t generation = 0;  // 0: free
        uint32_t epoch = 0;       // bumped when the collider leaves contacts (disable, removal)
        // Bullet's world holds the bare address of this object. Owning it through a pointer keeps
        // that address fixed when the slot vector grows and moves its slots.
        std::unique_ptr<btCollisionObject> object;
        // The object refers to this shape without owning it, so whoever replaces the shape must
        // also call setCollisionShape.
        std::unique_ptr<btCollisionShape> shape;
        ShapeDesc shapeDesc;
        glm::vec3 center{0.0f};
        Pose pose;
        int layer = 0;
        bool isTrigger = false;
        // Stays true until the collider is removed, even if it comes to rest. The slot's index is
        // in movingSlots exactly while this is set.
        bool moving = false;
        bool enabled = true;
        bool dirty = false;    // needs its contacts found again at the next step
        bool settled = false;  // a step has seen it: a pose change from now on is a move
        void* user = nullptr;
    };

    struct QueuedEvent {
        TriggerEvent event;
        // The epochs at the time of queuing. Deliver compares them with the current ones to notice
        // a collider that was disabled and enabled again in between, which the generation alone
        // would not show.
        uint32_t epochA = 0;
        uint32_t epochB = 0;
    };

    btDefaultCollisionConfiguration configuration{SmallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    // Contacts come from our own narrow-phase tests, so the broadphase keeps no pair list.
    btNullPairCache pairCache;
    btDbvtBroadphase broadphase{&pairCache};
    // Built from the dispatcher, broadphase and configuration above, so it must be declared after
    // them; members are destroyed in reverse order, which ends the world first.
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};

    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> movingSlots;
    // May name a removed collider, or the same index twice if the slot was reused before the step.
    // Step copes with both through the dirty flag and by removing duplicate pairs.
    std::vector<uint32_t> dirtySlots;
    std::vector<uint32_t> freshSlots;  // added since the last step
    bool staticDirty = false;  // a non-moving collider changed: every moving one looks again
    uint32_t nextGeneration = 1;
    // Live colliders, including disabled ones.
    int count = 0;

    std::vector<uint64_t> contacts;  // sorted pair keys of the last step
    // Scratch space for FindContacts, kept as a member so its memory is reused from one search to
    // the next.
    std::vector<uint32_t> candidates;
    std::vector<QueuedEvent> queue;
    TriggerListener listener;
    QueryFilter queryFilter = nullptr;
    bool delivering = false;

    // Row L has one bit for each layer that L collides with. SetLayerCollision writes both
    // directions, which keeps the table symmetric.
    uint32_t matrix[Layers::Count];

    Impl() {
        broadphase.m_deferedcollide = true;  // no pair cache to fill on every move
        for (auto& row : matrix) row = Layers::AllMask;
    }

    // The slots are declared after the world and so die before it. Taking the objects out here
    // keeps the world's own destructor from walking over freed ones. Disabled colliders are
    // already out.
    ~Impl() {
        for (auto& slot : slots)
            if (slot.generation != 0 && slot.enabled)
                world.removeCollisionObject(slot.object.get());
    }

    // Returns null for an index beyond the table or a generation that no longer matches. The
    // pointer is only good until the next Add, which may reallocate the slots.
    Slot* Find(ColliderId id) {
        if (!id.valid() || id.index >= slots.size()) return nullptr;
        Slot& slot = slots[id.index];
        return slot.generation == id.generation ? &slot : nullptr;
    }

    void AddToWorld(Slot& slot) {
        world.addCollisionObject(slot.object.get(), static_cast<int>(Layers::Mask(slot.layer)),
                                 static_cast<int>(matrix[slot.layer]));
    }

    void RefreshFilter(Slot& slot) {
        // A disabled collider has no proxy and needs no refresh: AddToWorld reads the current
        // layer and matrix row when it is enabled again.
        if (btBroadphaseProxy* proxy = slot.object->getBroadphaseHandle()) {
            proxy->m_collisionFilterGroup = static_cast<int>(Layers::Mask(slot.layer));
            proxy->m_collisionFilterMask = static_cast<int>(matrix[slot.layer]);
        }
    }

    // A moving collider is listed once for its own new search. A non-moving one only raises a
    // flag, because each pair has a moving member and a new search from that side finds it.
    void MarkDirty(uint32_t index) {
        Slot& slot = slots[index];
        if (!slot.moving) {
            staticDirty = true;
            return;
        }
        if (!slot.dirty) {
            slot.dirty = true;
            dirtySlots.push_back(index);
        }
    }

    void MakeMoving(uint32_t index) {
        Slot& slot = slots[index];
        if (slot.moving) return;
        slot.moving = true;
        movingSlots.push_back(index);
    }

    // Ends the collider's pairs silently: a removed or disabled collider is simply gone.
    void DropContacts(uint32_t index) {
        ++slots[index].epoch;
        std::erase_if(contacts, [index](uint64_t key) {
            return PairLow(key) == index || PairHigh(key) == index;
        });
    }

    bool LayersCollide(const Slot& a, const Slot& b) const {
        return (matrix[a.layer] & Layers::Mask(b.layer)) != 0 &&
               (matrix[b.layer] & Layers::Mask(a.layer)) != 0;
    }

    // Applies every contact rule except the shapes touching. The a == b test matters because a
    // search of the tree with a collider's own box finds that collider too.
    bool PairAllowed(uint32_t a, uint32_t b) const {
        if (a == b || a >= slots.size() || b >= slots.size()) return false;
        const Slot& sa = slots[a];
        const Slot& sb = slots[b];
        if (sa.generation == 0 || sb.generation == 0 || !sa.enabled || !sb.enabled) return false;
        if (!sa.isTrigger && !sb.isTrigger) return false;
        if (!sa.moving && !sb.moving) return false;
        return LayersCollide(sa, sb);
    }

    void UpdateObject(Slot& slot) {
        slot.object->setWorldTransform(MakeTransform(slot.pose, slot.center));
        // Only an object in the world has a proxy to update. A disabled one gets fresh bounds when
        // it is added again.
        if (slot.enabled) world.updateSingleAabb(slot.object.get());
    }

    void FindContacts(uint32_t self, std::vector<uint64_t>& out);
    void Deliver();
};

namespace {

// The colliders whose bounds overlap a box, from the broadphase tree.
struct CandidateCollector : btBroadphaseAabbCallback {
    std::vector<uint32_t>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Add stores the slot index as the user index, which is how every Bullet result finds its
        // slot.
        out->push_back(static_cast<uint32_t>(object->getUserIndex()));
        return true;
    }
};

// The narrow phase: GJK distance between the shapes' cores, less their margins (a capsule's or
// sphere's margin is its radius). Touching counts; a gap of any size does not. This gives the
// same answer as keeping contactTest's points at distance <= 0, without the penetration-depth
// solver that contactTest runs for every overlapping pair.
bool Touching(const btCollisionObject& a, const btCollisionObject& b) {
    const auto* shapeA = static_cast<const btConvexShape*>(a.getCollisionShape());
    const auto* shapeB = static_cast<const btConvexShape*>(b.getCollisionShape());
    const btTransform& ta = a.getWorldTransform();
    const btTransform& tb = b.getWorldTransform();
    btGjkEpaSolver2::sResults result;
    if (!btGjkEpaSolver2::Distance(shapeA, ta, shapeB, tb, tb.getOrigin() - ta.getOrigin(), result))
        return result.status == btGjkEpaSolver2::sResults::Penetrating;
    return result.distance <= shapeA->getMargin() + shapeB->getMargin();
}

}  // namespace

// Appends to `out` without sorting or checking for duplicates. Two changed colliders that touch
// each report the pair, so the caller must clean up.
void PhysicsWorld::Impl::FindContacts(uint32_t self, std::vector<uint64_t>& out) {
    const btCollisionObject& object = *slots[self].object;
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    candidates.clear();
    CandidateCollector collector;
    collector.out = &candidates;
    // The tree may return boxes that only come near, so each candidate still has to pass the pair
    // rules and the exact test.
    broadphase.aabbTest(lo, hi, collector);
    for (uint32_t other : candidates)
        if (PairAllowed(self, other) && Touching(object, *slots[other].object))
            out.push_back(PairKey(self, other));
}

// Checks each event again just before the call, since an earlier call may have removed or disabled
// one of its colliders. The slot pointers are not used after the listener runs, because it may add
// colliders and move the table.
void PhysicsWorld::Impl::Deliver() {
    delivering = true;
    // Index loop: the listener may add colliders, which never touches the queue itself.
    for (size_t i = 0; i < queue.size(); ++i) {
        const QueuedEvent& queued = queue[i];
        const Slot* a = Find(queued.event.a);
        const Slot* b = Find(queued.event.b);
        if (!a || !b || !a->enabled || !b->enabled) continue;
        if (a->epoch != queued.epochA || b->epoch != queued.epochB) continue;
        if (listener) listener(queued.event);
    }
    queue.clear();
    delivering = false;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl type, which the header
// only declares.
PhysicsWorld::~PhysicsWorld() = default;

ColliderId PhysicsWorld::Add(const ColliderDesc& desc) {
    if (!ValidLayer(desc.layer) || !FinitePose(desc.pose) || !FiniteVec(desc.center)) {
        LogError("PhysicsWorld: collider refused (layer " + std::to_string(desc.layer) +
                 " or a non-finite pose)");
        return {};
    }
    uint32_t index;
    if (!impl_->freeSlots.empty()) {
        index = impl_->freeSlots.back();
        impl_->freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(impl_->slots.size());
        impl_->slots.emplace_back();
    }
    Impl::Slot& slot = impl_->slots[index];
    slot.generation = impl_->nextGeneration++;
    // Generation 0 marks a free slot, so the counter skips it when it wraps around.
    if (impl_->nextGeneration == 0) impl_->nextGeneration = 1;
    slot.shapeDesc = desc.shape;
    slot.center = desc.center;
    slot.pose = desc.pose;
    slot.layer = desc.layer;
    slot.isTrigger = desc.isTrigger;
    slot.moving = false;
    slot.enabled = true;
    slot.dirty = false;
    // Until a step has seen the collider, SetPose counts as placing it and does not make it a
    // moving one.
    slot.settled = false;
    slot.user = desc.user;
    slot.shape = MakeShape(desc.shape, desc.pose.scale);
    slot.object = std::make_unique<btCollisionObject>();
    slot.object->setCollisionShape(slot.shape.get());
    slot.object->setWorldTransform(MakeTransform(desc.pose, desc.center));
    slot.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                   btCollisionObject::CF_KINEMATIC_OBJECT);
    slot.object->setUserIndex(static_cast<int>(index));
    // Shape, transform and user index must be set by now, because adding the object computes its
    // bounds and makes it visible to queries.
    impl_->AddToWorld(slot);
    // Must come before MarkDirty. Otherwise the collider would still count as non-moving and make
    // all moving ones search again, instead of only itself.
    if (desc.moving) impl_->MakeMoving(index);
    impl_->MarkDirty(index);
    impl_->freshSlots.push_back(index);
    ++impl_->count;
    return {index, slot.generation};
}

void PhysicsWorld::Remove(ColliderId id) {
    Impl::Slot* slot = impl_->Find(id);
    if (!slot) return;
    // The world must let go of the object before it is freed below; a disabled one has already
    // left.
    if (slot->enabled) impl_->world.removeCollisionObject(slot->object.get());
    impl_->DropContacts(id.index);
    if (slot->moving) std::erase(impl_->movingSlots, id.index);
    slot->object.reset();
    slot->shape.reset();
    slot->generation = 0;
    slot->moving = false;
    // The index may still be in dirtySlots. Clearing the flag makes Step pass over it, even if the
    // slot is reused by a non-moving collider.
    slot->dirty = false;
    slot->user = nullptr;
    impl_->freeSlots.push_back(id.index);
    --impl_->count;
}

bool PhysicsWorld::Contains(ColliderId id) const { return impl_->Find(id) != nullptr; }
int PhysicsWorld::colliderCount() const { return impl_->count; }

void PhysicsWorld::SetPose(ColliderId id, const Pose& pose) {
    Impl::Slot* slot = impl_->Find(id);
    if (!slot || slot->pose == pose) return;
    if (!FinitePose(pose)) {
        LogError("PhysicsWorld: non-finite pose ignored");
        return;
    }
    const bool rescaled = slot->pose.scale != pose.scale;
    // Copied by value, since UpdateObject overwrites the transform before the comparison below. A
    // sphere with an offset centre does shift its origin when it turns, so it still counts as
    // moved.
    const btVector3 oldOrigin = slot->object->getWorldTransform().getOrigin();
    slot->pose = pose;
    if (rescaled) {
        slot->shape = MakeShape(slot->shapeDesc, pose.scale);
        slot->object->setCollisionShape(slot->shape.get());
    }
    impl_->UpdateObject(*slot);
    // A sphere spinning in place (a pickup turning every frame) has not moved.
    if (!rescaled && slot->shapeDesc.kind == ShapeDesc::Kind::Sphere &&
        slot->object->getWorldTransform().getOrigin() == oldOrigin)
        return;
    // Marked as moving first, so that MarkDirty lists this collider alone.
    if (slot->settled) impl_->MakeMoving(id.index);
    impl_->MarkDirty(id.index);
}

Pose PhysicsWorld::GetPose(ColliderId id) const {
    const Impl::Slot* slot = impl_->Find(id);
    return slot ? slot->pose : Pose{};
}

// Disabling drops the pairs at once, so a collider that is disabled, enabled again and still
// touching gets Enter at the next step, not Stay.
void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
    Impl::Slot* slot = impl_->Find(id);
    if (!slot || slot->enabled == enabled) return;
    slot->enabled = enabled;
    if (enabled) {
        impl_->AddToWorld(*slot);
        impl_->MarkDirty(id.index);
    } else {
        impl_->world.removeCollisionObject(slot->object.get());
        impl_->DropContacts(id.index);
    }
}

bool PhysicsWorld::IsEnabled(ColliderId id) const {
    const Impl::Slot* slot = impl_->Find(id);
    return slot && slot->enabled;
}

void PhysicsWorld::SetLayer(ColliderId id, int layer) {
    Impl::Slot* slot = impl_->Find(id);
    if (!slot || slot->layer == layer) return;
    if (!ValidLayer(layer)) {
        LogError("PhysicsWorld: layer " + std::to_string(layer) + " is out of range 0-31");
        return;
    }
    slot->layer = layer;
    impl_->RefreshFilter(*slot);
    // Existing pairs are left in the contact list. If the new layer no longer collides, the next
    // step fails to find them and reports Exit.
    impl_->MarkDirty(id.index);
}

int PhysicsWorld::GetLayer(ColliderId id) const {
    const Impl::Slot* slot = impl_->Find(id);
    return slot ? slot->layer : Layers::Default;
}

void PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger) {
    Impl::Slot* slot = impl_->Find(id);
    if (!slot || slot->isTrigger == isTrigger) return;
    slot->isTrigger = isTrigger;
    impl_->MarkDirty(id.index);
}

void PhysicsWorld::SetShape(ColliderId id, const ShapeDesc& shape, const glm::vec3& center) {
    Impl::Slot* slot = impl_->Find(id);
    if (!slot) return;
    if (!FiniteVec(center)) {
        LogError("PhysicsWorld: non-finite collider centre ignored");
        return;
    }
    slot->shapeDesc = shape;
    slot->center = center;
    slot->shape = MakeShape(shape, slot->pose.scale);
    slot->object->setCollisionShape(slot->shape.get());
    impl_->UpdateObject(*slot);
    impl_->MarkDirty(id.index);
}

void PhysicsWorld::GetBounds(ColliderId id, glm::vec3& min, glm::vec3& max) const {
    const Impl::Slot* slot = impl_->Find(id);
    if (!slot) {
        min = max = glm::vec3(0.0f);
        return;
    }
    btVector3 lo, hi;
    // Asks the shape itself and not the broadphase, so it also works for a disabled collider.
    slot->shape->getAabb(slot->object->getWorldTransform(), lo, hi);
    min = ToGlm(lo);
    max = ToGlm(hi);
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        LogError("PhysicsWorld: layer pair out of range 0-31");
        return;
    }
    // Clearing the pair (3, 5) clears bit 5 in row 3 and bit 3 in row 5. For equal layers both
    // calls write the same bit.
    auto set = [&](int row, int column) {
        if (collide)
            impl_->matrix[row] |= Layers::Mask(column);
        else
            impl_->matrix[row] &= ~Layers::Mask(column);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    for (uint32_t i = 0; i < impl_->slots.size(); ++i) {
        Impl::Slot& slot = impl_->slots[i];
        if (slot.generation == 0) continue;
        // Each proxy holds a copy of its matrix row, so the copies must be brought up to date.
        impl_->RefreshFilter(slot);
        if (slot.layer == layerA || slot.layer == layerB) impl_->MarkDirty(i);
    }
}

bool PhysicsWorld::GetLayerCollision(int layerA, int layerB) const {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return (impl_->matrix[layerA] & Layers::Mask(layerB)) != 0;
}

uint32_t PhysicsWorld::CollisionMask(int layer) const {
    return ValidLayer(layer) ? impl_->matrix[layer] : 0u;
}

void PhysicsWorld::SetTriggerListener(TriggerListener listener) {
    impl_->listener = std::move(listener);
}

void PhysicsWorld::SetQueryFilter(QueryFilter filter) { impl_->queryFilter = filter; }

void PhysicsWorld::Step() {
    Impl& w = *impl_;
    // A nested call would change the queue that Deliver is still walking through.
    if (w.delivering) return;
    // From here on a pose change makes these colliders moving ones. Colliders added by the
    // listener during this step wait in freshSlots for the next one.
    for (uint32_t index : w.freshSlots) w.slots[index].settled = true;
    w.freshSlots.clear();

    // A non-moving collider that changed can only touch moving ones, so those look again.
    if (w.staticDirty) {
        for (uint32_t index : w.movingSlots) w.MarkDirty(index);
        w.staticDirty = false;
    }

    // Pairs of colliders that did not change carry over; the changed ones test again.
    std::vector<uint64_t> next;
    next.reserve(w.contacts.size() + 8);
    // A pair with a changed member is left out here and has to be found again below; if it is not,
    // the merge sees it as lost.
    for (uint64_t key : w.contacts)
        if (!w.slots[PairLow(key)].dirty && !w.slots[PairHigh(key)].dirty) next.push_back(key);
    for (uint32_t index : w.dirtySlots) {
        Impl::Slot& slot = w.slots[index];
        if (slot.generation != 0 && slot.dirty && slot.enabled) w.FindContacts(index, next);
    }
    // Cleared only after all searches, since the flags decide which pairs carry over and which
    // slots are searched.
    for (uint32_t index : w.dirtySlots) w.slots[index].dirty = false;
    w.dirtySlots.clear();
    // Duplicates must be adjacent for unique to remove them, and the merge needs both lists in
    // order.
    std::sort(next.begin(), next.end());
    next.erase(std::unique(next.begin(), next.end()), next.end());

    // Compare with the last step: both lists are sorted, so one merge walk finds every change.
    auto queueEvent = [&w](TriggerPhase phase, uint64_t key) {
        const uint32_t a = PairLow(key);
        const uint32_t b = PairHigh(key);
        const Impl::Slot& sa = w.slots[a];
        const Impl::Slot& sb = w.slots[b];
        w.queue.push_back({{phase, {a, sa.generation}, {b, sb.generation}, sa.user, sb.user},
                           sa.epoch,
                           sb.epoch});
    };
    // With old pairs {1-2, 1-3} and new pairs {1-3, 2-4}, the walk queues Exit for 1-2, Stay for
    // 1-3 and Enter for 2-4. Events therefore come in key order, not grouped by phase.
    size_t i = 0, j = 0;
    while (i < w.contacts.size() || j < next.size()) {
        if (j == next.size() || (i < w.contacts.size() && w.contacts[i] < next[j])) {
            queueEvent(TriggerPhase::Exit, w.contacts[i++]);
        } else if (i == w.contacts.size() || next[j] < w.contacts[i]) {
            queueEvent(TriggerPhase::Enter, next[j++]);
        } else {
            queueEvent(TriggerPhase::Stay, next[j++]);
            ++i;
        }
    }
    // Stored before delivery, because a listener that removes or disables a collider edits this
    // list through DropContacts.
    w.contacts = std::move(next);
    w.Deliver();
}

namespace {

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, uint32_t mask, QueryTriggers triggers,
                const PhysicsWorld::Impl& impl)
        : ClosestRayResultCallback(from, to),
          layerMask(mask),
          triggers(triggers),
          slots(impl.slots),
          filter(impl.queryFilter) {
        // Both directions of Bullet's filter: the ray's mask against the object's layer, and
        // every object's mask accepts the ray (it belongs to no layer).
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = static_cast<int>(mask);
    }
    // Decides before the exact ray test whether an object counts, so a rejected collider does not
    // hide the ones behind it. The user's filter runs last, only for colliders that pass the layer
    // and trigger tests.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto& slot = slots[static_cast<size_t>(object->getUserIndex())];
        if ((Layers::Mask(slot.layer) & layerMask) == 0) return false;
        if (slot.isTrigger && triggers == QueryTriggers::Ignore) return false;
        return !filter || filter(slot.user);
    }
    uint32_t layerMask;
    QueryTriggers triggers;
    const std::vector<PhysicsWorld::Impl::Slot>& slots;
    PhysicsWorld::QueryFilter filter;
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, uint32_t mask, QueryTriggers triggers,
                  ColliderId ignore, const PhysicsWorld::Impl& impl)
        : ClosestConvexResultCallback(from, to),
          layerMask(mask),
          triggers(triggers),
          ignore(ignore),
          direction((to - from).normalized()),
          slots(impl.slots),
          filter(impl.queryFilter) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = static_cast<int>(mask);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto index = static_cast<uint32_t>(object->getUserIndex());
        const auto& slot = slots[index];
        // The generation is compared too, so an outdated id does not exclude a newer collider that
        // took over the same slot.
        if (ignore.valid() && index == ignore.index && slot.generation == ignore.generation)
            return false;
        if ((Layers::Mask(slot.layer) & layerMask) == 0) return false;
        if (slot.isTrigger && triggers == QueryTriggers::Ignore) return false;
        return !filter || filter(slot.user);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        // Bullet may give the normal in the hit object's space, while the motion is in world
        // space, so it is rotated before the two are compared.
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal;
        // A surface the motion leaves or runs along does not stop it.
        if (normal.dot(direction) > -1e-4f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    uint32_t layerMask;
    QueryTriggers triggers;
    ColliderId ignore;
    btVector3 direction;
    const std::vector<PhysicsWorld::Impl::Slot>& slots;
    PhysicsWorld::QueryFilter filter;
};

}  // namespace

std::optional<PhysicsHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, uint32_t layerMask,
                                                QueryTriggers triggers) const {
    const float length = glm::length(direction);
    // The comparisons are written as !(x > limit) so that NaN is refused as well. An infinite
    // maxDistance passes and is shortened below.
    if (!FiniteVec(origin) || !FiniteVec(direction) || !(length > 1e-12f) ||
        !(maxDistance > 0.0f) || layerMask == 0)
        return std::nullopt;
    const glm::vec3 dir = direction / length;

    // An endless ray ends just past the farthest corner of the world's bounds: Bullet needs a
    // finite end, and a short ray keeps the hit fraction precise.
    btVector3 lo, hi;
    impl_->broadphase.getBroadphaseAabb(lo, hi);
    // At least 1, so the ray has some length even in an empty world. With bounds from -10 to 10 on
    // each axis and the origin at zero, the farthest corner is about 17.32 away and the reach is
    // 18.32.
    float reach = 1.0f;
    // The three bits of the counter choose the high or low side of X, Y and Z: corner 5 takes high
    // X, low Y and high Z.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 c((corner & 1) ? hi.x() : lo.x(), (corner & 2) ? hi.y() : lo.y(),
                          (corner & 4) ? hi.z() : lo.z());
        reach = std::max(reach, glm::length(c - origin) + 1.0f);
    }
    const float distance = std::min(maxDistance, reach);

    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * distance);
    RayCallback callback(from, to, layerMask, triggers, *impl_);
    impl_->world.rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;

    PhysicsHit hit;
    const auto index = static_cast<uint32_t>(callback.m_collisionObject->getUserIndex());
    hit.collider = {index, impl_->slots[index].generation};
    hit.user = impl_->slots[index].user;
    // The fraction refers to the shortened ray, so it is multiplied by `distance` and not by
    // maxDistance: 0.25 of an 8-unit ray is 2.
    hit.distance = callback.m_closestHitFraction * distance;
    hit.point = origin + dir * hit.distance;
    hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    return hit;
}

std::optional<PhysicsHit> PhysicsWorld::SweepCapsule(const glm::vec3& center, float radius,
                                                     float height, const glm::vec3& motion,
                                                     uint32_t layerMask, QueryTriggers triggers,
                                                     ColliderId ignore) const {
    const float length = glm::length(motion);
    if (!FiniteVec(center) || !FiniteVec(motion) || !(length > 1e-6f) || !(radius > 0.0f) ||
        layerMask == 0)
        return std::nullopt;
    // Same height rule as in MakeShape: radius 0.3 and height 1.8 give a straight part of 1.2. The
    // capsule exists only for this call and is not added to the world.
    btCapsuleShape capsule(radius, std::max(0.0f, height - 2.0f * radius));
    const btTransform from(btQuaternion::getIdentity(), ToBt(center));
    const btTransform to(btQuaternion::getIdentity(), ToBt(center + motion));
    SweepCallback callback(from.getOrigin(), to.getOrigin(), layerMask, triggers, ignore, *impl_);
    impl_->world.convexSweepTest(&capsule, from, to, callback);
    if (!callback.hasHit()) return std::nullopt;

    PhysicsHit hit;
    const auto index = static_cast<uint32_t>(callback.m_hitCollisionObject->getUserIndex());
    hit.collider = {index, impl_->slots[index].generation};
    hit.user = impl_->slots[index].user;
    // How far the capsule's centre travels before contact, whereas hit.point below is the spot on
    // the surface that it touches.
    hit.distance = callback.m_closestHitFraction * length;
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    return hit;
}

}  // namespace engine
