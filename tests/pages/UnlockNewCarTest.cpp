/*
 * Follows the popup for a newly unlocked car from its first frame to the coins and diamonds it
 * pays. The fixture hangs the popup under the shared menu root and wires it to the hub and the ad
 * bridge, so a pressed button runs through the popup, for a video also out to the scripted phone
 * side and back, before the wallet is read. Most tests set a price, call ShowPop and let frames
 * pass before they look at the widgets. The single reward is two diamonds and a quarter of the
 * price in coins; collecting pays it twice.
 */
#include "core/AdManager.h"
#include "core/GetI18N.h"
#include "core/I18N.h"
#include "data/DBGarage.h"
#include "data/DBPlayer.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lot/CarDisplayModel.h"
#include "lot/CarModelView.h"
#include "lot/CarRotate.h"
#include "lot/UnlockNewCar.h"
#include "lot/UpdateMainMenu.h"
#include "tests/pages/PagesTest.h"

namespace {

class UnlockNewCarTest : public PagesTest {
protected:
    void SetUp() override {
        PagesTest::SetUp();
        canvas = Ui("UnlockNewCarCanvas", menuRoot);
        // Hidden before the popup is added, so the popup has all its references by the time
        // ShowPop brings the canvas up.
        canvas->SetActive(false);
        pop = canvas->AddComponent<UnlockNewCar>();
        pop->adManager = adManager;
        pop->carImage = MakeImage("carImage", canvas);
        pop->carProperty = MakeI18N("carProperty", canvas);
        pop->btnGet = MakeButton("btnGet", canvas);
        // Starts hidden because the popup itself turns it on, two seconds after it is first shown.
        pop->btnGet->gameObject()->SetActive(false);
        pop->btnClose = MakeButton("btnClose", canvas);
        pop->btnVideo = MakeButton("btnVideo", canvas);
        pop->diamondNum = MakeText("diamondNum", canvas);
        pop->goldNum = MakeText("goldNum", canvas);
        engine::GameObject* root = Ui("car3DRoot", canvas);
        root->AddComponent<CarModelView>();
        pop->car3DRoot = root;
        // CheckUnlockNewCar on the hub opens the popup through this reference.
        hub->unlockNewCarCanvas = canvas;
        // From an empty wallet, the balance after a payout is the payout itself.
        SetWallet("0", "0");
    }

    // Car `id` with its price set to `price`.
    static EntityGarage CarPriced(int id, const std::string& price) {
        // The row is updated before it is read, so the returned copy carries the new price. The id
        // must exist in the garage table, as the result is dereferenced unchecked.
        Sql("UPDATE GARAGE SET COIN_NUM = '" + price + "' WHERE ID = " + std::to_string(id));
        return *DBGarage::GetInstance().GetCarById(id);
    }

    // Lists the live models in child order. A model already destroyed may still be among the
    // children, and children without a CarDisplayModel are ignored.
    std::vector<int> ModelIds() const {
        std::vector<int> ids;
        for (engine::GameObject* child : pop->car3DRoot->children())
            if (!child->destroyed())
                if (auto* model = child->GetComponent<CarDisplayModel>())
                    ids.push_back(model->carId);
        return ids;
    }

