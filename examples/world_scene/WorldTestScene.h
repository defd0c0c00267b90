#pragma once

namespace engine {

class GameObject;

// A small 3D scene for the demo, screenshots and tests: a road strip running along +z over a
// green field, a box car on it, a gold coin spinning ahead on the car's right (+x), drift smoke
// behind the car, a directional light, fog towards the horizon and a sky gradient behind it
// all, seen by a main camera from behind and left of the car.
class WorldTestScene {
public:
    struct Objects {
        GameObject* camera = nullptr;
        GameObject* light = nullptr;
        GameObject* ground = nullptr;
        GameObject* road = nullptr;
        GameObject* car = nullptr;
        GameObject* coin = nullptr;
        GameObject* smoke = nullptr;
    };

    // Lays the objects out in the scene being built (else the active one), making its meshes and
    // textures in the installed renderer.
    static Objects Build();
};

}  // namespace engine
