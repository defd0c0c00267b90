#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class GameObject;
}

// The race behaviours that content templates ask for by name ("Forest", "ArenaRoad", "ObsGold",
// "PlayerCollision" ...). The race code registers one attacher per name at start-up; a template
// built before its behaviour is registered simply lacks it, which the log names once per name.
class ContentBehaviours {
public:
    // Adds the behaviour to `object`; `params` holds the recipe's extra fields ({"direction": 1}).
    using Attacher = std::function<void(engine::GameObject& object, const nlohmann::json& params)>;

    static void Register(const std::string& type, Attacher attacher);
    // False when nothing is registered under `type`.
    static bool Attach(const std::string& type, engine::GameObject& object,
                       const nlohmann::json& params = nlohmann::json::object());
};
