#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Camera;
class GameObject;
class CameraBrain;
class Light;
class MeshRenderer;
class ParticleSystem3D;
class VirtualCamera;
class Scene;

// Fog of one scene; the world draw hands it to the renderer with the light.
struct RenderSettings {
    bool fog = false;
    glm::vec3 fogColor{0.7f, 0.8f, 0.9f};
    float fogStartDistance = 50.0f;  // distance from the camera where fog begins
    float fogEndDistance = 200.0f;   // and where it hides everything

    // The settings of the scene new objects go to (the one being built, else the active one).
    static RenderSettings& Current();
};

// What the 3D world keeps per scene: its render settings and the enabled world components, in
// the order they were enabled. Components add themselves in OnEnable and leave in OnDisable, so
// the world draw never walks the object tree.
struct WorldSceneData {
    RenderSettings renderSettings;
    std::vector<Ref<MeshRenderer>> renderers;
    std::vector<Ref<Camera>> cameras;
    std::vector<Ref<CameraBrain>> brains;
    std::vector<Ref<VirtualCamera>> virtualCameras;
    std::vector<Ref<Light>> lights;
    std::vector<Ref<ParticleSystem3D>> particleSystems;

    // The data of the scene `object` lives in (null when it has none).
    static WorldSceneData* For(const GameObject* object);
    // The active scene's data (null when there is no active scene).
    static WorldSceneData* Active();

    template <class T>
    static void Add(std::vector<Ref<T>>& list, T* item) {
        for (auto& r : list)
            if (r.get() == item) return;
        list.emplace_back(item);
    }
    // Searches from the back: what was enabled last usually goes first (scene teardown).
    template <class T>
    static void Remove(std::vector<Ref<T>>& list, T* item) {
        for (size_t i = list.size(); i-- > 0;)
            if (list[i].get() == item) {
                list.erase(list.begin() + static_cast<long>(i));
                return;
            }
    }
};

}  // namespace engine
