/*
 * Adds a factory to the content registry under the name "ArenaRoad"; run for an object, it
 * attaches the marker and sets its direction from the recipe's parameters.
 */
#include "race/ArenaBehaviours.h"

#include "engine/core/GameObject.h"
#include "race/ArenaRoad.h"
#include "race/content/ContentBehaviours.h"

void ArenaBehaviours::RegisterAll() {
    ContentBehaviours::Register("ArenaRoad",
                                [](engine::GameObject& object, const nlohmann::json& params) {
                                    auto* road = object.AddComponent<ArenaRoad>();
                                    const auto it = params.find("direction");
                                    // A missing or non-integer "direction" keeps the default 0,
                                    // and a nonzero integer becomes 1.
                                    if (it != params.end() && it->is_number_integer())
                                        road->direction = static_cast<uint8_t>(it->get<int>() != 0);
                                });
}
