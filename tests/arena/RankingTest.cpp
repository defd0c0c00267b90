#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Screen.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/world/WorldRenderSystem.h"
#include "race/ArenaCanvas.h"
#include "race/ArenaRanking.h"
#include "race/ArenaRoad.h"
#include "race/CarName.h"
#include "race/NameCanvasLooKAt.h"
#include "race/OtherPlayer.h"
#include "race/Player.h"
#include "race/WorldLabel.h"
#include "race/content/RivalNameTable.h"
#include "tests/arena/ArenaTestFixture.h"

namespace {

struct CarAt {
    int rankRoad;
    int direction;
    glm::vec3 position;
};

// Ranks cars standing as given; returns their indices (in the given order) leader first.
std::vector<int> Rank(const std::vector<CarAt>& cars) {
    std::vector<int> order;
    engine::SceneManager::Register("RankLab", 91, [&](engine::Scene&) {
        auto* ranking = engine::GameObject::Create("ArenaRanking")->AddComponent<ArenaRanking>();
        for (size_t i = 0; i < cars.size(); ++i) {
            engine::GameObject* o = engine::GameObject::Create("Car" + std::to_string(i));
            o->SetPosition(cars[i].position);
            auto* road = o->AddComponent<ArenaRoad>();
            road->rankRoad = cars[i].rankRoad;
            road->direction = static_cast<uint8_t>(cars[i].direction);
            ranking->rankingTarget.emplace_back(road);
        }
    });
    engine::SceneManager::LoadScene("RankLab");
    engine::Engine::Step(1);
    auto* ranking = engine::GameObject::FindObject("ArenaRanking")->GetComponent<ArenaRanking>();
    ranking->OnRanking();
    std::vector<int> places(cars.size());
    for (size_t i = 0; i < cars.size(); ++i) {
        auto* road =
            engine::GameObject::FindObject("Car" + std::to_string(i))->GetComponent<ArenaRoad>();
        places[i] = road->rankCar;
        // The sorted list and the places agree.
        EXPECT_EQ(ranking->rankingTarget[static_cast<size_t>(road->rankCar)].get(), road);
    }
    order.resize(cars.size());
    for (size_t i = 0; i < cars.size(); ++i)
        order[static_cast<size_t>(places[i])] = static_cast<int>(i);
    return order;
}

}  // namespace

TEST_F(ArenaTest, TheRankingOrdersByPieceThenByPositionAlongIt) {
    struct Case {
        const char* what;
        std::vector<CarAt> cars;
        std::vector<int> leaderFirst;
    } cases[] = {
        {"further piece first",
         {{2, 0, {0, 0, 0}}, {4, 1, {0, 0, -50}}, {3, 0, {0, 0, 0}}},
         {1, 2, 0}},
        {"same horizontal piece: further towards -x first",
         {{3, 0, {-10, 0, 5}}, {3, 0, {-25, 0, 5}}, {3, 0, {-18, 0, 5}}},
         {1, 2, 0}},
        {"same vertical piece: further towards +z first",
         {{5, 1, {0, 0, 40}}, {5, 1, {0, 0, 52}}},
         {1, 0}},
        {"equal positions keep their order", {{1, 1, {2, 0, 7}}, {1, 1, {-2, 0, 7}}}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Rank(c.cars), c.leaderFirst);
        engine::SceneManager::UnloadAll();
    }
}

TEST_F(ArenaTest, TheLeadersLabelShowsTheCrownAndOthersTheirPlace) {
    LoadArena();
    engine::GameObject* label = car()->Find("ArenaCanvas");
    ASSERT_NE(label, nullptr);
    auto* canvas = label->GetComponent<ArenaCanvas>();
    auto* own = car()->GetComponent<ArenaRoad>();
    own->rankCar = 2;
    Step(1);
    EXPECT_EQ(canvas->text->text(), "3");
    EXPECT_TRUE(canvas->text->gameObject()->activeSelf());
    EXPECT_FALSE(canvas->huangguan->activeSelf());
    own->rankCar = 0;
    Step(1);
    EXPECT_TRUE(canvas->huangguan->activeSelf());
    EXPECT_FALSE(canvas->text->gameObject()->activeSelf());
    own->rankCar = 1;
    Step(1);
    EXPECT_FALSE(canvas->huangguan->activeSelf());
    EXPECT_TRUE(canvas->text->gameObject()->activeSelf());
    EXPECT_EQ(canvas->text->text(), "2");
}

