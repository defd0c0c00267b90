#pragma once
#include <string>

#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Collider;
class Collider2D;
struct PointerEventData;

// Declares a component's type name (for logs and dumps). Put it first in every component class.
#define SKID_COMPONENT(ClassName) \
public:                           \
    const char* TypeName() const override { return #ClassName; }

// Behaviour attached to a GameObject.
//
// Lifecycle, in the order the frame loop calls it (one place enforces it: Scene and GameObject):
//   Awake      once, when the component exists on an object that is active in the hierarchy
//              (at AddComponent, or at the first activation of its object). Always before OnEnable.
//   OnEnable   each time it becomes enabled while its object is active in the hierarchy
//              (activation walks a subtree parent first).
//   Start      once, before its first Update, at the beginning of the next update phase.
//   FixedUpdate / Update / LateUpdate   every tick while enabled and active (in that order,
//              with physics after FixedUpdate and routines and timed calls between Update and
//              LateUpdate).
//   OnDisable  each time it stops being enabled-and-active (deactivation walks parent first).
//   OnDestroy  once, at the end of the tick in which it or its object was destroyed
//              (after OnDisable when it was enabled and active; children before parents).
// An exception escaping any callback is caught by the loop, logged with the object, component
// and callback, and the tick goes on.
class Component : public Lifetime {
public:
    Component();
    virtual ~Component();
    // Components alive in the process.
    static long long LiveCount();
    virtual const char* TypeName() const { return "Component"; }

    GameObject* gameObject() const { return gameObject_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // ---- lifecycle ----
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // ---- physics contacts (3D triggers, 2D UI trigger areas) ----
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnTriggerEnter2D(Collider2D* other) {}
    virtual void OnTriggerStay2D(Collider2D* other) {}
    virtual void OnTriggerExit2D(Collider2D* other) {}

    // ---- calls by name ----
    // Lists the methods others may call by name (messages, timed calls, animation events).
    virtual void RegisterMethods(Methods& methods) {}
    // Calls a listed method; false (and nothing happens) when this class lists no such name.
    bool CallMethod(const std::string& name, const MethodArg& arg = {});
    void Invoke(const std::string& method, float delaySeconds);
    void InvokeRepeating(const std::string& method, float firstDelay, float period);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking(const std::string& method) const;

    // ---- waiting routines ----
    // Runs the routine at once up to its first wait; returns its id.
    int StartCoroutine(Routine routine);

    // Shorthands through the object.
    template <class T>
    T* GetComponent() const;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;
    std::unique_ptr<Methods> methods_;  // built on first call by name
};

}  // namespace engine
