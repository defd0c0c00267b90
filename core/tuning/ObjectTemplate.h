#pragma once
#include <string>

namespace engine {
class GameObject;
}

// One entry of a tuning asset's template list: the resource path of an object template
// ("Run/Track/V_Simple_03"). Instantiating it builds a fresh copy of the template's tree.
struct ObjectTemplate {
    std::string path;

    // A new copy under `parent`; null (with a log line) when nothing is registered at the path.
    engine::GameObject* Instantiate(engine::GameObject* parent = nullptr) const;
    bool operator==(const ObjectTemplate&) const = default;
};
