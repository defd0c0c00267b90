/*
 * Ties the type names used in content templates to component classes, so that building an object
 * from a template can attach its behaviour by name.
 */
#include "race/RaceBehaviours.h"

#include "engine/core/GameObject.h"
#include "race/BurstHide.h"
#include "race/Forest.h"
#include "race/PlayerCollision.h"
#include "race/PlayerCollisionWall.h"
#include "race/PlayerCrashCollider.h"
#include "race/SavingPeopleGetOut.h"
#include "race/SpinningPickup.h"
#include "race/content/ContentBehaviours.h"

namespace {
// The lambda ignores the template's JSON and only attaches a T, so links such as a car's `session`
// are still empty then and must be filled in afterwards.
template <class T>
void add(const char* type) {
    ContentBehaviours::Register(
        type, [](engine::GameObject& object, const nlohmann::json&) { object.AddComponent<T>(); });
}
}  // namespace

// Each string is the lookup key and must match the templates' spelling exactly.
void RaceBehaviours::RegisterAll() {
    add<Forest>("Forest");
    add<ObsGold>("ObsGold");
    add<ObsDiamond>("ObsDiamond");
    add<GoldHide>("GoldHide");
    add<DiamondHide>("DiamondHide");
    add<PlayerCollision>("PlayerCollision");
    add<PlayerCollisionWall>("PlayerCollisionWall");
    add<PlayerCrashCollider>("PlayerCrashCollider");
    add<SavingPeopleGetOut>("SavingPeopleGetOut");
}
