/*
 * Maps behaviour names to attachers: Register fills the table, and Attach runs the matching
 * attacher on an object under construction.
 */
#include "race/content/ContentBehaviours.h"

#include <set>
#include <unordered_map>

#include "engine/core/Log.h"

namespace {
// The map is constructed on the first call, so registering works however early it happens.
std::unordered_map<std::string, ContentBehaviours::Attacher>& Registry() {
    static std::unordered_map<std::string, ContentBehaviours::Attacher> r;
    return r;
}
}  // namespace

// Registering a name again replaces its earlier attacher.
void ContentBehaviours::Register(const std::string& type, Attacher attacher) {
    Registry()[type] = std::move(attacher);
}

bool ContentBehaviours::Attach(const std::string& type, engine::GameObject& object,
                               const nlohmann::json& params) {
    auto it = Registry().find(type);
    if (it == Registry().end()) {
        static std::set<std::string> reported;
        if (reported.insert(type).second)
            engine::Log("content: no behaviour \"" + type +
                        "\" registered; templates go without it");
        return false;
    }
    it->second(object, params);
    return true;
}
