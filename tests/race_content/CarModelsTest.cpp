/*
 * Checks the car models from three sides: the hierarchy built from the registered templates, the
 * look stored in the glTF files, and the holder object a car receives at race time. The first test
 * must set the assets folder and register its behaviour handlers before it instantiates cars,
 * because the handlers record what gets attached. The second reads the files directly and needs no
 * templates. The tests that create game objects clear the scene registry at the end.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/AppPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/GltfModel.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/ParticleSystem3D.h"
#include "race/content/CarModels.h"
#include "race/content/ContentBehaviours.h"
#include "race/content/TrackPieceNames.h"

using engine::GameObject;

TEST(CarModelsTest, EveryIdHasARaceModelWithTheRaceHierarchyAndADisplayModel) {
    engine::AppPaths::SetAssetsDir(SKIDLOT_TEST_ASSETS_DIR);
    // Filled by the two handlers below while cars are instantiated, with entries of the form car
    // name, slash, behaviour type.
    std::set<std::string> behaviours;
    ContentBehaviours::Register("PlayerCollision", [&](GameObject& o, const nlohmann::json&) {
        behaviours.insert(o.name() + "/PlayerCollision");
    });
    ContentBehaviours::Register("PlayerCollisionWall", [&](GameObject& o, const nlohmann::json&) {
        // This behaviour sits on a child of the car, so the parent's name is used; that way the
        // lookup in the loop can use the car's own name for both behaviours.
        behaviours.insert(o.parent()->name() + "/PlayerCollisionWall");
    });
    ASSERT_EQ(CarModels::RegisterAll(), CarModels::COUNT);
    EXPECT_EQ(CarModels::RacePath(30), "CarFbx/car311");
    // Putting the names in a set drops duplicates, so two ids sharing a model name would make the
    // count fall short of COUNT.
    EXPECT_EQ(std::set<std::string>(CarModels::ModelNames().begin(), CarModels::ModelNames().end())
                  .size(),
              static_cast<size_t>(CarModels::COUNT));
    for (int id = 0; id < CarModels::COUNT; ++id) {
        SCOPED_TRACE(id);
        GameObject* car = engine::Templates::Instantiate(CarModels::RacePath(id));
        ASSERT_NE(car, nullptr);
        auto* box = car->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_GT(box->size.z, box->size.x);  // longer than wide, nose along +z
        GameObject* crash = car->Find(TrackPieceNames::OBS_COLLIDER);
        ASSERT_NE(crash, nullptr);
        // Find only shows that the object exists below the car; this also requires it to be a
        // direct child.
        EXPECT_EQ(crash->parent(), car);
        ASSERT_NE(crash->GetComponent<engine::BoxCollider>(), nullptr);
        EXPECT_TRUE(crash->GetComponent<engine::BoxCollider>()->isTrigger);
        EXPECT_EQ(behaviours.count(car->name() + "/PlayerCollision"), 1u);
        EXPECT_EQ(behaviours.count(car->name() + "/PlayerCollisionWall"), 1u);
        EXPECT_FALSE(car->GetComponentsInChildren<engine::MeshRenderer>(true).empty());
        GameObject* display = engine::Templates::Instantiate(CarModels::DisplayPath(id));
        ASSERT_NE(display, nullptr);
        // The display model is only looked at, so its root must not carry the box collider that
        // the race model has.
        EXPECT_EQ(display->GetComponent<engine::BoxCollider>(), nullptr);
    }
    engine::SceneManager::ClearRegistry();
}

TEST(CarModelsTest, CarsDifferFromLevelToLevelAndMatchBetweenRaceAndGarage) {
    // Holds one signature per car. Two cars that look alike produce the same string and collapse
    // into one entry, which the size check after the loop notices.
    std::set<std::string> looks;
    for (int id = 0; id < CarModels::COUNT; ++id) {
        auto race = engine::LoadGltfMeshes(
            (std::filesystem::path(SKIDLOT_TEST_ASSETS_DIR) / (CarModels::RacePath(id) + ".gltf"))
                .string());
        auto garage = engine::LoadGltfMeshes((std::filesystem::path(SKIDLOT_TEST_ASSETS_DIR) /
                                              (CarModels::DisplayPath(id) + ".gltf"))
                                                 .string());
        ASSERT_FALSE(race.Empty()) << id;
        ASSERT_EQ(race.nodes.size(), garage.nodes.size()) << id;
        // A signature of shape and paint: the node names and the body's colour and size.
        std::string sig;
        for (const auto& n : race.nodes) sig += n.name + ",";
        const auto& body = race.nodes[0];
        ASSERT_FALSE(body.parts.empty());
        // The bounds start inside out, so the first vertex replaces both corners and the later
        // ones only widen the box.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const auto& v : body.parts[0].mesh.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        char buf[96];
        // Two decimals set how different cars must be: colour values of 0.801 and 0.804 both print
        // as 0.80 and count as the same.
        std::snprintf(buf, sizeof buf, "%.2f %.2f %.2f|%.2f %.2f %.2f", body.parts[0].baseColor.r,
                      body.parts[0].baseColor.g, body.parts[0].baseColor.b, hi.x - lo.x,
                      hi.y - lo.y, hi.z - lo.z);
        looks.insert(sig + buf);
        // Race and garage files are matched only by node count and by the colour of the first part
        // of the first node, not by their geometry.
        EXPECT_EQ(garage.nodes[0].parts[0].baseColor, body.parts[0].baseColor) << id;
    }
    EXPECT_EQ(looks.size(), static_cast<size_t>(CarModels::COUNT));
}

TEST(CarModelsTest, TheCarObjectGetsItsModelHolderEffectsAndTheRivalsCrown) {
    // Both kinds of car run through the same checks, and only the crown depends on the flag: it
    // must be absent for false and present but hidden for true.
    for (bool rival : {false, true}) {
        GameObject* car = GameObject::Create("Car");
        GameObject* anima = CarModels::BuildCarAnima(car, rival);
        ASSERT_EQ(anima, car->Find(TrackPieceNames::CAR_ANIMA));
        for (const char* effect : {"gas", "gasup", "JS", "JB", "ZS"}) {
            GameObject* e = anima->Find(effect);
            ASSERT_NE(e, nullptr) << effect;
            // The effects are built with the car but start inactive, so a new car shows none of
            // them until something switches them on.
            EXPECT_FALSE(e->activeSelf()) << effect;
            EXPECT_NE(e->GetComponent<engine::ParticleSystem3D>(), nullptr) << effect;
        }
        GameObject* crown = car->Find(TrackPieceNames::CROWN);
        EXPECT_EQ(crown != nullptr, rival);
        if (crown) {
            EXPECT_FALSE(crown->activeSelf());
        }
    }
    engine::SceneManager::ClearRegistry();
}
