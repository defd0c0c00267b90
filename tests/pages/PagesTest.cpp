/*
 * Builds and clears away the small world that a page test runs in: a temporary data folder, an
 * engine with only the UI and animation systems, a scripted phone side and a menu tree with the
 * hub on it. SetUp resets the process-wide state before it creates any object, and TearDown drops
 * the objects first and the folder last, so a database, event or clock offset from one test
 * doesn't reach the next. The static helpers work on that shared state: some change or read the
 * player's data, others make the widgets a page is wired to.
 */
#include "tests/pages/PagesTest.h"

#include <cstdlib>

#include "core/AdManager.h"
#include "core/EventCenter.h"
#include "core/GetI18N.h"
#include "core/I18N.h"
#include "core/VKUtils.h"
#include "data/DBParking.h"
#include "data/DBPlayer.h"
#include "data/DBUtils.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "lot/FlyText.h"
#include "lot/UpdateMainMenu.h"

// Answers before it returns, so a test can check the wallet right after pressing the video button.
// The call is counted even when there is no object to notify.
void TestPlatformSide::showRewardedVideo(engine::GameObject* callbackObject) {
    ++videosShown;
    if (callbackObject) callbackObject->SendMessage("HandleRewardedAdClosed", nextStatus);
}

void TestPlatformSide::showInterstitial(engine::GameObject* callbackObject) {
    if (callbackObject) callbackObject->SendMessage("HandleOnInterstitialClosed");
}

void PagesTest::SetUp() {
    // mkdtemp replaces the X's in place, which is why it gets the string's own writable buffer;
    // afterwards the pattern holds the real folder name.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "skidlot-pages-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _root = pattern;
    engine::AppPaths::SetAssetsDir(SKIDLOT_TEST_ASSETS_DIR);
    engine::AppPaths::SetDataDir(_root / "data");
    // The data folder is set first, so a database opened after this reset belongs to this test.
    DBUtils::ResetForTesting();
    engine::WallClock::ResetOffset();

    engine::SceneManager::ClearRegistry();
    engine::Engine::RemoveAllSystems();
    engine::Engine::AddSystem(std::make_shared<engine::UISystem>());
    engine::Engine::AddSystem(std::make_shared<engine::AnimationSystem>());
    engine::Time::Reset();
    engine::Input::Reset();
    // Half of the 1080 x 1920 layout on both axes, so one window pixel is two layout units.
    engine::Screen::SetSize(540, 960);
    EventCenter::Clear();
    VKUtils::GetInstance().IsStartMainMenu = false;
    side = std::make_shared<TestPlatformSide>();
    // The fixture keeps its own reference, so a test can still change nextStatus or videoLoaded
    // once the side is installed.
    PlatformSide::Install(side);

    engine::Templates::Register("Prefabs/FlyText", [](engine::GameObject* parent) {
        engine::GameObject* toast = Ui("FlyText", parent);
        MakeText("Text", toast);
        toast->AddComponent<FlyText>();
        return toast;
    });

    menuRoot = Ui("MainRootCanvas", nullptr);
    menuRoot->AddComponent<engine::Canvas>();
    // The hub's references are filled in before the Tick below, the first frame in which it runs.
    hub = menuRoot->AddComponent<UpdateMainMenu>();
    hub->carRoot = MakeButton("carRoot", menuRoot);
    hub->coin = MakeText("coin", menuRoot);
    hub->diamond = MakeText("diamond", menuRoot);
    adManager = Ui("AdManager", menuRoot)->AddComponent<AdManager>();
    engine::GameObject* goldPanel = Ui("GetGoldPanel", menuRoot);
    goldPanel->SetActive(false);
    engine::Engine::Tick();
}

// Objects go while the systems and the phone side they may use still exist. The database is reset
// before its folder is deleted, and the error code keeps a failed deletion from throwing.
void PagesTest::TearDown() {
    engine::SceneManager::UnloadAll();
    engine::SceneManager::ClearRegistry();
    engine::Engine::RemoveAllSystems();
    engine::Input::Reset();
    EventCenter::Clear();
    PlatformSide::Install(nullptr);
    engine::WallClock::ResetOffset();
    DBUtils::ResetForTesting();
    std::error_code ec;
    std::filesystem::remove_all(_root, ec);
}

