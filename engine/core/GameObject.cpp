/*
 * Implements the object tree: ownership, activation, transforms, lookups and destruction. A parent
 * owns its children through unique_ptr and the scene owns the roots, while raw pointers lead
 * upwards and out to callers. World transforms are not stored but worked out from the local values
 * up the parent chain on each request, so moving a parent needs no update below it. Changes of
 * activity go through PropagateActivation, which calls the component callbacks. Destroying sets
 * flags at once and queues the object with the scene, so a pointer held during a callback does not
 * dangle straight away.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {
long long g_liveObjects = 0;  // main thread only, like the rest of the object tree
}

GameObject::GameObject(std::string name) : name_(std::move(name)) { ++g_liveObjects; }
GameObject::~GameObject() { --g_liveObjects; }

long long GameObject::LiveCount() { return g_liveObjects; }

// The returned pointer does not own the object. A child takes its parent's scene and goes to the
// end of the parent's list; without a parent the current scene takes it as a root.
GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(name));
    GameObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        raw->scene_ = parent->scene_;
        parent->children_.push_back(std::move(object));
    } else {
        Scene::Current()->AddRoot(std::move(object));
    }
    return raw;
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    // A destroyed object counts as inactive from the moment it is marked, before its memory is
    // released.
    return !destroyed_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    // Under an inactive parent nothing changes for the components yet, so just the flag is kept.
    // The callbacks follow when the parent is activated and the walk reaches this child.
    if (parentActive && !destroyed_ && scene_ && scene_->activated()) PropagateActivation(active);
}

void GameObject::PropagateActivation(bool nowActive) {
    // Parent first, then children; a callback may toggle objects, so re-check as we go.
    for (size_t i = 0; i < components_.size(); ++i) {
        // The loop goes by index and reads the size again each round, because a callback may add a
        // component and make the vector move its storage. The component pointer itself stays good,
        // as the vector holds unique_ptrs.
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (nowActive) {
            // An earlier callback may have switched the object off again; the components not
            // reached yet are then left for the next activation.
            if (!activeInHierarchy()) return;
            if (!c->awoken_) {
                c->awoken_ = true;
                Scene::SafeCall(c, "Awake", [c] { c->Awake(); });
            }
            // Checked again after Awake, which may have disabled the component or the object.
            // enabledCalled_ keeps OnEnable from running twice, for example for a component that
            // Attach has already enabled during this walk.
            if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy()) {
                c->enabledCalled_ = true;
                Scene::SafeCall(c, "OnEnable", [c] { c->OnEnable(); });
                if (!c->started_) scene_->QueueStart(c);
            }
        } else if (c->enabledCalled_) {
            // Only a component whose OnEnable ran gets here, so the two callbacks stay paired.
            c->enabledCalled_ = false;
            Scene::SafeCall(c, "OnDisable", [c] { c->OnDisable(); });
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        GameObject* child = children_[i].get();
        if (child->activeSelf_ && !child->destroyed_) child->PropagateActivation(nowActive);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    // On an inactive object, or in a scene not activated yet, the component is just stored.
    // PropagateActivation wakes it later, since awoken_ is still false.
    if (!scene_ || !scene_->activated() || !activeInHierarchy()) return;
    c->awoken_ = true;
    Scene::SafeCall(c, "Awake", [c] { c->Awake(); });
    if (c->enabled_ && !c->destroyed_ && activeInHierarchy()) {
        c->enabledCalled_ = true;
        Scene::SafeCall(c, "OnEnable", [c] { c->OnEnable(); });
        scene_->QueueStart(c);
    }
}

// Returns a copy without the destroyed components, so a caller can loop over it while callbacks
// add new ones.
std::vector<Component*> GameObject::components() const {
    std::vector<Component*> out;
    for (auto& c : components_)
        if (!c->destroyed_) out.push_back(c.get());
    return out;
}

void GameObject::DestroyComponent(Component* component) {
    if (!component || component->destroyed_) return;
    // The flag takes effect at once: lookups and isActiveAndEnabled leave the component out while
    // it waits in the queue.
    component->destroyed_ = true;
    if (component->gameObject_ && component->gameObject_->scene_)
        component->gameObject_->scene_->QueueDestroy(component);
}

// ---- hierarchy ----

std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    // Hands the owning pointer to the caller, who must put it in another list or the whole subtree
    // is deleted. parent_ is left as it was, so the caller has to set that too.
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    return self;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    // Refuses a move below itself or one of its own descendants: the subtree would own itself and
    // no longer hang from a root.
    if (newParent == parent_ || newParent == this || (newParent && newParent->IsChildOf(this)))
        return;
    // The world values must be read before the move, while the old parent chain still gives them.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    const bool wasActive = activeInHierarchy();
    std::unique_ptr<GameObject> self = DetachFromParent();
    if (!self) return;
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    if (worldPositionStays) {
        // parent_ is already the new parent, so these setters convert the world values into its
        // space. For the scale, a world scale of 2 below a parent of scale 4 gives a local 0.5;
        // the small lower bound avoids a division by zero.
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        localScale_ = worldScale / glm::max(ps, glm::vec3(1e-6f));
    }
    // Callbacks come last, when tree and transform are settled, and just when the move changed the
    // activity, such as from an active parent to an inactive one.
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive && scene_->activated()) PropagateActivation(nowActive);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    // Indexes the stored list, where a destroyed child keeps its place until it is removed;
    // children() leaves such a child out.
    return children_[static_cast<size_t>(index)].get();
}

std::vector<GameObject*> GameObject::children() const {
    std::vector<GameObject*> out;
    for (auto& c : children_)
        if (!c->destroyed_) out.push_back(c.get());
    return out;
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    const int from = GetSiblingIndex();
    if (from < 0) return;
    // The index is the final place, counted after the object was taken out. Moving A in A B C D to
    // 2 leaves B C D and then gives B C A D.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto self = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(self));
}

// The huge index is clamped to the last place.
void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

namespace {
// A lookup by name that failed during a component's Awake or Start is worth a line: it is almost
// always a name the set-up expects and the scene does not have.
void reportMissedLookup(const std::string& what, const GameObject* below) {
    const Scene::SetUpCall call = Scene::CurrentSetUp();
    if (!call.component) return;
    GameObject* owner = call.component->gameObject();
    Log(std::string("lookup failed in ") + (owner ? owner->Path() : std::string("?")) + " " +
        call.component->TypeName() + "." + call.callback + ": no object \"" + what + "\"" +
        (below ? " below " + below->Path() : std::string(" in the scene")));
}
}  // namespace

GameObject* GameObject::Find(const std::string& path) const {
    GameObject* found = FindQuietly(path);
    if (!found) reportMissedLookup(path, this);
    return found;
}

// Walks the path one name at a time: "A/B" looks for A among the direct children, then for B among
// A's. The first child with the name is taken, and there is no way back if the rest of the path is
// missing below it. Inactive objects are found too.
GameObject* GameObject::FindQuietly(const std::string& path) const {
    const GameObject* node = this;
    size_t start = 0;
    while (node && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (auto& child : node->children_)
            if (!child->destroyed_ && child->name_ == part) {
                next = child.get();
                break;
            }
        node = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(node == this ? nullptr : node);
}

// Searches depth first, so a match deep below the first child comes before a direct child further
// on. Inactive objects are included.
GameObject* GameObject::FindDeep(const std::string& name) const {
    for (auto& child : children_) {
        if (child->destroyed_) continue;
        if (child->name_ == name) return child.get();
        if (auto* found = child->FindDeep(name)) return found;
    }
    return nullptr;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

// ---- transform ----

namespace {
glm::quat fromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // The rightmost factor applies first: z, then x, then y. toEuler takes the matrix apart in
    // this same order, so the two must change together.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}
float wrap360(float d) {
    // fmod keeps the sign, so -90 stays -90 and becomes 270 here, while 450 becomes 90.
    d = std::fmod(d, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}
glm::vec3 toEuler(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rotation = Ry * Rx * Rz; m[col][row].
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    // Clamping keeps a rounding error such as 1.0000001 from turning asin into NaN.
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Within about 0.8 degrees of straight up or down, y and z turn about nearly the same axis
        // and cannot be told apart. Roll is set to 0 and yaw takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}
}  // namespace

glm::vec3 GameObject::localEulerAngles() const { return toEuler(localRotation_); }
void GameObject::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = fromEuler(degrees);
}

glm::mat4 GameObject::localToWorld() const {
    // Scale applies first, then rotation, then translation, and the parent's matrix comes last.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorld() * m : m;
}

glm::mat4 GameObject::worldToLocal() const { return glm::inverse(localToWorld()); }

glm::vec3 GameObject::position() const {
    return parent_ ? glm::vec3(parent_->localToWorld() * glm::vec4(localPosition_, 1.0f))
                   : localPosition_;
}

glm::quat GameObject::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

glm::vec3 GameObject::eulerAngles() const { return toEuler(rotation()); }

glm::vec3 GameObject::lossyScale() const {
    // A plain product per axis. Under a rotated parent with uneven scale the true result is a skew
    // that three numbers cannot hold, so this is an approximation there.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void GameObject::SetPosition(const glm::vec3& world) {
    // The inverse of position(): the world point is brought into the parent's space, where
    // localPosition_ is measured.
    localPosition_ = parent_ ? glm::vec3(parent_->worldToLocal() * glm::vec4(world, 1.0f)) : world;
}

void GameObject::SetRotation(const glm::quat& world) {
    // Solves parent * local = world for local. With both turns about y, a parent at 90 degrees and
    // a wanted 120 give a local 30.
    localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

void GameObject::SetEulerAngles(const glm::vec3& degrees) { SetRotation(fromEuler(degrees)); }

glm::vec3 GameObject::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 GameObject::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 GameObject::TransformDirection(const glm::vec3& local) const {
    return rotation() * local;
}
glm::vec3 GameObject::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 GameObject::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 GameObject::up() const { return rotation() * glm::vec3(0, 1, 0); }

void GameObject::Rotate(const glm::vec3& degrees) {
    // Multiplying on the right turns the object about its own axes, not the parent's.
    localRotation_ = localRotation_ * fromEuler(degrees);
}

void GameObject::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    const glm::vec3 dir = worldTarget - position();
    // A target at the object's own position gives no direction, and normalizing it would divide by
    // zero, so the rotation is kept.
    if (glm::length(dir) < 1e-6f) return;
    // glm's look-at points local -z at the target; our forward is +z.
    SetRotation(glm::quatLookAt(glm::normalize(-dir), worldUp));
}

// ---- calls by name ----

bool GameObject::SendMessage(const std::string& method, const MethodArg& arg) {
    // Every listed component that knows the method is called, disabled ones too, and the children
    // are not. The result is true if at least one knew it.
    bool any = false;
    for (Component* c : components())
        if (c->CallMethod(method, arg)) any = true;
    return any;
}

// ---- scene-wide lookup ----

namespace {
GameObject* findActiveByName(GameObject* node, const std::string& name) {
    // An inactive object hides its whole subtree from the search, so there is no need to go
    // further down.
    if (!node->activeInHierarchy()) return nullptr;
    if (node->name() == name) return node;
    for (GameObject* child : node->children())
        if (auto* found = findActiveByName(child, name)) return found;
    return nullptr;
}
void collectTagged(GameObject* node, const std::string& tag, std::vector<GameObject*>& out) {
    if (!node->activeInHierarchy()) return;
    if (node->CompareTag(tag)) out.push_back(node);
    for (GameObject* child : node->children()) collectTagged(child, tag, out);
}
}  // namespace

GameObject* GameObject::FindObject(const std::string& nameOrPath) {
    Scene* scene = SceneManager::Active();
    if (!scene) return nullptr;
    const size_t slash = nameOrPath.find('/');
    // With a slash the first part names a root and the rest is searched below it. Roots sharing
    // that name are tried in turn. This way reaches inactive objects, while a bare name finds
    // active ones alone.
    if (slash != std::string::npos) {
        const std::string rootName = nameOrPath.substr(0, slash);
        for (GameObject* root : scene->roots())
            if (root->name() == rootName)
                if (auto* found = root->FindQuietly(nameOrPath.substr(slash + 1))) return found;
        reportMissedLookup(nameOrPath, nullptr);
        return nullptr;
    }
    for (GameObject* root : scene->roots())
        if (auto* found = findActiveByName(root, nameOrPath)) return found;
    reportMissedLookup(nameOrPath, nullptr);
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    if (Scene* scene = SceneManager::Active())
        for (GameObject* root : scene->roots()) collectTagged(root, tag, out);
    return out;
}

// ---- destruction ----

void GameObject::MarkDestroyed() {
    // Marks the whole subtree right away, so lookups later in the same tick no longer return its
    // objects.
    destroyed_ = true;
    for (auto& c : components_) c->destroyed_ = true;
    for (auto& child : children_) child->MarkDestroyed();
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->destroyed_) return;
    object->MarkDestroyed();
    // Just the top object is queued, as it owns everything below it. The flag test above makes a
    // second Destroy do nothing.
    if (object->scene_) object->scene_->QueueDestroy(object);
}

void GameObject::DestroyChildren(GameObject* object) {
    if (!object) return;
    // children() gives a copy without those already destroyed, so the loop does not depend on the
    // stored list.
    for (GameObject* child : object->children()) Destroy(child);
}

}  // namespace engine
