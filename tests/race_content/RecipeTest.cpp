/*
 * Checks how a JSON recipe becomes a tree of game objects and how a broken one is refused. Parse
 * turns the document into a recipe or fills in an error text, and Build then creates a fresh tree
 * each time it is called, running the registered handler for each listed behaviour. The first test
 * follows one recipe through both steps, while the second stops at Parse.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "race/content/ContentBehaviours.h"
#include "race/content/TemplateRecipe.h"

using engine::GameObject;

TEST(TemplateRecipeTest, BuildsTheTreeWithTagsLayersCollidersAndBehaviours) {
    std::string error;
    // The document sets each optional field in some places and leaves it out in others, so the
    // checks below cover defaults too: Road_Piece has no trigger entry and Gift has no tag.
    auto recipe = TemplateRecipe::Parse(nlohmann::json::parse(R"({
        "name": "Piece", "behaviours": [{"type": "Probe", "n": 7}],
        "children": [
          {"name": "Road_Piece", "layer": 9, "mesh": [{"shape": "roadTiles", "size": [10, 0, 40]}],
           "colliders": [{"size": [10, 1, 40], "center": [0, -0.5, 20]}]},
          {"name": "Gift", "position": [1, 2, 3], "rotationY": 90, "colliders": [{"size": [2, 2, 2], "trigger": true}],
           "children": [{"name": "Closed"}, {"name": "Open", "active": false}]},
          {"name": "Coin", "tag": "ObsGold", "mesh": [{"shape": "cylinder", "radius": 0.5, "height": 0.2, "color": "#FFC21F"}]}
        ]})"),
                                        error);
    ASSERT_TRUE(recipe) << error;
    int probeValue = 0;
    // Registered after Parse but before Build, since the handler is looked up when the tree is
    // built. It receives the behaviour's own JSON object, from which it reads n.
    ContentBehaviours::Register("Probe", [&](GameObject& o, const nlohmann::json& p) {
        // Children exist by the time a behaviour is attached, so it can wire itself to them.
        EXPECT_EQ(o.childCount(), 3);
        probeValue = p.value("n", 0);
    });
    // Builds twice from one recipe to show that the first build uses nothing up. Resetting
    // probeValue makes the second build run the handler itself to reach 7 again.
    for (int copy = 0; copy < 2; ++copy) {
        probeValue = 0;
        GameObject* o = recipe->Build(nullptr);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(probeValue, 7);
        EXPECT_TRUE(o->activeSelf());
        // Children keep the order of the list in the document, so index 0 is Road_Piece.
        EXPECT_EQ(o->GetChild(0)->layer(), 9);
        auto* road = o->GetChild(0)->GetComponent<engine::BoxCollider>();
        ASSERT_NE(road, nullptr);
        EXPECT_FALSE(road->isTrigger);
        EXPECT_EQ(road->center, glm::vec3(0, -0.5f, 20));
        GameObject* gift = o->Find("Gift");
        EXPECT_EQ(gift->localPosition(), glm::vec3(1, 2, 3));
        // The angle is compared with a tolerance, as converting a rotation to Euler angles can
        // lose a little precision.
        EXPECT_NEAR(gift->localEulerAngles().y, 90.0f, 0.01f);
        EXPECT_TRUE(gift->GetComponent<engine::BoxCollider>()->isTrigger);
        // Find follows a path with slashes and also returns objects that are inactive.
        EXPECT_FALSE(o->Find("Gift/Open")->activeSelf());
        EXPECT_EQ(o->Find("Coin")->tag(), "ObsGold");
        EXPECT_EQ(o->Find("Gift")->tag(), "Untagged");
    }
    engine::SceneManager::ClearRegistry();
}

TEST(TemplateRecipeTest, MalformedRecipesAreRefusedWithAReason) {
    // Each document has one mistake, paired with a fragment its error must contain. The last one
    // hides the mistake in a child, so the checks must reach down the tree, and an empty name
    // counts as none.
    const struct {
        const char* doc;
        const char* reason;
    } cases[] = {
        {R"([1])", "not an object"},
        {R"({"position": [0, 0, 0]})", "no name"},
        {R"({"name": "A", "position": [0, 0]})", "three numbers"},
        {R"({"name": "A", "layer": 40})", "bad layer"},
        {R"({"name": "A", "tag": 3})", "wrong type"},
        {R"({"name": "A", "mesh": [{"shape": "teapot"}]})", "teapot"},
        {R"({"name": "A", "mesh": [{"shape": "box", "color": "red"}]})", "#RRGGBB"},
        {R"({"name": "A", "colliders": {"size": [1, 1, 1]}})", "not a list"},
        {R"({"name": "A", "behaviours": [{"kind": "Forest"}]})", "no type"},
        {R"({"name": "A", "children": [{"name": ""}]})", "no name"},
    };
    for (const auto& c : cases) {
        // Starts empty for each case, so a reason left from the one before can't satisfy the
        // search.
        std::string error;
        auto recipe = TemplateRecipe::Parse(nlohmann::json::parse(c.doc), error);
        EXPECT_FALSE(recipe) << c.doc;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.doc << " -> " << error;
    }
}
