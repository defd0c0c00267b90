#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/RenderTypes.h"

namespace engine {
class GameObject;
}

// A car's 3D display model as one mesh in its own space (metres, up +y), carried by the model
// object that the garage and the new-car popup create; a CarModelView above draws it.
//
// The mesh comes from the glTF file of the resource path "Car/Car3D/car" + id; while a car has no
// such file a simple stand-in (body, cabin, wheels in the car's colour) is used.
class CarDisplayModel : public engine::Component {
    SKID_COMPONENT(CarDisplayModel)
public:
    std::shared_ptr<const engine::MeshData> mesh;
    int carId = -1;

    // "Car/Car3D/car" + id.
    static std::string ResourcePath(int carId);
    // The mesh of a car, read once per process.
    static std::shared_ptr<const engine::MeshData> LoadMesh(int carId);
    // True when the car's model file exists (false: the stand-in is shown).
    static bool HasModelFile(int carId);

    // Creates the model of `carId` under `root` as both pages show it: local position zero,
    // turned 180 degrees about the vertical axis, scale 100 (a 4 m car is 400 layout units), with
    // the turning CarRotate added.
    static engine::GameObject* Create(engine::GameObject* root, int carId);
};
