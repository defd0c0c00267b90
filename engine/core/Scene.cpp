/*
 * Runs the life of a scene: it owns the root objects, calls component callbacks phase by phase,
 * fires timed calls, resumes routines and frees what was marked destroyed. Callbacks may add or
 * destroy things in the middle of a pass, so the passes work on snapshots, swapped-out queues or a
 * count taken at the start, and timers and routines are only flagged or emptied until their loop
 * is over. Callbacks such as Update and OnDestroy go through SafeCall, which logs an exception so
 * that the pass goes on. UpdatePhase sets the started flag that LateUpdatePhase relies on.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Tear everything down with the usual callbacks, roots in order.
    for (auto& root : roots_) {
        // Roots already marked but not yet flushed skip this step and are still torn down below.
        if (!root->destroyed_) root->MarkDestroyed();
        Teardown(root.get());
    }
    // Coroutine frames go first, while the objects their locals may point to still exist.
    routines_.clear();
    roots_.clear();
}

// A scene under construction takes precedence over the active one.
Scene* Scene::Current() {
    if (Scene* building = SceneManager::Building()) return building;
    return SceneManager::Active();
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_)
        if (!r->destroyed_) out.push_back(r.get());
    return out;
}

void Scene::AddRoot(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    roots_.push_back(std::move(object));
}

void Scene::Activate() {
    if (activated_) return;
    // Set before the loop, so a nested call from a callback returns at once.
    activated_ = true;
    // Goes by index and rereads the size, because a callback may append roots and reallocate the
    // vector; those roots are visited too.
    for (size_t i = 0; i < roots_.size(); ++i) {
        GameObject* root = roots_[i].get();
        if (root->activeSelf_ && !root->destroyed_) root->PropagateActivation(true);
    }
}

namespace {
// One record shared by all scenes, empty outside Awake and Start.
Scene::SetUpCall& currentSetUp() {
    static Scene::SetUpCall call;
    return call;
}
}  // namespace

Scene::SetUpCall Scene::CurrentSetUp() { return currentSetUp(); }

void Scene::SafeCall(Component* component, const char* callback, const std::function<void()>& fn) {
    // Awake and Start may nest (a component added during another's Awake): restore the outer.
    struct SetUpScope {
        // This initialiser runs before the constructor body, so it saves the record before it is
        // overwritten.
        Scene::SetUpCall outer = currentSetUp();
        SetUpScope(Component* c, const char* cb) {
            const std::string_view name(cb ? cb : "");
            // Any other callback clears the record, so a lookup made in an OnDisable nested in an
            // Awake is not put down to that Awake.
            currentSetUp() =
                (name == "Awake" || name == "Start") ? Scene::SetUpCall{c, cb} : Scene::SetUpCall{};
        }
        ~SetUpScope() { currentSetUp() = outer; }
    } scope(component, callback);
    try {
        fn();
    } catch (const std::exception& e) {
        GameObject* o = component ? component->gameObject() : nullptr;
        LogError(std::string("exception in ") + (o ? o->Path() : std::string("?")) + " " +
                 (component ? component->TypeName() : "?") + "." + callback + ": " + e.what());
    } catch (...) {
        GameObject* o = component ? component->gameObject() : nullptr;
        LogError(std::string("unknown exception in ") + (o ? o->Path() : std::string("?")) + " " +
                 (component ? component->TypeName() : "?") + "." + callback);
    }
}

// Collects first and calls afterwards, so components added by a callback wait for the next pass.
// The explicit stack is filled in reverse to visit in sibling order: with roots A (child A1) and
// B, it pushes B then A, and visits A, A1, B.
void Scene::ForEachActiveComponent(const std::function<void(Component*)>& fn) {
    std::vector<Ref<Component>> snapshot;
    std::vector<GameObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // An inactive or destroyed object hides its whole subtree, as its children are never
        // pushed.
        if (o->destroyed_ || !o->activeSelf_) continue;
        for (auto& c : o->components_)
            if (c->enabled_ && !c->destroyed_) snapshot.emplace_back(c.get());
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            stack.push_back(it->get());
    }
    for (auto& ref : snapshot) {
        Component* c = ref.get();
        // Checked again because an earlier callback of this pass may have destroyed, disabled or
        // deactivated it.
        if (c && c->isActiveAndEnabled()) fn(c);
    }
}

void Scene::FixedUpdatePhase() {
    ForEachActiveComponent(
        [](Component* c) { SafeCall(c, "FixedUpdate", [c] { c->FixedUpdate(); }); });
}

void Scene::QueueStart(Component* component) { pendingStart_.emplace_back(component); }

void Scene::UpdatePhase() {
    // Starts queued before this phase run first; ones queued by a Start wait for the next tick.
    std::vector<Ref<Component>> starting;
    starting.swap(pendingStart_);
    for (auto& ref : starting) {
        Component* c = ref.get();
        // Also drops a component queued twice: its second entry finds started_ set.
        if (!c || c->started_) continue;
        if (!c->isActiveAndEnabled()) continue;  // starts when it is enabled again
        // Set before the call, so a Start that throws is not repeated and Update still follows.
        c->started_ = true;
        SafeCall(c, "Start", [c] { c->Start(); });
    }
    ForEachActiveComponent([](Component* c) {
        // A component whose Start is still pending gets no Update yet.
        if (c->started_) SafeCall(c, "Update", [c] { c->Update(); });
    });
}

void Scene::LateUpdatePhase() {
    ForEachActiveComponent([](Component* c) {
        if (c->started_) SafeCall(c, "LateUpdate", [c] { c->LateUpdate(); });
    });
}

// ---- timed calls ----

void Scene::AddTimer(Component* owner, const std::string& method, float delay, float period) {
    // A negative delay counts as 0, and a period of 0 or less means a single call. Added at time
    // 10 with delay 2 and period 0.5, the timer is due at 12, 12.5, 13 and so on.
    timers_.push_back(
        {Ref<Component>(owner), method, Time::time() + std::max(0.0f, delay), period, false});
}

// Cancels the owner's timers of that method, or all of its timers when `method` is null. Entries
// are only flagged, since TimerPhase may be walking the vector by index.
void Scene::CancelTimers(Component* owner, const std::string* method) {
    for (auto& t : timers_)
        if (t.owner.get() == owner && (!method || t.method == *method)) t.cancelled = true;
}

bool Scene::HasTimer(const Component* owner, const std::string& method) const {
    for (auto& t : timers_)
        if (!t.cancelled && t.owner.get() == owner && t.method == method) return true;
    return false;
}

size_t Scene::PendingTimerCount() const {
    size_t n = 0;
    for (auto& t : timers_)
        if (!t.cancelled && t.owner.get()) ++n;
    return n;
}

void Scene::TimerPhase() {
    const double now = Time::time();
    // Timers added by a call wait for the next tick; indices stay valid because we only append.
    const size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        // The small tolerance keeps rounding in the summed times from delaying a call by a tick.
        if (timers_[i].cancelled || timers_[i].due > now + 1e-9) continue;
        Component* c = timers_[i].owner.get();
        if (!c || c->destroyed_) {
            timers_[i].cancelled = true;
            continue;
        }
        // Copied, because the call may add timers and reallocate the vector.
        const std::string method = timers_[i].method;
        if (timers_[i].period > 0.0f) {
            // Advances from the due time, not from now, so lateness does not build up: due at 12
            // with period 0.5 and run at 12.3, it is next due at 12.5. A timer fires at most once
            // per pass, so one that is far behind catches up over several ticks.
            timers_[i].due += timers_[i].period;
        } else {
            // Flagged before the call, so inside it HasTimer no longer counts this timer and the
            // method may queue itself anew.
            timers_[i].cancelled = true;
        }
        if (!c->CallMethod(method)) {
            Log(std::string("Invoke: ") + c->TypeName() + " on " + c->gameObject()->Path() +
                " has no method \"" + method + "\"");
        }
    }
    timers_.erase(
        std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.cancelled; }),
        timers_.end());
}

// ---- routines ----

int Scene::AddRoutine(Component* owner, Routine routine) {
    auto shared = std::make_shared<Routine>(std::move(routine));
    const int id = nextRoutineId_++;
    // Runs to the first wait right away. A routine that finishes or throws here is done and never
    // stored, though its id is still used up.
    SafeCall(owner, "StartCoroutine", [&] { shared->Resume(); });
    if (!shared->Done())
        routines_.push_back({id, Ref<Component>(owner), shared, Time::frameCount()});
    return id;
}

// Resumes each waiting routine at most once per tick. Finished slots are emptied during the loop
// and erased after it, so indices hold while bodies start further routines.
void Scene::RoutinePhase() {
    const int64_t frame = Time::frameCount();
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        auto routine = routines_[i].routine;  // keeps it alive while it runs
        Component* owner = routines_[i].owner.get();
        if (!routine) continue;
        // A destroyed component or a deactivated object ends its routines.
        if (!owner || owner->destroyed_ || !owner->gameObject()->activeInHierarchy()) {
            routines_[i].routine.reset();
            continue;
        }
        // A routine started this tick carries the current frame number and is passed over until
        // the next. The frame test comes first because Ready may itself resume a nested routine.
        if (routines_[i].lastRunFrame >= frame || !routine->Ready()) continue;
        routines_[i].lastRunFrame = frame;
        SafeCall(owner, "routine", [&] { routine->Resume(); });
        if (routine->Done() && i < routines_.size()) routines_[i].routine.reset();
    }
    routines_.erase(
        std::remove_if(routines_.begin(), routines_.end(),
                       [](const RoutineSlot& r) { return !r.routine || r.routine->Done(); }),
        routines_.end());
}

// ---- destruction ----

void Scene::QueueDestroy(GameObject* object) { pendingDestroy_.emplace_back(object); }
void Scene::QueueDestroy(Component* component) { pendingComponentDestroy_.emplace_back(component); }

// Runs the callbacks without freeing anything. For a parent P with child C the order is
// P.OnDisable, C.OnDisable, C.OnDestroy, P.OnDestroy.
void Scene::Teardown(GameObject* object) {
    // OnDisable parent first, then OnDestroy children first.
    std::function<void(GameObject*)> disable = [&](GameObject* o) {
        for (auto& c : o->components_)
            if (c->enabledCalled_) {
                // Cleared before the call, so OnDisable is not repeated for the same enabling.
                c->enabledCalled_ = false;
                Component* raw = c.get();
                SafeCall(raw, "OnDisable", [raw] { raw->OnDisable(); });
            }
        for (auto& child : o->children_) disable(child.get());
    };
    std::function<void(GameObject*)> destroy = [&](GameObject* o) {
        for (auto& child : o->children_) destroy(child.get());
        // A component that never had its Awake gets no OnDestroy either.
        for (auto& c : o->components_)
            if (c->awoken_) {
                Component* raw = c.get();
                SafeCall(raw, "OnDestroy", [raw] { raw->OnDestroy(); });
            }
    };
    disable(object);
    destroy(object);
}

void Scene::DestroyNow(GameObject* object) {
    // Comes before detaching, so callbacks still see the object in its place in the tree.
    Teardown(object);
    std::unique_ptr<GameObject> owned = object->DetachFromParent();
    // `owned` goes out of scope here: the subtree is freed.
}

// Frees everything queued, pass by pass. After 16 passes the remainder stays queued for the next
// flush, so callbacks that keep destroying new objects cannot hang the tick.
void Scene::FlushDestroyed() {
    // OnDestroy may destroy more; loop until quiet.
    for (int guard = 0;
         guard < 16 && (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()); ++guard) {
        std::vector<Ref<Component>> components;
        // Swapped out, so requests made by callbacks land in the emptied queue and wait for the
        // next pass. Components go before objects: one erased here is gone when its object is torn
        // down, and does not get OnDestroy twice.
        components.swap(pendingComponentDestroy_);
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c) continue;
            GameObject* o = c->gameObject();
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                SafeCall(c, "OnDisable", [c] { c->OnDisable(); });
            }
            if (c->awoken_) SafeCall(c, "OnDestroy", [c] { c->OnDestroy(); });
            auto& list = o->components_;
            // Erasing frees the component, and `c` dangles from here on.
            list.erase(
                std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }),
                list.end());
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(pendingDestroy_);
        for (auto& ref : objects) {
            GameObject* o = ref.get();
            // A child whose parent is also queued goes with the parent.
            if (!o) continue;
            bool parentQueued = false;
            // Looks at all ancestors, not just the parent: with A/B/C and both A and C queued, C
            // is skipped and freed along with A.
            for (GameObject* p = o->parent_; p; p = p->parent_)
                if (p->destroyed_) parentQueued = true;
            if (!parentQueued) DestroyNow(o);
        }
    }
}

}  // namespace engine