TEST_F(ArenaTest, ARivalWearsItsCrownOnlyWhileItLeads) {
    LoadArena();
    StartDriving();
    OtherPlayer* rival = Rivals()[0];
    engine::GameObject* crown = rival->gameObject()->Find("huangguan");
    ASSERT_NE(crown, nullptr);
    rival->GetComponent<ArenaRoad>()->rankCar = 0;
    Step(1);
    EXPECT_TRUE(crown->activeSelf());
    rival->GetComponent<ArenaRoad>()->rankCar = 3;
    Step(1);
    EXPECT_FALSE(crown->activeSelf());
}

TEST_F(ArenaTest, NamesAreDrawnWithoutRepeatsUntilNineAreLeftThenRefilled) {
    const size_t table = RivalNameTable::Load().size();
    ASSERT_EQ(table, 282u);
    // Run the shared list down to the refill point, whatever earlier races drew.
    while (CarName::CreateInstance().carName.size() > CarName::REFILL_AT + 1)
        CarName::CreateInstance().DrawName();
    CarName::CreateInstance().DrawName();
    ASSERT_EQ(CarName::CreateInstance().carName.size(), table)
        << "nine left: the next plate refills";
    std::set<std::string> drawn;
    for (size_t i = 0; i < table - CarName::REFILL_AT; ++i) {
        const std::string name = CarName::CreateInstance().DrawName();
        EXPECT_TRUE(drawn.insert(name).second) << "repeated " << name;
    }
    EXPECT_EQ(CarName::CreateInstance().carName.size(), table) << "refilled at nine left";
}

TEST_F(ArenaTest, RivalNamePlatesAreDistinctAndAsWideAsTheirNames) {
    LoadArena();
    std::set<std::string> names;
    for (OtherPlayer* rival : Rivals()) {
        engine::GameObject* plate = rival->gameObject()->Find("NameCanvas");
        ASSERT_NE(plate, nullptr);
        auto* script = plate->GetComponent<NameCanvasLooKAt>();
        const std::string name = script->text->text();
        EXPECT_FALSE(name.empty());
        names.insert(name);
        EXPECT_FLOAT_EQ(script->bG->localScale().x,
                        static_cast<float>(NameCanvasLooKAt::GetFontlen(name) + 50));
        EXPECT_FLOAT_EQ(script->bG->localScale().y, 1.0f);
    }
    EXPECT_EQ(names.size(), 3u);
}

TEST(NamePlateWidthTest, TheWidthAddsUpEveryCharactersWholeAdvanceWhateverItsScript) {
    ASSERT_TRUE(engine::FontLibrary::Get().Available());
    // Han characters are square: one advance is the font size.
    EXPECT_NEAR(NameCanvasLooKAt::GetFontlen("小"), 25, 1);
    // Characters are measured one by one, so a name is the sum of its parts (no kerning).
    struct Case {
        const char* whole;
        const char* left;
        const char* right;
    } cases[] = {{"AVAVA", "AV", "AVA"},
                 {"小龙王", "小", "龙王"},
                 {"Ночь_77", "Ночь", "_77"},
                 {"하늘Sky", "하늘", "Sky"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.whole);
        EXPECT_EQ(NameCanvasLooKAt::GetFontlen(c.whole),
                  NameCanvasLooKAt::GetFontlen(c.left) + NameCanvasLooKAt::GetFontlen(c.right));
    }
    EXPECT_GT(NameCanvasLooKAt::GetFontlen("W"), NameCanvasLooKAt::GetFontlen("i"));
    EXPECT_EQ(NameCanvasLooKAt::GetFontlen(""), 0);
}

