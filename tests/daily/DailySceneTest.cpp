/*
 * Builds and tears down the headless main menu that the daily feature tests run in. Set-up points
 * the process-wide services at a fresh temporary folder and a fake phone side, then registers the
 * event listeners that record rewards. The menu is built separately, and its components start on
 * later ticks. Taps enter as pointer events and pass through the engine's input, while the query
 * helpers look straight into the database. Tear-down resets the shared state so that one test does
 * not reach into the next.
 */
#include "tests/daily/DailySceneTest.h"

#include <cstdlib>

#include "core/AdManager.h"
#include "core/EventCenter.h"
#include "core/GetI18N.h"
#include "core/PlatformSide.h"
#include "core/VKUtils.h"
#include "daily/CheckIn.h"
#include "daily/TaskScene.h"
#include "daily/TaskScript.h"
#include "daily/Turntable.h"
#include "data/DBUtils.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Tween.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "lot/OfflinePop.h"
#include "lot/PopScript.h"
#include "lot/UpdateMainMenu.h"

namespace {
// Creates a child with a fixed size and a position relative to its anchor. The other builders here
// rest on it, so their objects have a rectangle that a tap can be aimed at.
engine::GameObject* box(const std::string& name, engine::GameObject* parent, glm::vec2 pos,
                        glm::vec2 size) {
    auto* o = engine::GameObject::Create(name, parent);
    auto* rt = engine::RectTransform::Of(o);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return o;
}
engine::Button* button(const std::string& name, engine::GameObject* parent, glm::vec2 pos) {
    auto* o = box(name, parent, pos, {160, 80});
    o->AddComponent<engine::Image>();
    return o->AddComponent<engine::Button>();
}
engine::Text* text(const std::string& name, engine::GameObject* parent, glm::vec2 pos) {
    auto* o = box(name, parent, pos, {300, 60});
    auto* t = o->AddComponent<engine::Text>();
    // Labels lie on top of buttons; taking them out of pointer hits lets the tap reach the button
    // below.
    t->SetRaycastTarget(false);
    return t;
}
// A text that code fills through its localisation holder.
GetI18N* holder(const std::string& name, engine::GameObject* parent, glm::vec2 pos,
                engine::Text** shown) {
    engine::Text* t = text(name, parent, pos);
    // Callers that don't need to read the shown text pass null.
    if (shown) *shown = t;
    auto* h = t->gameObject()->AddComponent<GetI18N>();
    h->isOpenLocalize = false;
    return h;
}
// A page covers the whole 1080 x 1920 canvas and starts hidden. A test has to activate it before
// its contents can be tapped.
engine::GameObject* page(const std::string& name, engine::GameObject* parent) {
    auto* o = box(name, parent, {0, 0}, {1080, 1920});
    o->SetActive(false);
    return o;
}
}  // namespace

void DailySceneTest::SetUp() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "skidlot-daily-XXXXXX").string();
    // mkdtemp replaces the trailing X characters in place, so the pattern must be a writable
    // string; afterwards it holds the path of the new folder.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    engine::AppPaths::SetAssetsDir(SKIDLOT_TEST_ASSETS_DIR);
    engine::AppPaths::SetDataDir(root / "data");
    // The database is dropped after the data folder has been set, so that its next use works in
    // the new folder and not in one left from an earlier test.
    DBUtils::ResetForTesting();
    engine::WallClock::ResetOffset();
    engine::SceneManager::ClearRegistry();
    // Systems are removed before they are added, otherwise a leftover one would run twice per
    // tick.
    engine::Engine::RemoveAllSystems();
    engine::Engine::AddSystem(std::make_shared<engine::UISystem>());
    engine::Engine::AddSystem(std::make_shared<engine::AnimationSystem>());
    engine::Tween::KillAll();
    engine::Time::Reset();
    engine::Input::Reset();
    // The window is half the canvas size in both directions, so canvas and window coordinates
    // differ and taps have to be converted.
    engine::Screen::SetSize(540, 960);
    // A fixed seed makes random draws repeat from run to run.
    engine::Random::Seed(7);
    // Clearing has to come before the two registrations below, or it would remove the recorders as
    // well.
    EventCenter::Clear();
    EventCenter::AddListener(EventTypeGame::FeiZuanShi,
                             EventCallback(this, &DailySceneTest::OnDiamonds));
    EventCenter::AddListener(EventTypeGame::FeiJinBi,
                             EventCallback(this, &DailySceneTest::OnCoins));
    // This flag sits in a singleton and would otherwise carry over from an earlier test.
    VKUtils::GetInstance().IsStartMainMenu = false;
    side = std::make_shared<FakePlatformSide>();
    PlatformSide::Install(side);
}

