/*
 * Keeps an enabled light in its scene's list and reads its direction from the object's transform
 * at each call, so turning the object turns the light.
 */
#include "engine/world/Light.h"

#include "engine/core/GameObject.h"
#include "engine/world/WorldSceneData.h"

namespace engine {

glm::vec3 Light::direction() const { return gameObject()->forward(); }

void Light::OnEnable() {
    if (auto* world = WorldSceneData::For(gameObject())) WorldSceneData::Add(world->lights, this);
}

void Light::OnDisable() {
    if (auto* world = WorldSceneData::For(gameObject()))
        WorldSceneData::Remove(world->lights, this);
}

}  // namespace engine
