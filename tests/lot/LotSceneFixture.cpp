/*
 * Resets the engine and the game's process-wide state around a test, then lets the test act on the
 * menu through names. A name is resolved to an object, the object to a screen point, and the point
 * to pointer events that are pushed before the engine is stepped. Nothing advances between calls:
 * time moves only through Ticks and the helpers that call it. Data helpers go straight to the
 * database singletons, so they also work with no scene open.
 */
#include "tests/lot/LotSceneFixture.h"

#include <cstdlib>
#include <memory>

#include "core/EventCenter.h"
#include "core/VKUtils.h"
#include "data/DBParking.h"
#include "data/DBPlayer.h"
#include "data/DBUtils.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Tween.h"
#include "engine/automation/AutomationHooks.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "lot/UpdateMainMenu.h"
#include "platform/PlatformChoice.h"
#include "scenes/GameScenes.h"

namespace {
// A path from a root, a bare name, or a bare name followed by a path below it.
engine::GameObject* resolve(const std::string& nameOrPath) {
    // The whole string is tried first. If that fails it is cut at the first slash:
    // "MainRootCanvas/FlyText" looks up "MainRootCanvas", then finds "FlyText" below it.
    if (auto* o = engine::GameObject::FindObject(nameOrPath)) return o;
    const size_t slash = nameOrPath.find('/');
    if (slash == std::string::npos) return nullptr;
    engine::GameObject* first = engine::GameObject::FindObject(nameOrPath.substr(0, slash));
    return first ? first->Find(nameOrPath.substr(slash + 1)) : nullptr;
}
void push(engine::PlatformEvent::Type type, glm::vec2 p) {
    engine::PlatformEvent e;
    e.type = type;
    e.position = p;
    engine::Input::Push(e);
}
glm::vec2 centre(const std::string& nameOrPath) {
    engine::GameObject* o = resolve(nameOrPath);
    // The function returns a value, so the fatal ASSERT macros cannot be used here. A missing
    // object is recorded as a failure and the caller goes on with the point (0, 0).
    EXPECT_NE(o, nullptr) << nameOrPath;
    glm::vec2 p{0.0f};
    if (o) {
        EXPECT_TRUE(engine::RectTransformUtility::ScreenCenterOf(o, p)) << nameOrPath;
    }
    return p;
}
}  // namespace

void LotSceneTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skidlot-lot-XXXXXX").string();
    // mkdtemp writes the folder's final name over the X characters in place, so _root may be taken
    // from the pattern only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _root = pattern;
    engine::AppPaths::SetAssetsDir(SKIDLOT_TEST_ASSETS_DIR);
    engine::AppPaths::SetDataDir(_root / "data");
    DBUtils::ResetForTesting();
    // Singletons and statics outlive a test when several run in one process, so they are put back
    // by hand.
    VKUtils::GetInstance().IsInit = false;
    VKUtils::GetInstance().IsStartMainMenu = false;
    VKUtils::sceneType = "0";
    EventCenter::Clear();
    engine::SceneManager::UnloadAll();
    engine::SceneManager::ClearRegistry();
    engine::Engine::RemoveAllSystems();
    engine::Engine::AddSystem(std::make_shared<engine::AnimationSystem>());
    engine::Engine::AddSystem(std::make_shared<engine::UISystem>());
    engine::Tween::KillAll();
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Screen::SetSize(540, 960);
    engine::WallClock::ResetOffset();
    // A fixed seed makes random draws repeat from run to run; a test that studies chance seeds
    // again itself.
    engine::Random::Seed(1);
    // Has to follow ClearRegistry, which would otherwise wipe the scenes registered here.
    RegisterGameScenes();
    InstallPlatformSide(ShowMenuNotice);
}

void LotSceneTest::TearDown() {
    engine::SceneManager::UnloadAll();
    engine::SceneManager::ClearRegistry();
    engine::Engine::RemoveAllSystems();
    engine::Tween::KillAll();
    engine::Input::Reset();
    engine::WallClock::ResetOffset();
    engine::WallClock::Thaw();
    EventCenter::Clear();
    DBUtils::ResetForTesting();
    std::error_code ec;
    // The overload with an error code does not throw, so a folder that cannot be deleted does not
    // fail the test.
    std::filesystem::remove_all(_root, ec);
}