TEST_F(ArenaTest, ANamePlateRightByTheCameraIsHiddenUntilItIsFartherAway) {
    // The world system projects the world canvases through the main camera.
    engine::Engine::AddSystem(std::make_shared<engine::WorldRenderSystem>());
    LoadArena();
    StartDriving();
    OtherPlayer* rival = Rivals()[0];
    rival->GameOver();  // it stays where it is put
    auto* plate = rival->gameObject()->Find("NameCanvas")->GetComponent<engine::Canvas>();
    engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
    rival->gameObject()->SetPosition(car()->position() + glm::vec3(-3.0f, 0.0f, 0.0f));
    Step(1);
    EXPECT_TRUE(plate->enabled()) << "beside the player, in the follow shot";
    // The plate rides in the rival's lane, a little to the side of the rival's own point.
    const glm::vec3 plateOffset = plate->gameObject()->position() - rival->gameObject()->position();
    const glm::vec3 ahead = camera->rotation() * glm::vec3(0, 0, 1);
    rival->gameObject()->SetPosition(camera->position() + ahead * 1.5f - plateOffset);
    Step(1);
    EXPECT_FALSE(plate->enabled());
    rival->gameObject()->SetPosition(camera->position() + ahead * 30.0f - plateOffset);
    Step(1);
    EXPECT_TRUE(plate->enabled());
    engine::SceneManager::UnloadAll();
    engine::Engine::RemoveAllSystems();
}

// The labels over the cars stay off the opening shot and the countdown, and off the HUD: a plate
// that would stand over the top captions is hidden.
TEST_F(ArenaTest, WorldLabelsWaitForTheStartAndKeepOffTheHud) {
    engine::Engine::AddSystem(std::make_shared<engine::WorldRenderSystem>());
    LoadArena();
    Step(2);
    auto* place = car()->Find("ArenaCanvas")->GetComponent<engine::Canvas>();
    EXPECT_FALSE(place->enabled()) << "during the countdown";
    for (OtherPlayer* rival : Rivals())
        EXPECT_FALSE(
            rival->gameObject()->Find("NameCanvas")->GetComponent<engine::Canvas>()->enabled());
    StartDriving();
    Step(1);
    EXPECT_TRUE(place->enabled()) << "over the player's car once it drives";
    OtherPlayer* rival = Rivals()[0];
    rival->GameOver();
    auto* plate = rival->gameObject()->Find("NameCanvas")->GetComponent<engine::Canvas>();
    // Raise the rival until its plate reaches the captions' band at the top of the screen.
    const glm::vec3 base = car()->position();
    bool reached = false;
    for (float up = 0.0f; up < 60.0f && !reached; up += 0.5f) {
        rival->gameObject()->SetPosition(base + glm::vec3(0, up, 0));
        Step(1);
        const engine::Canvas::Mapping m =
            plate->ComputeMapping(engine::Screen::width(), engine::Screen::height());
        const float hudTop = engine::Screen::height() * 0.5f -
                             WorldLabel::HUD_TOP * engine::Screen::height() / 1920.0f;
        if (m.origin.y < hudTop) {
            reached = true;
        } else if (up == 0.0f) {
            EXPECT_TRUE(plate->enabled()) << "beside the player";
        }
    }
    ASSERT_TRUE(reached);
    EXPECT_FALSE(plate->enabled()) << "over the HUD";
    engine::SceneManager::UnloadAll();
    engine::Engine::RemoveAllSystems();
}

// The player's place label hangs just over its own car on the screen: above the car's middle,
// less than a car's length up and never a car's length off to the side.
TEST_F(ArenaTest, ThePlaceLabelStandsJustOverThePlayersCar) {
    engine::Engine::AddSystem(std::make_shared<engine::WorldRenderSystem>());
    LoadArena();
    StartDriving();
    Step(30);
    engine::GameObject* anima = car()->Find("carAnima");
    ASSERT_NE(anima, nullptr);
    // Screen points of the car's middle and of its nose and tail, from world canvases put there.
    const auto screenAt = [&](const glm::vec3& local) {
        engine::GameObject* probe = engine::GameObject::Create("Probe", anima);
        probe->SetLocalPosition(local);
        auto* canvas = probe->AddComponent<engine::Canvas>();
        canvas->SetRenderMode(engine::Canvas::RenderMode::World);
        const engine::Canvas::Mapping m =
            canvas->ComputeMapping(engine::Screen::width(), engine::Screen::height());
        EXPECT_TRUE(m.valid);
        engine::GameObject::Destroy(probe);
        return m.origin;
    };
    const glm::vec2 middle = screenAt({0, 0, 0});
    const float carLength = glm::distance(screenAt({0, 0, 2.2f}), screenAt({0, 0, -2.2f}));
    auto* place = car()->Find("ArenaCanvas")->GetComponent<engine::Canvas>();
    const glm::vec2 label =
        place->ComputeMapping(engine::Screen::width(), engine::Screen::height()).origin;
    EXPECT_LT(std::fabs(label.x - middle.x), carLength * 0.5f) << "beside the car, not over it";
    EXPECT_GT(middle.y - label.y, 0.0f) << "below the car";
    EXPECT_LT(middle.y - label.y, carLength) << "a car's length over it";
    engine::SceneManager::UnloadAll();
    engine::Engine::RemoveAllSystems();
}