void DailySceneTest::TearDown() {
    // Tweens are stopped before the scene registry is cleared, so none is left to act on objects
    // that are gone.
    engine::Tween::KillAll();
    engine::SceneManager::ClearRegistry();
    engine::Engine::RemoveAllSystems();
    engine::Input::Reset();
    // The listeners registered in set-up point at this fixture, which is destroyed after the test;
    // they must not outlive it.
    EventCenter::Clear();
    PlatformSide::Install(nullptr);
    engine::WallClock::ResetOffset();
    // The database is let go before its folder is deleted.
    DBUtils::ResetForTesting();
    std::error_code ec;
    // The error code overload does not throw on a file system error, so a failed clean-up does not
    // fail the test.
    std::filesystem::remove_all(root, ec);
}

// Creates the objects and assigns the component fields by hand, in place of a loaded scene. No
// tick runs in here, so the references can be completed before the hub starts. Tests must call it
// after the base set-up.
void DailySceneTest::BuildMenu() {
    mainRoot = engine::GameObject::Create("MainRootCanvas");
    mainRoot->AddComponent<engine::Canvas>();
    engine::RectTransform::Of(mainRoot)->SetSizeDelta({1080, 1920});
    auto* ads = box("AdManager", mainRoot, {0, 0}, {10, 10});
    adManager = ads->AddComponent<AdManager>();
    redDot = box("RedDot", mainRoot, {480, 900}, {40, 40});
    auto* redDotImage = redDot->AddComponent<engine::Image>();

    // Check-in and tasks share the "Task" page.
    taskPage = page("Task", mainRoot);
    // The check-in area spans y from 100 to 900 and the task area below from -900 to 0. They share
    // a page without overlapping, so a tap meant for one cannot land on the other.
    auto* checkInObject = box("CheckInRootCanvas", taskPage, {0, 500}, {1000, 800});
    checkIn = checkInObject->AddComponent<CheckIn>();
    checkIn->adManager = adManager;
    const char* tapNames[CheckIn::DAYS] = {"TapCheckInButtonOne",   "TapCheckInButtonTwo",
                                           "TapCheckInButtonThree", "TapCheckInButtonFour",
                                           "TapCheckInButtonFive",  "TapCheckInButtonSix",
                                           "TapCheckInButtonSeven"};
    for (int k = 0; k < CheckIn::DAYS; ++k) {
        // The days stand 140 apart, from x = -420 to 420, and are 160 wide, so neighbours overlap
        // by 20. A tap goes to the centre, which is 60 clear of the next button's edge.
        engine::Button* day =
            button("Day" + std::to_string(k + 1), checkInObject, {-420.0f + 140.0f * k, 200});
        engine::Text* titleText = nullptr;
        GetI18N* title = holder("Title", day->gameObject(), {0, 30}, &titleText);
        engine::Text* number = text("Number", day->gameObject(), {0, -30});
        auto* claimedObject = box("Claimed", day->gameObject(), {0, 0}, {100, 100});
        auto* claimed = claimedObject->AddComponent<engine::Image>();
        // The claimed mark covers the centre of its button. Without this it could take the tap,
        // and the tests that tap a day again would not reach the button.
        claimed->SetRaycastTarget(false);
        const std::string method = tapNames[k];
        CheckIn* target = checkIn;
        // The handler is called by name, as a scene would wire it. The name and target are
        // captured by value because the loop variables are gone by the time of a click.
        day->onClick.AddListener([target, method] { target->CallMethod(method); });
        dayButtons.push_back(day);
        dayTitles.push_back(titleText);
        dayClaimed.push_back(claimedObject);
        // A slot holds pointers to members, so one loop can fill the separate title, number and
        // claimed fields of the seven days.
        const CheckIn::DaySlot& slot = CheckIn::DaySlots()[static_cast<size_t>(k)];
        checkIn->*slot.title = title;
        checkIn->*slot.number = number;
        checkIn->*slot.claimed = claimed;
    }
    checkTwoButton = button("CheckTwoButton", checkInObject, {0, -100});
    checkTwoButton->onClick.AddListener([this] { checkIn->TapSeeAdCheckIn(); });
    checkIn->CheckTwoButton = checkTwoButton;
    alreadyText = text("AlreadyText", checkInObject, {0, -200})->gameObject();
    checkIn->AlreadyText = alreadyText;

    auto* taskObject = box("TaskCanvas", taskPage, {0, -450}, {1000, 900});
    taskScene = taskObject->AddComponent<TaskScene>();
    auto* list = box("List", taskObject, {0, 0}, {1000, 900});
    taskScene->taskListView = list;
    for (int k = 0; k < 5; ++k) {
        // The five cells are 170 apart and 160 high, at y = 350, 180, 10, -160 and -330, which
        // leaves a gap of 10 and keeps them inside the 900 high list.
        auto* cellObject =
            box("Cell" + std::to_string(k), list, {0, 350.0f - 170.0f * k}, {1000, 160});
        auto* cell = cellObject->AddComponent<TaskScript>();
        cell->taskTitleText = holder("Title", cellObject, {-300, 40}, nullptr);
        auto* bar = box("Bar", cellObject, {-300, -30}, {250, 20});
        cell->LIneImage = bar->AddComponent<engine::Image>();
        auto* fill = box("Fill", bar, {0, 0}, {0, 20});
        auto* fillRect = engine::RectTransform::Of(fill);
        // Both anchors sit at the middle of the bar's left edge, so the width is an absolute size
        // rather than a stretch. It starts at 0, an empty bar.
        fillRect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        cell->taskLineChooseImage = fill->AddComponent<engine::Image>();
        cell->taskProgressText = text("Progress", cellObject, {0, -30});
        cell->DiamondImage =
            box("Icon", cellObject, {150, 0}, {80, 80})->AddComponent<engine::Image>();
        cell->taskPrizeText = text("Prize", cellObject, {230, 0});
        engine::Button* receive = button("Receive", cellObject, {400, 0});
        cell->taskReceiveButton = receive;
        cell->taskReceiveButtonText = holder("Caption", receive->gameObject(), {0, 0}, nullptr);
        // This text takes the same place as the receive button, and as a label it does not block
        // taps on it.
        cell->AlreadyText = text("Already", cellObject, {400, 0})->gameObject();
        taskCells.push_back(cell);
    }

    turntablePage = page("TurntableRootCanvas", mainRoot);
    turntable = turntablePage->AddComponent<Turntable>();
    turntable->adManager = adManager;
    wheel = box("Wheel", turntablePage, {0, 200}, {720, 720});
    // The wheel image is a picture and takes no pointer hits.
    wheel->AddComponent<engine::Image>()->SetRaycastTarget(false);
    turntable->turntableObj = wheel;
    turntable->btnGo = button("BtnGo", turntablePage, {-200, -400});
    turntable->btnReward = button("BtnReward", turntablePage, {200, -400});
    // The reward button starts hidden, so a test sees it when the turntable itself brings it up.
    turntable->btnReward->gameObject()->SetActive(false);
    turntable->btnClose = button("BtnClose", turntablePage, {450, 850});
    turntable->textNumber = holder("Number", turntablePage, {0, -300}, &spinsText);
    turntable->time = holder("Time", turntablePage, {0, -500}, &countdownText);
    turntable->time->gameObject()->SetActive(false);
    auto* adSpace = box("AdSpace", turntablePage, {0, -800}, {1080, 300});
    // The turntable gets two rectangles to measure: a 300 high advert space, and its own page as
    // the 1920 high reference.
    turntable->heightImage = engine::RectTransform::Of(adSpace);
    turntable->referImage = engine::RectTransform::Of(turntablePage);

    popRoot = page("PopRootCanvas", mainRoot);
    popScript = popRoot->AddComponent<PopScript>();
    auto* layout = box("Layout", popRoot, {0, 0}, {600, 600});
    popScript->popDiamondRoot = layout;
    // The four reward pictures lie on the same spot.
    popScript->imageDiamond =
        box("Diamond", layout, {0, 100}, {100, 100})->AddComponent<engine::Image>();
    popScript->imageCoin = box("Coin", layout, {0, 100}, {100, 100})->AddComponent<engine::Image>();
    popScript->imageGift = box("Gift", layout, {0, 100}, {100, 100})->AddComponent<engine::Image>();
    popScript->imageCard = box("Card", layout, {0, 100}, {100, 100})->AddComponent<engine::Image>();
    popNum = text("Num", layout, {0, -50});
    popScript->num = popNum;
    popScript->btnGet = button("BtnGet", layout, {0, -200});

    offlinePage = page("OfflineIncomeCanvas", mainRoot);
    offlinePop = offlinePage->AddComponent<OfflinePop>();
    offlinePop->adManager = adManager;
    // This page carries no component; it exists so that it can be found and its visibility
    // checked.
    freeCurrencyPage = page("InAppPurchaseRootCanvasGN", mainRoot);

    // The hub last, so that its start finds every page.
    hub = mainRoot->AddComponent<UpdateMainMenu>();
    // Assigned after the component is added but before any tick, so the red dot is in place when
    // the hub starts.
    hub->imageCheckInRedDot = redDotImage;
}