void LotSceneTest::OpenMenu() {
    // A failed load ends only this helper; the calling test carries on.
    ASSERT_TRUE(engine::SceneManager::LoadScene("MainMenu"));
    Ticks(2);
}

void LotSceneTest::Ticks(int n) { engine::Engine::Step(n); }
// One second is 120 steps, and the added half rounds to the nearest step: 0.2 s gives 24.
void LotSceneTest::Seconds(float seconds) { Ticks(static_cast<int>(seconds * 120.0f + 0.5f)); }

engine::GameObject* LotSceneTest::Obj(const std::string& nameOrPath) { return resolve(nameOrPath); }

bool LotSceneTest::Active(const std::string& nameOrPath) {
    engine::GameObject* o = Obj(nameOrPath);
    // A missing object counts as inactive, so a false result does not prove that the object
    // exists.
    return o && o->activeInHierarchy();
}

std::string LotSceneTest::TextOf(const std::string& nameOrPath) {
    engine::GameObject* o = Obj(nameOrPath);
    // The marker makes a comparison fail with the wanted name in its message, while an object
    // without a text gives "".
    if (!o) return "<missing " + nameOrPath + ">";
    if (auto* t = o->GetComponent<engine::Text>()) return t->text();
    if (auto* t = o->GetComponentInChildren<engine::Text>(true)) return t->text();
    return "";
}

void LotSceneTest::Tap(const std::string& nameOrPath) {
    const glm::vec2 p = centre(nameOrPath);
    push(engine::PlatformEvent::Type::PointerMove, p);
    push(engine::PlatformEvent::Type::PointerDown, p);
    // Press and release fall in separate steps. The release uses the point measured before the
    // press, even if the object has moved since.
    Ticks(1);
    push(engine::PlatformEvent::Type::PointerUp, p);
    Ticks(1);
}

void LotSceneTest::Drag(const std::string& from, const std::string& to) {
    const glm::vec2 a = centre(from);
    const glm::vec2 b = centre(to);
    push(engine::PlatformEvent::Type::PointerMove, a);
    push(engine::PlatformEvent::Type::PointerDown, a);
    Ticks(1);
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps; ++i) {
        // From x = 100 to x = 220 the pointer moves 10 a step, and the twelfth move lands exactly
        // on the target.
        push(engine::PlatformEvent::Type::PointerMove,
             a + (b - a) * (static_cast<float>(i) / kSteps));
        Ticks(1);
    }
    Ticks(2);  // the trigger areas meet
    push(engine::PlatformEvent::Type::PointerUp, b);
    Ticks(2);
}

UpdateMainMenu* LotSceneTest::Hub() {
    engine::GameObject* root = Obj("MainRootCanvas");
    return root ? root->GetComponent<UpdateMainMenu>() : nullptr;
}

void LotSceneTest::Park(int parkingId, int carId, int type) {
    DBParking::GetInstance().UpdateParking(parkingId, carId, type);
    if (UpdateMainMenu* hub = Hub()) hub->UpdateParking();
}

EntityParking LotSceneTest::Row(int parkingId) {
    return DBParking::GetInstance().GetParkingById(parkingId);
}

std::string LotSceneTest::Coins() { return DBPlayer::GetInstance().GetPlayerCoinNum(); }

void LotSceneTest::SetCoins(const std::string& coins) {
    DBPlayer& player = DBPlayer::GetInstance();
    // Subtracting the balance from itself leaves zero, so 500 held and "120" asked for ends at
    // 120.
    player.SubtractPlayerCoinNum(player.GetPlayerCoinNum());
    player.AddPlayerCoinNum(coins);
}

std::string LotSceneTest::Toast() {
    engine::GameObject* toast = Obj("MainRootCanvas/FlyText");
    // A toast already marked destroyed counts as gone even if the lookup still finds it.
    return toast && !toast->destroyed() ? TextOf("MainRootCanvas/FlyText") : "";
}

std::string LotSceneTest::ActiveSceneName() {
    engine::Scene* s = engine::SceneManager::Active();
    return s ? s->name() : "";
}