// A rival's name plate is drawn only inside the free band of the screen: moved towards any edge,
// it goes as soon as it would reach the top captions, the tap hint at the bottom or either side
// of the screen, and not before.
TEST_F(ArenaTest, ANamePlateGoesAtEveryEdgeOfTheFreeBand) {
    struct Case {
        const char* name;
        glm::vec3 step;  // world units per move of the rival
        int axis;        // 0: x, 1: y of the screen
        float sign;      // towards larger (+1) or smaller (-1) pixels
    } cases[] = {
        {"top captions", {0, 0.25f, 0}, 1, -1.0f},
        {"tap hint", {0, -0.25f, 0}, 1, 1.0f},
        {"left edge", {-0.25f, 0, 0}, 0, -1.0f},
        {"right edge", {0.25f, 0, 0}, 0, 1.0f},
    };
    engine::Engine::AddSystem(std::make_shared<engine::WorldRenderSystem>());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadArena();
        StartDriving();
        // The player's car stops and the camera settles behind it, so that a label's check in
        // the tick and the test's look at the screen after it see the same camera.
        player()->SetEnabled(false);
        StepSeconds(2.0f);
        OtherPlayer* rival = Rivals()[0];
        rival->GameOver();
        auto* plate = rival->gameObject()->Find("NameCanvas")->GetComponent<engine::Canvas>();
        const float w = static_cast<float>(engine::Screen::width()),
                    h = static_cast<float>(engine::Screen::height());
        const float layout =
            std::min(w / engine::Canvas::kReferenceWidth, h / engine::Canvas::kReferenceHeight);
        const float limit[2][2] = {
            {w * 0.5f - engine::Canvas::kReferenceWidth * 0.5f * layout,
             w * 0.5f + engine::Canvas::kReferenceWidth * 0.5f * layout},
            {h * 0.5f - WorldLabel::HUD_TOP * layout, h * 0.5f - WorldLabel::HUD_BOTTOM * layout}};
        // Beside the player, well inside the band, the plate shows.
        const glm::vec3 base = car()->position();
        rival->gameObject()->SetPosition(base);
        Step(1);
        ASSERT_TRUE(plate->enabled()) << "in the middle of the screen";
        bool crossed = false;
        for (int move = 1; move < 400 && !crossed; ++move) {
            rival->gameObject()->SetPosition(base + c.step * static_cast<float>(move));
            Step(1);
            const engine::Canvas::Mapping m =
                plate->ComputeMapping(engine::Screen::width(), engine::Screen::height());
            // The plate's reach from its centre: the band as wide as the name, one text line high.
            const float half =
                c.axis == 0 ? m.scale * 0.5f * plate->gameObject()->Find("BG")->localScale().x
                            : m.scale * static_cast<float>(NameCanvasLooKAt::FONT_SIZE);
            const float edge = m.origin[c.axis] + c.sign * half;
            const float bound = limit[c.axis][c.sign > 0 ? 1 : 0];
            crossed = c.sign > 0 ? edge > bound + 1.0f : edge < bound - 1.0f;
            if (crossed) {
                EXPECT_FALSE(plate->enabled()) << "over the edge at move " << move;
            } else if (c.sign > 0 ? edge < bound - 2.0f : edge > bound + 2.0f) {
                ASSERT_TRUE(plate->enabled()) << "hidden inside the band at move " << move;
            }
        }
        EXPECT_TRUE(crossed);
        engine::SceneManager::UnloadAll();
    }
    engine::Engine::RemoveAllSystems();
}
