#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"

namespace engine {

class Scene;

// A named node of a scene's tree with a transform, a tag, a layer, an active flag and components.
// Objects are owned by their parent (or their scene, for roots). Destroy only marks: the object
// and its subtree are removed at the end of the tick, so pointers stay valid within a tick; keep
// a Ref<GameObject> to hold one longer.
class GameObject : public Lifetime {
public:
    // Creates an object under `parent`, or as a root of the active scene when parent is null.
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    ~GameObject() override;
    // Objects alive in the process (every scene, destroyed ones not yet flushed included).
    static long long LiveCount();

    // ---- identity ----
    const std::string& name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    const std::string& tag() const { return tag_; }
    void SetTag(const std::string& tag) { tag_ = tag; }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    Scene* scene() const { return scene_; }
    bool destroyed() const { return destroyed_; }
    // "Root/Child/This", for logs and dumps.
    std::string Path() const;

    // ---- activity ----
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // ---- hierarchy ----
    GameObject* parent() const { return parent_; }
    // Moves this object under `newParent` (null: a root of its scene). With worldPositionStays the
    // world transform is kept; otherwise the local one is.
    void SetParent(GameObject* newParent, bool worldPositionStays = false);
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    std::vector<GameObject*> children() const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // A descendant by relative path "A/B/C" (inactive ones too); null when absent. A miss during
    // a component's Awake or Start is logged with the component (Scene::CurrentSetUp); an
    // optional child is asked for with FindQuietly.
    GameObject* Find(const std::string& path) const;
    GameObject* FindQuietly(const std::string& path) const;
    // The first descendant (depth first, inactive ones too) with this name.
    GameObject* FindDeep(const std::string& name) const;
    bool IsChildOf(const GameObject* ancestor) const;

    // ---- transform ----
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p) { localPosition_ = p; }
    void SetLocalRotation(const glm::quat& q) { localRotation_ = q; }
    void SetLocalScale(const glm::vec3& s) { localScale_ = s; }
    // Euler angles in degrees, applied z, x, then y (the usual game-engine convention).
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const;
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    void SetEulerAngles(const glm::vec3& degrees);
    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 forward() const;  // local +z in the world
    glm::vec3 right() const;    // local +x
    glm::vec3 up() const;       // local +y
    void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
    // Rotates by Euler degrees about the object's own axes.
    void Rotate(const glm::vec3& degrees);
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

    // ---- components ----
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (!child->destroyed_)
                if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    std::vector<Component*> components() const;
    // Removes one component at the end of the tick (OnDisable/OnDestroy as for objects).
    static void DestroyComponent(Component* component);

    // ---- calls by name ----
    // Calls `method` on every component of this object that lists it; false when none does.
    bool SendMessage(const std::string& method, const MethodArg& arg = {});

    // ---- scene-wide lookup (the active scene) ----
    // By path "A/B/C" from a root, or by bare name: the first active object of that name.
    static GameObject* FindObject(const std::string& nameOrPath);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    // ---- destruction ----
    static void Destroy(GameObject* object);
    // Destroys every child of `object` (the object itself stays).
    static void DestroyChildren(GameObject* object);

private:
    friend class Scene;
    friend class Component;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& child : children_)
            if (!child->destroyed_) child->CollectInChildren<T>(out, includeInactive);
    }
    // Calls Awake/OnEnable or OnDisable on this subtree after its active-in-hierarchy changed.
    void PropagateActivation(bool nowActive);
    void MarkDestroyed();
    std::unique_ptr<GameObject> DetachFromParent();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace engine
