/*
 * Finds the world data of the current scene, of an object's scene or of the active scene, through
 * the scene's extension.
 */
#include "engine/world/WorldSceneData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

RenderSettings& RenderSettings::Current() {
    // One static object shared by all callers, so a reference is always returned and values
    // written here persist.
    static RenderSettings detached;  // no scene at all: settings that nothing draws
    Scene* scene = Scene::Current();
    return scene ? scene->Extension<WorldSceneData>().renderSettings : detached;
}

WorldSceneData* WorldSceneData::For(const GameObject* object) {
    Scene* scene = object ? object->scene() : nullptr;
    return scene ? &scene->Extension<WorldSceneData>() : nullptr;
}

WorldSceneData* WorldSceneData::Active() {
    Scene* scene = SceneManager::Active();
    return scene ? &scene->Extension<WorldSceneData>() : nullptr;
}

}  // namespace engine