    // Both belong to the object tree and die when TearDown unloads it; the fixture doesn't own
    // them.
    engine::GameObject* canvas = nullptr;
    UnlockNewCar* pop = nullptr;
};

TEST_F(UnlockNewCarTest, ShowsTheCarAndTheSingleReward) {
    pop->ShowPop(CarPriced(3, "1000"));
    engine::Engine::Tick();
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_EQ(pop->diamondNum->text(), "X2");
    // A quarter of the price: 1000 / 4 = 250. The labels show the single reward, not the doubled
    // one that collecting pays.
    EXPECT_EQ(pop->goldNum->text(), "X250");
    EXPECT_EQ(SpriteOf(pop->carImage.get()), "Car/Car2D/car3");
    const EntityGarage car = *DBGarage::GetInstance().GetCarById(3);
    const I18N& i18n = I18N::GetInst();
    EXPECT_EQ(pop->carProperty->gameObject()->GetComponent<engine::Text>()->text(),
              I18N::Format(*i18n.GetValue("UNLOCK_NEW_CAR_LEVEL"), {std::to_string(car.Level())}) +
                  ": " + I18N::Format(*i18n.GetValue("UNLOCK_NEW_CAR_PROPERTY"), {car.Property()}));
    // The model: turned half round, at layout scale, turning.
    ASSERT_EQ(ModelIds(), std::vector<int>{3});
    engine::GameObject* model = pop->car3DRoot->GetChild(0);
    // One frame has already turned the model by half a degree, so the tolerance of 0.6 has to be
    // wider than that.
    EXPECT_NEAR(model->localEulerAngles().y, 180.0f, 0.6f);
    EXPECT_EQ(model->localScale(), glm::vec3(100.0f));
    EXPECT_NE(model->GetComponent<CarRotate>(), nullptr);
    EXPECT_GT(pop->car3DRoot->GetComponent<CarModelView>()->VisibleTriangleCount(), 0);
}

TEST_F(UnlockNewCarTest, TheModelTurnsHalfADegreeEachFrame) {
    pop->ShowPop(CarPriced(2, "100"));
    engine::Engine::Tick();
    engine::GameObject* model = pop->car3DRoot->GetChild(0);
    const glm::quat before = model->localRotation();
    engine::Engine::Step(20);
    // The inverse of the old rotation times the new one is the turn made in between, which avoids
    // the wrap of Euler angles at 360. Twenty frames of 0.5 degrees give 10.
    const float turned = glm::degrees(glm::angle(glm::inverse(before) * model->localRotation()));
    EXPECT_NEAR(turned, 10.0f, 0.05f);
}

// What each way of closing the popup pays for a car of price 1000 (quarter 250).
struct Payout {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* videoStatus;  // null: the collect button
    // Expected balances as text, since the wallet hands out its amounts as strings.
    const char* diamonds;
    const char* coins;
};

class UnlockPayoutTest : public UnlockNewCarTest, public ::testing::WithParamInterface<Payout> {};

TEST_P(UnlockPayoutTest, PaysIntoTheWalletAndCloses) {
    const Payout& p = GetParam();
    pop->ShowPop(CarPriced(3, "1000"));
    // Just past the two seconds after which the collect button appears; the video cases wait as
    // well, so all start from the same state.
    Wait(2.1f);
    if (p.videoStatus) {
        // Has to be set before the press, because the phone side answers inside it.
        side->nextStatus = p.videoStatus;
        pop->btnVideo->Press();
        EXPECT_EQ(side->videosShown, 1);
    } else {
        ASSERT_TRUE(pop->btnGet->gameObject()->activeSelf());
        pop->btnGet->Press();
    }
    // No frame runs between the press and these checks, so the payout, the closing and the hub's
    // diamond label must all be done within the press.
    EXPECT_EQ(Diamonds(), p.diamonds);
    EXPECT_EQ(Coins(), p.coins);
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_EQ(hub->diamond->text(), p.diamonds);
}

// Statuses "0" and "2" pay double, 2 x 2 diamonds and 2 x 250 coins, just as the collect button
// does; only "1" leaves the single 2 and 250.
INSTANTIATE_TEST_SUITE_P(Unlock, UnlockPayoutTest,
                         ::testing::Values(Payout{"Collect", nullptr, "4", "500"},
                                           Payout{"VideoWatched", "0", "4", "500"},
                                           Payout{"VideoFailed", "2", "4", "500"},
                                           Payout{"VideoClosedEarly", "1", "2", "250"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnlockNewCarTest, TheCloseButtonCollectsAsWell) {
    pop->ShowPop(CarPriced(3, "1000"));
    engine::Engine::Tick();
    // Works from the first frame on, without the two seconds the collect button takes to appear.
    pop->btnClose->Press();
    EXPECT_EQ(Diamonds(), "4");
    EXPECT_EQ(Coins(), "500");
}

TEST_F(UnlockNewCarTest, ACheapCarPaysNoCoins) {
    pop->ShowPop(CarPriced(1, "3"));
    engine::Engine::Tick();
    // A quarter of 3 is 0.75, which is cut to 0, and doubling leaves it at 0. The diamonds don't
    // depend on the price, so they are still 4.
    EXPECT_EQ(pop->goldNum->text(), "X0");
    pop->btnClose->Press();
    EXPECT_EQ(Coins(), "0");
    EXPECT_EQ(Diamonds(), "4");
}

TEST_F(UnlockNewCarTest, TheCollectButtonWaitsTwoSecondsOnlyTheFirstTime) {
    pop->ShowPop(CarPriced(1, "100"));
    Wait(1.9f);
    EXPECT_FALSE(pop->btnGet->gameObject()->activeSelf());
    // 1.9 s falls short of the delay and 1.9 + 0.2 = 2.1 s is past it, so the two checks enclose
    // the moment the button appears.
    Wait(0.2f);
    ASSERT_TRUE(pop->btnGet->gameObject()->activeSelf());
    pop->btnGet->Press();
    pop->ShowPop(CarPriced(2, "100"));
    engine::Engine::Tick();
    EXPECT_TRUE(pop->btnGet->gameObject()->activeSelf());
}

TEST_F(UnlockNewCarTest, WithoutAVideoTheButtonHidesAndATapOnlyToasts) {
    // Set before the popup opens, since its first frame already shows or hides the video button.
    side->videoLoaded = false;
    pop->ShowPop(CarPriced(3, "1000"));
    engine::Engine::Tick();
    EXPECT_FALSE(pop->btnVideo->gameObject()->activeSelf());
    // Called directly because the button is hidden; the handler has to turn the tap down by
    // itself, with no video shown, nothing paid and the popup left open.
    pop->BtnVideoClick();
    engine::Engine::Tick();
    EXPECT_EQ(LastToast(), Localised("NO_AD_THIS_TIME"));
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_EQ(side->videosShown, 0);
    EXPECT_EQ(Diamonds(), "0");
}

TEST_F(UnlockNewCarTest, TwoUnlocksInOneVisitShowOnlyTheSecondModel) {
    pop->ShowPop(CarPriced(1, "100"));
    engine::Engine::Tick();
    pop->btnClose->Press();
    // The same popup object is used again, so the first car's model must be gone from the root
    // when the second one is shown.
    pop->ShowPop(CarPriced(2, "100"));
    engine::Engine::Tick();
    EXPECT_EQ(ModelIds(), std::vector<int>{2});
}

TEST_F(UnlockNewCarTest, TheHubOpensItForANewBestCar) {
    // Only car 0 is unlocked and in use, which makes car 1 a new best. The hub then has to both
    // switch the racing car to it and open the popup.
    SetUnlocked(0, 0);
    const EntityGarage car = *DBGarage::GetInstance().GetCarById(1);
    hub->CheckUnlockNewCar(car);
    engine::Engine::Tick();
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_EQ(DBPlayer::GetInstance().GetUsingCar(), 1);
    ASSERT_TRUE(pop->car().has_value());
    EXPECT_EQ(pop->car()->Id(), 1);
}

TEST_F(UnlockNewCarTest, ShareSendsTheCarsLevel) {
    const EntityGarage car = CarPriced(4, "100");
    pop->ShowPop(car);
    pop->OnClickBtnShare();
    // Stops the test here if nothing was shared, so the index below stays within the vector.
    ASSERT_EQ(side->shared.size(), 1u);
    EXPECT_EQ(side->shared[0], I18N::Format(*I18N::GetInst().GetValue("SHARE_NEWCAR"),
                                            {std::to_string(car.Level())}));
}

}  // namespace
