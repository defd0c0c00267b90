#pragma once
#include <functional>
#include <string>

namespace engine {

class GameObject;

// Object templates by resource path ("Prefabs/FlyText"): builders that lay out a fresh copy.
class Templates {
public:
    using Builder = std::function<GameObject*(GameObject* parent)>;
    static void Register(const std::string& path, Builder builder);
    static bool Has(const std::string& path);
    // A new copy under `parent` (a root of the current scene when null), its Awake/OnEnable run
    // like any new object's; null with a log line for an unknown path.
    static GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);
};

}  // namespace engine
