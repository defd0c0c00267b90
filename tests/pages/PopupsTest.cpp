/*
 * Tests the reward popup, the drone gift, the free-currency page, the rating popup and the
 * leaderboard popup on pages put together by hand under the fixture's menu root. A test or its
 * SetUp builds the objects, fills in the component's fields and ticks so that it starts before
 * buttons are pressed. Outcomes are read from the reward log, the wallet, the toast, the settings
 * and the counters of TestPlatformSide. Videos are answered within the press itself, so their
 * effects can be checked at once, while toasts are read after another tick.
 */
#include "core/AdManager.h"
#include "core/EventCenter.h"
#include "data/DBPlayer.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lot/InAppPurchase.h"
#include "lot/Leaderboard.h"
#include "lot/PopRandomGift.h"
#include "lot/PopScript.h"
#include "lot/RandomGift.h"
#include "lot/Rating.h"
#include "lot/UpdateMainMenu.h"
#include "tests/pages/PagesTest.h"

namespace {

// Records the reward broadcasts, in order.
struct RewardLog {
    // Holds entries such as "coins 35700" in the order of arrival, so tests can compare order and
    // number as well as amounts.
    std::vector<std::string> events;
    // A broadcast without a payload is logged with "?" and so cannot pass for a real amount.
    void Coins(const EventData& d) { events.push_back("coins " + d.value_or("?")); }
    void Diamonds(const EventData& d) { events.push_back("diamonds " + d.value_or("?")); }
    // The callbacks point at this object, so it must not move or go away while they are
    // registered. PagesTest::TearDown clears the event centre before the fixture is destroyed.
    void Listen() {
        EventCenter::AddListener(EventTypeGame::FeiJinBi, EventCallback(this, &RewardLog::Coins));
        EventCenter::AddListener(EventTypeGame::FeiZuanShi,
                                 EventCallback(this, &RewardLog::Diamonds));
    }
};

class PopupsTest : public PagesTest {
protected:
    void SetUp() override {
        // The base SetUp clears the event centre, so listening has to start after it.
        PagesTest::SetUp();
        log.Listen();
    }
    RewardLog log;
};

// ---- the reward popup ----

struct PrizeCase {
    // Becomes the ending of the test's name, so it must be unique and made of characters
    // GoogleTest accepts there.
    const char* name;
    int type;
    const char* amount;
    // Name of the one icon object that should be visible for this prize.
    const char* icon;
    const char* text;
    const char* broadcast;  // empty: none
};

class PopScriptTest : public PopupsTest, public ::testing::WithParamInterface<PrizeCase> {};

TEST_P(PopScriptTest, ShowsThePrizeAndHandsCurrencyToTheFlight) {
    const PrizeCase& c = GetParam();
    engine::GameObject* page = Ui("PopRootCanvas", menuRoot);
    // Page and layout both start closed, so the checks below prove that ShowPop opens the two of
    // them.
    page->SetActive(false);
    auto* pop = page->AddComponent<PopScript>();
    engine::GameObject* layout = Ui("popDiamondRoot", page);
    layout->SetActive(false);
    pop->popDiamondRoot = layout;
    pop->imageDiamond = MakeImage("imageDiamond", layout);
    pop->imageCoin = MakeImage("imageCoin", layout);
    pop->imageGift = MakeImage("imageGift", layout);
    pop->imageCard = MakeImage("imageCard", layout);
    pop->num = MakeText("num", layout);
    pop->btnGet = MakeButton("btnGet", layout);

    DBPlayer& wallet = DBPlayer::GetInstance();
    // Balances are noted first because the checks compare the change and do not assume an empty
    // wallet.
    const long long diamonds = std::stoll(wallet.GetPlayerDiamondNum());
    const long long coins = std::stoll(wallet.GetPlayerCoinNum());
    pop->ShowPop(c.amount, c.type);
    // Coins and diamonds are the player's as the popup opens: a quit before collecting keeps them.
    EXPECT_EQ(std::stoll(wallet.GetPlayerDiamondNum()),
              diamonds + (c.type == PopScript::TYPE_DIAMOND ? std::stoll(c.amount) : 0));
    // A coin prize of 35700 must raise the coins by 35700 and leave the diamonds alone. The car
    // and the income boost change neither balance.
    EXPECT_EQ(std::stoll(wallet.GetPlayerCoinNum()),
              coins + (c.type == PopScript::TYPE_COIN ? std::stoll(c.amount) : 0));
    engine::Engine::Tick();
    EXPECT_TRUE(page->activeSelf());
    EXPECT_TRUE(layout->activeSelf());
    // Compares each icon's visibility with whether its name is the expected one, so a second icon
    // left showing fails too.
    for (engine::Image* icon : {pop->imageDiamond.get(), pop->imageCoin.get(), pop->imageGift.get(),
                                pop->imageCard.get()})
        EXPECT_EQ(icon->gameObject()->activeSelf(), icon->gameObject()->name() == c.icon)
            << icon->gameObject()->name();
    EXPECT_EQ(pop->num->text(), c.text);

    pop->btnGet->Press();
    EXPECT_FALSE(page->activeSelf());
    const std::vector<std::string> expected =
        *c.broadcast ? std::vector<std::string>{c.broadcast} : std::vector<std::string>{};
    // The whole log is compared, so a doubled or unexpected broadcast fails the test as well as a
    // missing one.
    EXPECT_EQ(log.events, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Prizes, PopScriptTest,
    ::testing::Values(PrizeCase{"Diamonds", 0, "15", "imageDiamond", "X15", "diamonds 15"},
                      PrizeCase{"Coins", 1, "35700", "imageCoin", "X35.7K", "coins 35700"},
                      PrizeCase{"Car", 2, "1", "imageGift", "X1", ""},
                      PrizeCase{"IncomeBoost", 3, "50", "imageCard", "+50%", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the drone gift ----

class DroneTest : public PopupsTest {
protected:
    void SetUp() override {
        PopupsTest::SetUp();
        engine::GameObject* drone = Ui("RandomGift", menuRoot);
        gift = drone->AddComponent<RandomGift>();
        gift->giftClick = drone->AddComponent<engine::Button>();
        drone->AddComponent<engine::Image>();
        drone->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-700.0f, 500.0f});
        auto flight = std::make_shared<engine::AnimationClip>("flight", 8.0f);
        // Moves the drone itself from x -700 to 700 in 8 seconds, which is 175 per second. The
        // start equals the anchored position set above, so a return to the start can be told from
        // a flight.
        flight->Position("", {{0.0f, {-700.0f, 500.0f, 0.0f}}, {8.0f, {700.0f, 500.0f, 0.0f}}});
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->AddState("Idle");
        // The drone test asks for the state by this name, so it must match the one that RandomGift
        // plays.
        controller->AddState("Play", flight);
        gift->animator = drone->AddComponent<engine::Animator>();
        gift->animator->SetController(controller);
        // Starts switched off: the tests read the enabled animator as "the drone is flying".
        gift->animator->SetEnabled(false);

        popup = Ui("PopRandomGift", menuRoot);
        popup->SetActive(false);
        pop = popup->AddComponent<PopRandomGift>();
        pop->adManager = adManager;
        pop->btnClose = MakeButton("btnClose", popup);
        pop->getDiamond = MakeButton("getDiamond", popup);
        pop->updateMainMenu = hub;
        gift->popRandomGift = popup;
        engine::Engine::Tick();
        // An empty wallet lets the tests below compare with plain totals such as "20".
        SetWallet("0", "0");
    }
    RandomGift* gift = nullptr;
    engine::GameObject* popup = nullptr;
    PopRandomGift* pop = nullptr;
};

TEST_F(DroneTest, FliesTenSecondsAfterTheStartAndEveryTenMinutes) {
    // Ten minutes in coarse steps; the timer only needs to land in the right tenth of a second.
    engine::Time::SetFixedDeltaTime(0.05f);
    gift->Begin();
    // Stops at 9.9 s, just short of the first flight; the next 0.2 s lead to 10.1 s, just past it.
    Wait(9.9f);
    EXPECT_FALSE(gift->animator->enabled());
    Wait(0.2f);
    EXPECT_TRUE(gift->animator->enabled());
    EXPECT_TRUE(gift->animator->GetCurrentStateInfo().IsName("Play"));
    Wait(1.0f);
    // One more second of the clip should have carried the drone about 175 to the right, so
    // anything beyond the start will do.
    EXPECT_GT(gift->gameObject()->localPosition().x, -700.0f);

    // A tap ends this flight but not the timer.
    gift->giftClick->Press();
    EXPECT_FALSE(gift->animator->enabled());
    EXPECT_EQ(gift->gameObject()->localPosition(), glm::vec3(-700.0f, 500.0f, 0.0f));
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_TRUE(gift->IsInvoking("Show"));
    // The clock stands at 11.1 s here. The next flight is due 600 s after the first, at 610 s:
    // this wait ends at 609.1 s with the drone still idle, and the last one at 610.1 s with it
    // flying.
    Wait(598.0f);
    EXPECT_FALSE(gift->animator->enabled());
    Wait(1.0f);
    EXPECT_TRUE(gift->animator->enabled());
}

TEST_F(DroneTest, AVideoClosedEarlyClosesThePopupWithoutDiamonds) {
    popup->SetActive(true);
    // The popup has just been opened, so it gets a frame to start before its button is pressed.
    engine::Engine::Tick();
    // Status "1" is the one that pays nothing on this page; "0" and "2" both pay.
    side->nextStatus = "1";
    pop->getDiamond->Press();
    EXPECT_EQ(side->videosShown, 1);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(Diamonds(), "0");
}

TEST_F(DroneTest, AWatchedOrFailedVideoPaysTenDiamonds) {
    for (const char* status : {"0", "2"}) {
        popup->SetActive(true);
        engine::Engine::Tick();
        side->nextStatus = status;
        pop->getDiamond->Press();
        EXPECT_FALSE(popup->activeSelf());
    }
    // Two rounds of 10 diamonds. The menu's label is checked as well as the wallet, since the hub
    // has to refresh it.
    EXPECT_EQ(Diamonds(), "20");
    EXPECT_EQ(hub->diamond->text(), "20");
}

TEST_F(DroneTest, WithoutAVideoThePopupStaysAndToasts) {
    // With no video loaded the popup must not ask for one; it stays open so that the player can
    // try again or close it.
    side->videoLoaded = false;
    popup->SetActive(true);
    engine::Engine::Tick();
    pop->getDiamond->Press();
    engine::Engine::Tick();
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(LastToast(), Localised("NO_AD_THIS_TIME"));
    pop->btnClose->Press();
    EXPECT_FALSE(popup->activeSelf());
}

// ---- the free-currency page ----

class FreeCurrencyTest : public PopupsTest {
protected:
    void SetUp() override {
        PopupsTest::SetUp();
        page = Ui("InAppPurchaseRootCanvasGN", menuRoot);
        store = page->AddComponent<InAppPurchase>();
        store->adManager = adManager;
        store->btnClose = MakeButton("btnClose", page);
        store->btnCoin = MakeButton("btnCoin", page);
        store->btnDiamond = MakeButton("btnDiamond", page);
        store->btnCD = MakeButton("btnCD", page);
        engine::Engine::Tick();
    }
    engine::GameObject* page = nullptr;
    InAppPurchase* store = nullptr;
};

TEST_F(FreeCurrencyTest, EachVideoPaysItsFixedRewardAsOftenAsWatched) {
    for (const char* status : {"0", "2"}) {
        side->nextStatus = status;
        store->btnCoin->Press();
        store->btnDiamond->Press();
        store->btnCD->Press();
    }
    // One round makes three videos but four broadcasts, because the combined button pays diamonds
    // and then coins.
    const std::vector<std::string> once = {"coins 9999999", "diamonds 99", "diamonds 50",
                                           "coins 5000000"};
    std::vector<std::string> twice = once;
    // Appended from the separate vector: inserting a vector's own range into itself is not
    // allowed. Two rounds make 8 events and 6 videos.
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(log.events, twice);
    EXPECT_EQ(side->videosShown, 6);
    EXPECT_TRUE(page->activeSelf());
}

TEST_F(FreeCurrencyTest, AVideoClosedEarlyPaysNothing) {
    side->nextStatus = "1";
    store->btnCoin->Press();
    store->btnDiamond->Press();
    engine::Engine::Tick();
    // The tick before this gives a toast time to appear, so an empty result shows that the coin
    // and diamond offers stay silent.
    EXPECT_EQ(LastToast(), "");
    store->btnCD->Press();
    engine::Engine::Tick();
    EXPECT_TRUE(log.events.empty());
    // Only the combined offer says so.
    EXPECT_EQ(LastToast(), Localised("NO_AD_THIS_TIME"));
}

TEST_F(FreeCurrencyTest, WithoutAVideoItToastsAndShowsNone) {
    side->videoLoaded = false;
    store->btnDiamond->Press();
    engine::Engine::Tick();
    // Shows that the page asks whether a video is loaded before it tries to show one.
    EXPECT_EQ(side->videosShown, 0);
    EXPECT_EQ(LastToast(), Localised("NO_AD_THIS_TIME"));
    store->btnClose->Press();
    EXPECT_FALSE(page->activeSelf());
}

// ---- the rating popup ----

class RatingTest : public PopupsTest {
protected:
    void SetUp() override {
        PopupsTest::SetUp();
        page = Ui("RatingRoot", menuRoot);
        // Built closed and opened by Open, which also ticks once so that Rating can start before
        // the first tap.
        page->SetActive(false);
        page->AddComponent<Rating>();
        MakeButton("BtnClose", page);
        engine::GameObject* confirm = Ui("Confirm", page);
        MakeButton("BtnConfirmLeft", confirm);
        MakeButton("BtnConfirmRight", confirm);
        engine::GameObject* rating = Ui("Rating", page);
        MakeButton("BtnRatingLeft", rating);
        MakeButton("BtnRatingRight", rating);
    }
    void Open() {
        page->SetActive(true);
        engine::Engine::Tick();
    }
    // Paths are relative to the page, such as "Confirm/BtnConfirmLeft". Find's result is used
    // unchecked, so a path must match the names given in SetUp.
    void Tap(const std::string& path) { page->Find(path)->GetComponent<engine::Button>()->Press(); }
    // Looks at the parents too: a section counts as shown only while the page itself is open.
    bool Shown(const std::string& path) { return page->Find(path)->activeInHierarchy(); }
    engine::GameObject* page = nullptr;
};

TEST_F(RatingTest, DecliningClosesItAndLeavesItOfferedAgain) {
    Open();
    EXPECT_TRUE(Shown("Confirm"));
    EXPECT_FALSE(Shown("Rating"));
    Tap("Confirm/BtnConfirmLeft");
    EXPECT_FALSE(page->activeSelf());
    // Reads 0 both for a stored 0 and for a missing key, which is enough here as either leaves the
    // popup on offer.
    EXPECT_EQ(engine::SettingsStore::Instance().GetInt(Rating::KEY_RATING, 0), 0);

    // Offered again later: it asks the first question again, and refusing the store page also
    // leaves it to be offered.
    Open();
    EXPECT_TRUE(Shown("Confirm"));
    Tap("Confirm/BtnConfirmRight");
    EXPECT_FALSE(Shown("Confirm"));
    EXPECT_TRUE(Shown("Rating"));
    Tap("Rating/BtnRatingLeft");
    EXPECT_FALSE(page->activeSelf());
    EXPECT_EQ(engine::SettingsStore::Instance().GetInt(Rating::KEY_RATING, 0), 0);
    // Neither of the two refusals may have opened the store page.
    EXPECT_EQ(side->storePages, 0);
}

TEST_F(RatingTest, RatingOpensTheStorePageAndIsRemembered) {
    Open();
    Tap("Confirm/BtnConfirmRight");
    Tap("Rating/BtnRatingRight");
    EXPECT_FALSE(page->activeSelf());
    EXPECT_EQ(side->storePages, 1);
    EXPECT_EQ(engine::SettingsStore::Instance().GetInt(Rating::KEY_RATING, 0), 1);
}

TEST_F(RatingTest, TheCloseButtonOnlyCloses) {
    Open();
    Tap("BtnClose");
    EXPECT_FALSE(page->activeSelf());
    // Stricter than reading the value with a default: closing must not write the key at all.
    EXPECT_FALSE(engine::SettingsStore::Instance().Has(Rating::KEY_RATING));
}

// ---- the leaderboard popup ----

TEST_F(PopupsTest, TheLeaderboardPopupOpensThePlatformViews) {
    engine::GameObject* page = Ui("PopLeaderboard", menuRoot);
    page->AddComponent<Leaderboard>();
    MakeButton("BtnClose", page);
    engine::GameObject* content = Ui("ContentRoot", page);
    MakeButton("BtnAchievement", content);
    MakeButton("BtnLeaderboard", content);
    // The buttons exist by now, so Leaderboard can find them when it starts in this tick.
    engine::Engine::Tick();
    // One press here and two on the other button give different counts, so swapped buttons would
    // be noticed.
    page->Find("ContentRoot/BtnAchievement")->GetComponent<engine::Button>()->Press();
    page->Find("ContentRoot/BtnLeaderboard")->GetComponent<engine::Button>()->Press();
    page->Find("ContentRoot/BtnLeaderboard")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(side->achievements, 1);
    EXPECT_EQ(side->leaderboards, 2);
    // Opening the platform's views leaves the popup open; closing it is left to its own button.
    EXPECT_TRUE(page->activeSelf());
    page->Find("BtnClose")->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(page->activeSelf());
}

}  // namespace
