/*
 * Maps resource paths to builder functions; registering a path again replaces its builder, and
 * Instantiate runs the builder found.
 */
#include "engine/core/Templates.h"

#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::unordered_map<std::string, Templates::Builder>& registry() {
    // Created on first use, so registrations made during static initialisation already find a
    // constructed map.
    static std::unordered_map<std::string, Templates::Builder> r;
    return r;
}
}  // namespace

void Templates::Register(const std::string& path, Builder builder) {
    registry()[path] = std::move(builder);
}

bool Templates::Has(const std::string& path) { return registry().count(path) != 0; }

GameObject* Templates::Instantiate(const std::string& path, GameObject* parent) {
    auto it = registry().find(path);
    if (it == registry().end()) {
        LogError("no template at \"" + path + "\"");
        return nullptr;
    }
    return it->second(parent);
}

}  // namespace engine
