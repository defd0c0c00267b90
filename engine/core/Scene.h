#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {

// One loaded scene: its root objects, the timed calls and routines of its components, the
// objects waiting for destruction, and per-scene data of the engine's systems (physics world,
// UI state) kept as typed extensions.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();  // tears every object down with OnDisable/OnDestroy
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    std::vector<GameObject*> roots() const;
    bool activated() const { return activated_; }

    // The scene new root objects go to: the one being built by a load, else the active one.
    static Scene* Current();

    // Runs Awake/OnEnable over every object; called once when the scene becomes active.
    void Activate();

    // ---- tick phases, called by the frame loop in this order ----
    void FixedUpdatePhase();
    void UpdatePhase();   // pending Starts first, then Update
    void RoutinePhase();  // waiting routines whose wait is over
    void TimerPhase();    // timed calls that are due (scaled time)
    void LateUpdatePhase();
    void FlushDestroyed();  // deferred destruction, last

    // ---- timed calls and routines (reached through Component) ----
    void AddTimer(Component* owner, const std::string& method, float delay, float period);
    void CancelTimers(Component* owner, const std::string* method);
    bool HasTimer(const Component* owner, const std::string& method) const;
    int AddRoutine(Component* owner, Routine routine);
    // Timed calls still pending and routines still running (for the long-play counters).
    size_t PendingTimerCount() const;
    size_t RoutineCount() const { return routines_.size(); }

    // Calls fn on every enabled component of every active object (a snapshot taken first, so
    // callbacks may add, remove or destroy freely).
    void ForEachActiveComponent(const std::function<void(Component*)>& fn);

    // Runs a component callback, logging an escaping exception with object, component and name.
    static void SafeCall(Component* component, const char* callback,
                         const std::function<void()>& fn);
    // The component whose Awake or Start is running, and which of the two; {nullptr, nullptr}
    // outside them. A lookup by name that fails there is logged with it: a component that cannot
    // find what its set-up names (a misspelt page or child) says so instead of staying silent.
    struct SetUpCall {
        Component* component = nullptr;
        const char* callback = nullptr;
    };
    static SetUpCall CurrentSetUp();

    // Per-scene data of a system, created on first use.
    template <class T>
    T& Extension() {
        auto key = std::type_index(typeid(T));
        auto it = extensions_.find(key);
        if (it == extensions_.end())
            it = extensions_.emplace(key, std::shared_ptr<void>(std::make_shared<T>())).first;
        return *static_cast<T*>(it->second.get());
    }
    template <class T>
    T* FindExtension() {
        auto it = extensions_.find(std::type_index(typeid(T)));
        return it == extensions_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    friend class GameObject;
    friend class Component;
    struct Timer {
        Ref<Component> owner;
        std::string method;
        double due = 0.0;
        float period = 0.0f;  // <= 0: once
        bool cancelled = false;
    };
    struct RoutineSlot {
        int id = 0;
        Ref<Component> owner;
        std::shared_ptr<Routine> routine;
        int64_t lastRunFrame = -1;
    };
    void AddRoot(std::unique_ptr<GameObject> object);
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    void QueueStart(Component* component);
    void DestroyNow(GameObject* object);
    void Teardown(GameObject* object);

    std::string name_;
    int buildIndex_;
    bool activated_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Timer> timers_;
    std::vector<RoutineSlot> routines_;
    int nextRoutineId_ = 1;
    std::unordered_map<std::type_index, std::shared_ptr<void>> extensions_;
};

}  // namespace engine