void DailySceneTest::Sql(const std::string& sql) {
    DBUtils::GetInstance().getSqlite().Execute(sql);
}

// Returns a copy of the result, so the rows stay usable after later statements. The query's return
// value is dereferenced unchecked, so the statement must be one that yields a result.
QueryResult DailySceneTest::Rows(const std::string& sql) {
    return *DBUtils::GetInstance().getSqlite().Query(sql);
}

// Takes the first column of the first row, whatever the column is called. An empty result makes
// at(0) throw, so a wrong ID shows up as a failure and not as 0.
int DailySceneTest::IntOf(const std::string& sql) {
    const QueryResult r = Rows(sql);
    const auto& cols = *r.columns;
    return r.rows.at(0).Int(cols.at(0));
}

std::string DailySceneTest::TextOf(const std::string& sql) {
    const QueryResult r = Rows(sql);
    return r.rows.at(0).Text(r.columns->at(0));
}

// Sends a press and a release through the input queue, so covering objects and hidden pages count
// as they would for a finger. The object must be active and laid out. A null object records a
// fatal failure and returns from this helper, but the calling test goes on.
void DailySceneTest::TapObject(engine::GameObject* object) {
    ASSERT_NE(object, nullptr);
    glm::vec3 corners[4];
    engine::RectTransform::Of(object)->GetWorldCorners(corners);
    // Corners 0 and 2 are diagonal, so their mean is the centre whatever the pivot.
    const glm::vec2 centre = glm::vec2(corners[0] + corners[2]) * 0.5f;
    const glm::vec2 window = engine::Canvas::CanvasToWindow(centre);
    for (auto type :
         {engine::PlatformEvent::Type::PointerDown, engine::PlatformEvent::Type::PointerUp}) {
        engine::PlatformEvent e;
        e.type = type;
        e.position = window;
        engine::Input::Push(e);
        // One tick per event keeps press and release in separate frames; a tap therefore moves the
        // game on by two frames.
        engine::Engine::Tick();
    }
}

