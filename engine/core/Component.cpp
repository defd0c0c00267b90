/*
 * Holds the part of a component that does not depend on its class: switching it on and off,
 * calling its methods by name, and handing timed calls and routines to the scene. Timers and
 * routines are kept by the scene, so these calls do nothing while the component has no object or
 * its object has no scene.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
long long g_liveComponents = 0;  // main thread only
}

Component::Component() { ++g_liveComponents; }
Component::~Component() { --g_liveComponents; }
long long Component::LiveCount() { return g_liveComponents; }

// The flag is stored even when no callback can run yet; GameObject::PropagateActivation reads it
// when the object becomes active. enabledCalled_ changes before the callback, so a callback that
// toggles the component again sees the new state.
void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!gameObject_ || destroyed_ || !gameObject_->scene_ || !gameObject_->scene_->activated())
        return;
    if (!gameObject_->activeInHierarchy()) return;
    if (value && !enabledCalled_) {
        enabledCalled_ = true;
        Scene::SafeCall(this, "OnEnable", [this] { OnEnable(); });
        if (!started_) gameObject_->scene_->QueueStart(this);
    } else if (!value && enabledCalled_) {
        enabledCalled_ = false;
        Scene::SafeCall(this, "OnDisable", [this] { OnDisable(); });
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

bool Component::CallMethod(const std::string& name, const MethodArg& arg) {
    // The list is built on first use because the constructor could not reach a derived class's
    // RegisterMethods.
    if (!methods_) {
        methods_ = std::make_unique<Methods>();
        RegisterMethods(*methods_);
    }
    if (!methods_->Has(name)) return false;
    Scene::SafeCall(this, name.c_str(), [&] { methods_->Call(name, arg); });
    return true;
}

void Component::Invoke(const std::string& method, float delaySeconds) {
    if (gameObject_ && gameObject_->scene_)
        gameObject_->scene_->AddTimer(this, method, delaySeconds, 0.0f);
}

// A period of 0 or less is passed as 0, the value Invoke gives for a single call.
void Component::InvokeRepeating(const std::string& method, float firstDelay, float period) {
    if (gameObject_ && gameObject_->scene_)
        gameObject_->scene_->AddTimer(this, method, firstDelay, period > 0.0f ? period : 0.0f);
}

void Component::CancelInvoke() {
    if (gameObject_ && gameObject_->scene_) gameObject_->scene_->CancelTimers(this, nullptr);
}

void Component::CancelInvoke(const std::string& method) {
    if (gameObject_ && gameObject_->scene_) gameObject_->scene_->CancelTimers(this, &method);
}

bool Component::IsInvoking(const std::string& method) const {
    return gameObject_ && gameObject_->scene_ && gameObject_->scene_->HasTimer(this, method);
}

// Returns 0 when nothing was started. The object must be active, but the component itself may be
// disabled.
int Component::StartCoroutine(Routine routine) {
    if (!gameObject_ || !gameObject_->scene_ || !routine.Valid()) return 0;
    if (!gameObject_->activeInHierarchy()) {
        Log("Routine not started: " + gameObject_->Path() + " is inactive");
        return 0;
    }
    return gameObject_->scene_->AddRoutine(this, std::move(routine));
}

}  // namespace engine
