#pragma once
#include <array>
#include <cstddef>
#include <string>

namespace engine {
class GameObject;
}

// The cars' 3D models, by catalogue id 0 to 38. Each id has two templates read from glTF files of
// the assets folder: the race model "CarFbx/" + its table name (a trigger box on the root with the
// pickup behaviour "PlayerCollision", the mesh under "Body", and the crash trigger child
// "Obs Collider" with "PlayerCollisionWall") and the display model "Car/Car3D/car" + id (mesh
// only) for the garage and the new-car popup.
class CarModels {
public:
    static constexpr int COUNT = 39;
    // The car model table: the race model's name at each car id.
    static const std::array<const char*, COUNT>& ModelNames();
    static std::string RacePath(int id);     // "CarFbx/car6" for id 2
    static std::string DisplayPath(int id);  // "Car/Car3D/car2"

    // Registers both templates of every id whose model file exists; returns how many ids.
    static int RegisterAll();
    // The same templates, each model read from its file when it is first built and kept for
    // the next builds, the least recently built let go past kKeptModelBytes (a car built from
    // a model holds it while it lives).
    static void RegisterAllLazily();
    static constexpr size_t kKeptModelBytes = 3u << 20;
    // The bytes of the models kept for the next builds, and their limit (tests change it).
    static size_t KeptModelBytes();
    static void SetKeptModelBytes(size_t bytes);

    // Gives a car object its model holder "carAnima" with the effects "gas" (drift smoke),
    // "gasup" (boost flame), "JS", "JB" (coin bonus) and "ZS" (diamond bonus), all but "gas"
    // inactive, and for a rival the leader's crown "huangguan" (inactive). Returns "carAnima".
    static engine::GameObject* BuildCarAnima(engine::GameObject* car, bool rival);
    // Meshes the car models hold in the current renderer (each model's are kept once read).
    static int HeldMeshCount();
};