void DailySceneTest::RunFor(float seconds) {
    // Steps are counted at 120 per second and rounded to the nearest: 0.33 s gives 39.6, hence 40
    // steps.
    engine::Engine::Step(static_cast<int>(seconds * 120.0f + 0.5f));
}

// Shifts the clock by whole days of 86400 seconds; a negative count moves it back. The open page
// is not refreshed by this, so tests reopen it.
void DailySceneTest::AdvanceDays(int days) { engine::WallClock::Advance(int64_t{86400} * days); }

void DailySceneTest::SetVideo(bool available, const std::string& result) {
    // Changes the fake side that is already installed, so it applies from the next time the game
    // asks.
    side->videoLoaded = available;
    side->result = result;
}

void DailySceneTest::FillLot(int free) {
    // All slots are filled first, then the `free` rows with the highest SORT are emptied, so the
    // outcome does not depend on the earlier state. A count of 0 leaves the lot full, and a count
    // above the number of slots empties it. A negative one would also empty it, since SQLite
    // treats a negative limit as none.
    Sql("update PARKING set CAR_ID = 0, PARKING_TYPE = 0");
    Sql("update PARKING set CAR_ID = -1, PARKING_TYPE = -1 where ID in (select ID from PARKING "
        "order by SORT desc limit " +
        std::to_string(free) + ")");
}