void PagesTest::Sql(const std::string& sql) { DBUtils::GetInstance().getSqlite().Execute(sql); }

// One statement both unlocks and locks, so earlier calls leave no trace: with maxId 3, ids 0 to 3
// get IS_LOCKED 0 and ids from 4 up get 1.
void PagesTest::SetUnlocked(int maxId, int usingId) {
    Sql("UPDATE GARAGE SET IS_LOCKED = CASE WHEN ID <= " + std::to_string(maxId) +
        " THEN 0 ELSE 1 END");
    DBPlayer::GetInstance().UpdateUsingCar(usingId);
}

void PagesTest::FillLot() { Sql("UPDATE PARKING SET CAR_ID = 0, PARKING_TYPE = 0"); }

int PagesTest::FreeSlots() {
    return static_cast<int>(DBParking::GetInstance().GetParkingInfoNoCarAll().size());
}

std::string PagesTest::Coins() { return DBPlayer::GetInstance().GetPlayerCoinNum(); }
std::string PagesTest::Diamonds() { return DBPlayer::GetInstance().GetPlayerDiamondNum(); }

// Empties each balance by subtracting it from itself, then adds the wanted amount: 300 coins set
// to "50" go 300 - 300 = 0, then 0 + 50 = 50. The amounts stay decimal strings throughout.
void PagesTest::SetWallet(const std::string& coins, const std::string& diamonds) {
    DBPlayer& player = DBPlayer::GetInstance();
    player.SubtractPlayerCoinNum(player.GetPlayerCoinNum());
    player.AddPlayerCoinNum(coins);
    player.SubtractPlayerDiamondNum(player.GetPlayerDiamondNum());
    player.AddPlayerDiamondNum(diamonds);
}

// Destroyed toasts may still hang in the tree, so they are passed over and the first live one is
// taken. A missing root gives the same empty string as no toast.
std::string PagesTest::LastToast() {
    engine::GameObject* root = engine::GameObject::FindObject("MainRootCanvas");
    if (!root) return {};
    for (FlyText* toast : root->GetComponentsInChildren<FlyText>())
        if (!toast->gameObject()->destroyed()) return toast->content;
    return {};
}

std::string PagesTest::Localised(const std::string& key) { return I18N::Text(key); }

// A null image and an image without a sprite both give an empty path, so a comparison fails
// instead of crashing.
std::string PagesTest::SpriteOf(const engine::Image* image) {
    return image && image->sprite() ? image->sprite()->path : std::string();
}

void PagesTest::Wait(float seconds) {
    // Adding 0.5 rounds to the nearest tick. With a tick of 1/120 s, 2.1 s is 252 ticks, but a
    // float quotient just under that would be cut to 251.
    const int ticks = static_cast<int>(seconds / engine::Time::fixedDeltaTime() + 0.5f);
    engine::Engine::Step(ticks);
}

engine::GameObject* PagesTest::Ui(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    engine::RectTransform::Of(o);
    return o;
}

engine::Button* PagesTest::MakeButton(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* o = Ui(name, parent);
    o->AddComponent<engine::Image>();
    return o->AddComponent<engine::Button>();
}

engine::Image* PagesTest::MakeImage(const std::string& name, engine::GameObject* parent) {
    return Ui(name, parent)->AddComponent<engine::Image>();
}

engine::Text* PagesTest::MakeText(const std::string& name, engine::GameObject* parent) {
    return Ui(name, parent)->AddComponent<engine::Text>();
}

GetI18N* PagesTest::MakeI18N(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* o = Ui(name, parent);
    // The Text shares the holder's object, which is where tests read the localised string back.
    o->AddComponent<engine::Text>();
    auto* holder = o->AddComponent<GetI18N>();
    holder->isOpenLocalize = false;  // filled in by the page
    return holder;
}
