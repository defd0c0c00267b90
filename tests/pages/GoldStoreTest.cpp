/*
 * Checks the gold store, which sells cars for coins, diamonds or a video on one tab and earning
 * cards for coins on the other. The fixture wires a page to the real tables; opening it makes the
 * cells read those tables, and the tests then call the buy handlers of the cells and compare
 * wallet, rows, toasts and open pages. Prices, wallets and unlocks are thus set before Open. The
 * kind of offer for a car depends on how far it lies below the best car and on the time of its
 * last video.
 */
#include "core/AdManager.h"
#include "core/Formula.h"
#include "core/GetI18N.h"
#include "data/DBErningCardTable.h"
#include "data/DBGarage.h"
#include "data/DBParking.h"
#include "data/DBPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lot/GoldStoreCarScript.h"
#include "lot/GoldStorePropsScript.h"
#include "lot/GoldStoreScript.h"
#include "lot/UpdateMainMenu.h"
#include "tests/pages/PagesTest.h"

namespace {

using Cell = GoldStoreCarScript;

class GoldStoreTest : public PagesTest {
protected:
    // The base SetUp runs first, as it provides the menu root and the ad manager used here. The
    // page is kept inactive until Open, so the store does not start before its lists and images
    // are in place.
    void SetUp() override {
        PagesTest::SetUp();
        freePage = Ui("InAppPurchaseRootCanvasGN", menuRoot);
        freePage->SetActive(false);
        page = Ui("GoldStoreCanvas", menuRoot);
        page->SetActive(false);
        store = page->AddComponent<GoldStoreScript>();
        store->adManager = adManager;
        store->TopImageOne = MakeImage("TopImageOne", page);
        store->TopImageTwo = MakeImage("TopImageTwo", page);
        store->CarScrollView = Ui("CarScrollView", page);
        store->PropsScrollView = Ui("PropsScrollView", page);
        engine::GameObject* cars = Ui("CarList", store->CarScrollView.get());
        // One cell for each garage row, so that CarCell can take a car id as its index.
        for (size_t i = 0; i < DBGarage::GetInstance().GetGarage().size(); ++i) {
            engine::GameObject* o = Ui("Car" + std::to_string(i), cars);
            auto* cell = o->AddComponent<Cell>();
            cell->carTitltText = MakeText("carTitltText", o);
            cell->catImage = MakeImage("catImage", o);
            cell->CarButton = MakeButton("CarButton", o);
            cell->buttonImage = MakeImage("buttonImage", cell->CarButton->gameObject());
            cell->buttonText = MakeI18N("buttonText", cell->CarButton->gameObject());
            cell->buttonUnlockText = MakeI18N("buttonUnlockText", cell->CarButton->gameObject());
            cell->FreeText = MakeI18N("FreeText", cell->CarButton->gameObject());
        }
        store->goldStoreCarListView = cars;
        engine::GameObject* cards = Ui("PropsList", store->PropsScrollView.get());
        // The number of card cells is fixed here, from the table as it is before the test body
        // runs. Rows deleted later leave cells over.
        for (size_t i = 0; i < DBErningCardTable::GetInstance().GetGoldStorePropsList().size();
             ++i) {
            engine::GameObject* o = Ui("Card" + std::to_string(i), cards);
            auto* cell = o->AddComponent<GoldStorePropsScript>();
            cell->PropsTitleText = MakeI18N("PropsTitleText", o);
            cell->PropsSubTitleText = MakeI18N("PropsSubTitleText", o);
            cell->BuyPropsButton = MakeButton("BuyPropsButton", o);
            cell->GoldCoinText = MakeText("GoldCoinText", cell->BuyPropsButton->gameObject());
            cell->buttonUnlockText = MakeI18N("buttonUnlockText", o);
            cell->BuyCarButton = MakeButton("BuyCarButton", o);
        }
        store->goldStorePropsListView = cards;
    }
    // The cells are brought up to date on activation. To see a change made behind the store, a
    // test closes the page and calls this again.
    void Open() {
        page->SetActive(true);
        engine::Engine::Tick();
    }
    Cell* CarCell(int id) { return store->carCells()[static_cast<size_t>(id)].get(); }
    GoldStorePropsScript* CardCell(int i) {
        return store->propsCells()[static_cast<size_t>(i)].get();
    }
    // Calls the handler directly and not through the button, so cars whose button offers no sale
    // can be tried too. The tick lets the queued effects of the purchase happen.
    void Buy(int id) {
        CarCell(id)->BuyCarTapWay();
        engine::Engine::Tick();
    }
    // Reads the row anew on each call, so it shows the state after a purchase. The id must exist,
    // as the result is dereferenced at once.
    static EntityGarage Car(int id) { return *DBGarage::GetInstance().GetCarById(id); }
    // Counts open cars alone: a box holding the same car has another parking type and is left out.
    int CarsOf(int id) {
        int n = 0;
        for (const EntityParking& row : DBParking::GetInstance().GetParkingInfo())
            if (row.CarId() == id && row.ParkingType() == 0) ++n;
        return n;
    }

    engine::GameObject* page = nullptr;
    engine::GameObject* freePage = nullptr;
    GoldStoreScript* store = nullptr;
};

TEST_F(GoldStoreTest, KindsForBestCarTwelve) {
    SetUnlocked(12, 12);
    Open();
    for (int id = 0; id < static_cast<int>(store->carCells().size()); ++id) {
        SCOPED_TRACE("car " + std::to_string(id));
        // Counted down from best car 12, the two newest and the best itself are not for sale, the
        // next two down cost diamonds, the one below takes a video and the rest take coins.
        std::string kind = id <= 6   ? Cell::BUY_COIN
                           : id == 7 ? Cell::BUY_VIDEO
                           : id <= 9 ? Cell::BUY_DIAMOND
                                     : Cell::BUY_NONE;
        EXPECT_EQ(CarCell(id)->buyStatus(), kind);
        EXPECT_EQ(CarCell(id)->carTitltText->text(), "Lv." + std::to_string(Car(id).Level()));
        EXPECT_EQ(SpriteOf(CarCell(id)->catImage.get()), "Car/Car2D/car" + std::to_string(id));
    }
    // The looks of the four kinds.
    auto look = [&](int id) {
        // Hidden parts are given as a dash, which keeps them apart from parts that are shown but
        // empty. The main text is read without that check, so kinds without a price must have
        // cleared it.
        Cell* c = CarCell(id);
        return std::vector<std::string>{
            SpriteOf(c->CarButton->gameObject()->GetComponent<engine::Image>()),
            c->buttonImage->gameObject()->activeSelf() ? SpriteOf(c->buttonImage.get()) : "-",
            c->buttonText->gameObject()->GetComponent<engine::Text>()->text(),
            c->buttonUnlockText->gameObject()->activeSelf()
                ? c->buttonUnlockText->gameObject()->GetComponent<engine::Text>()->text()
                : "-",
            c->FreeText->gameObject()->activeSelf() ? "free" : "-"};
    };
    const Formula& f = Formula::GetInstance();
    EXPECT_EQ(look(3), (std::vector<std::string>{"UI/UI_shop_btn_lv", "UI/UI_icon_gold",
                                                 f.Conversion(Car(3).CoinNum()), "-", "-"}));
    EXPECT_EQ(look(8), (std::vector<std::string>{"UI/UI_shop_btn_lv", "UI/UI_bg2_day1",
                                                 f.Conversion(Car(8).DiamondNum()), "-", "-"}));
    EXPECT_EQ(look(7), (std::vector<std::string>{"UI/UI_btn_3beilingqu", "-", "", "-", "free"}));
    EXPECT_EQ(look(11), (std::vector<std::string>{"UI/UI_task_btn_gray", "-", "",
                                                  Localised("GOLD_STORE_STAT_UNLOCK"), "-"}));
}

TEST_F(GoldStoreTest, KindsForBestCarZero) {
    SetUnlocked(0, 0);
    Open();
    EXPECT_EQ(CarCell(0)->buyStatus(), Cell::BUY_COIN);
    // Car 0 is always on sale for coins, even as the best car, so a new player has something to
    // buy.
    for (int id = 1; id < static_cast<int>(store->carCells().size()); ++id)
        EXPECT_EQ(CarCell(id)->buyStatus(), Cell::BUY_NONE) << "car " << id;
}

TEST_F(GoldStoreTest, KindsAcrossTheBands) {
    struct Case {
        int best;
        std::vector<int> types;  // cars 0..best+1
    };
    constexpr int C = Cell::TYPE_COIN, D = Cell::TYPE_DIAMOND, V = Cell::TYPE_VIDEO,
                  N = Cell::TYPE_NO_SALE;
    // The distances change with the best car. At 10 the video is five below it, with two diamond
    // cars above; at 4 and 9 it is three below, with one diamond car. At 3 there is a diamond car
    // but no video, and at 1 and 2 there are coins alone.
    const Case cases[] = {
        {1, {C, N, N}},
        {2, {C, C, N, N}},
        {3, {C, C, D, N, N}},
        {4, {C, V, D, N, N, N}},
        {9, {C, C, C, C, C, C, V, D, N, N, N}},
        {10, {C, C, C, C, C, V, D, D, N, N, N, N}},
    };
    for (const Case& c : cases)
        for (int id = 0; id < static_cast<int>(c.types.size()); ++id)
            EXPECT_EQ(Cell::BuyType(c.best, id, true), c.types[static_cast<size_t>(id)])
                << c.best << " " << id;
    // The last argument tells whether a video may be offered now. Without it car 7, the video car
    // for best car 12, falls back to coins.
    EXPECT_EQ(Cell::BuyType(12, 7, false), C);
}

TEST_F(GoldStoreTest, TheVideoOfferIsGoneForTenHoursEvenAfterAnEarlyClose) {
    SetUnlocked(12, 12);
    Open();
    // Status 1 stands for a video closed early: no car is parked, but the time is stored and the
    // offer turns to coins all the same.
    side->nextStatus = "1";
    Buy(7);
    EXPECT_EQ(side->videosShown, 1);
    EXPECT_EQ(CarsOf(7), 0);
    EXPECT_FALSE(Car(7).AdTime().empty());
    EXPECT_EQ(CarCell(7)->buyStatus(), Cell::BUY_COIN);

    // Half a minute short of ten hours (the real clock runs on between the steps of the test).
    engine::WallClock::Advance(36000 - 30);
    page->SetActive(false);
    Open();
    EXPECT_EQ(CarCell(7)->buyStatus(), Cell::BUY_COIN);
    // 35970 + 32 = 36002 s since the video, just past the limit, so the next opening brings the
    // offer back.
    engine::WallClock::Advance(32);
    page->SetActive(false);
    Open();
    EXPECT_EQ(CarCell(7)->buyStatus(), Cell::BUY_VIDEO);

    // Status 0 is a video watched to the end. It parks the car and starts the ten hours again.
    side->nextStatus = "0";
    Buy(7);
    EXPECT_EQ(CarsOf(7), 1);
    EXPECT_EQ(LastToast(), Localised("GOLD_STORE_SUCCESS_RECEIVE"));
    EXPECT_EQ(CarCell(7)->buyStatus(), Cell::BUY_COIN);
}

TEST_F(GoldStoreTest, AFullLotRefusesEveryPurchaseWithNothingSpent) {
    SetUnlocked(12, 12);
    FillLot();
    SetWallet("100000000000000", "100000");
    Open();
    // One car of each kind: coins, diamonds, video and not for sale. All four get the same toast,
    // so the check for a free slot comes before the kind, the wallet and the video.
    for (int id : {3, 8, 7, 11}) {
        Buy(id);
        EXPECT_EQ(LastToast(), Localised("GOLD_STORE_NO_CAR")) << "car " << id;
    }
    EXPECT_EQ(Coins(), "100000000000000");
    EXPECT_EQ(Diamonds(), "100000");
    EXPECT_EQ(side->videosShown, 0);
    EXPECT_EQ(Car(3).CoinNum(), DBGarage::GetInstance().GetGarage()[3].CoinNum());
    // A refused video must not store a time, or the player would lose the offer for ten hours
    // without having seen one.
    EXPECT_TRUE(Car(7).AdTime().empty());
    EXPECT_TRUE(page->activeSelf());
}

TEST_F(GoldStoreTest, ACoinPurchaseRaisesThePriceAndParksTheCar) {
    SetUnlocked(12, 12);
    SetWallet("100000000", "0");
    // Written before Open, so that the cell and the handler both work with a known price.
    Sql("UPDATE GARAGE SET COIN_NUM = '46100' WHERE ID = 3");
    Open();
    Buy(3);
    EXPECT_EQ(Coins(), "99953900");
    EXPECT_EQ(Car(3).CoinNum(), "49557");  // 46100 x 1.075 = 49557.5
    EXPECT_EQ(CarsOf(3), 1);
    EXPECT_EQ(LastToast(), Localised("GOLD_STORE_SUCCESS_BUY"));
    EXPECT_EQ(CarCell(3)->buttonText->gameObject()->GetComponent<engine::Text>()->text(),
              Formula::GetInstance().Conversion("49557"));
    // The coin text of the main menu follows at once: 100000000 - 46100 = 99953900.
    EXPECT_EQ(hub->coin->text(), Formula::GetInstance().Conversion("99953900"));
}

TEST_F(GoldStoreTest, ShortOfCoinsOpensTheFreePageOrTheCoinVideo) {
    SetUnlocked(12, 12);
    SetWallet("10", "0");
    // The two prices lie on either side of the limit. Up to 5000000 the store closes and the free
    // page opens without a toast; one coin more opens the coin video panel with a toast.
    Sql("UPDATE GARAGE SET COIN_NUM = '5000000' WHERE ID = 2");
    Sql("UPDATE GARAGE SET COIN_NUM = '5000001' WHERE ID = 3");
    Open();
    Buy(2);
    EXPECT_FALSE(page->activeSelf());
    EXPECT_TRUE(freePage->activeSelf());
    EXPECT_EQ(LastToast(), "");

    // The first attempt closed the store and left the free page open, so both are put back before
    // the second.
    freePage->SetActive(false);
    Open();
    Buy(3);
    EXPECT_FALSE(page->activeSelf());
    EXPECT_FALSE(freePage->activeSelf());
    EXPECT_TRUE(menuRoot->Find("GetGoldPanel")->activeSelf());
    EXPECT_EQ(LastToast(), Localised("GOLD_STORE_NO_GOLD"));
    EXPECT_EQ(Coins(), "10");
    EXPECT_EQ(FreeSlots(), 12);
}

TEST_F(GoldStoreTest, DiamondPurchasesAndTheirShortage) {
    SetUnlocked(12, 12);
    const std::string price = Car(8).DiamondNum();
    // The wallet holds exactly one price: the first purchase takes it to zero and the second has
    // to fail. Unlike a coin price, the diamond price does not rise.
    SetWallet("0", price);
    Open();
    Buy(8);
    EXPECT_EQ(Diamonds(), "0");
    EXPECT_EQ(CarsOf(8), 1);
    EXPECT_EQ(Car(8).DiamondNum(), price);
    EXPECT_EQ(LastToast(), Localised("GOLD_STORE_SUCCESS_BUY"));

    Buy(8);
    EXPECT_EQ(CarsOf(8), 1);
    EXPECT_TRUE(freePage->activeSelf());
    // A shortage of diamonds leaves the store open beneath the free page, whereas a shortage of
    // coins closes it.
    EXPECT_TRUE(page->activeSelf());
    EXPECT_EQ(LastToast(), Localised("GOLD_STORE_NO_DIAMOND"));
}

TEST_F(GoldStoreTest, WithoutAVideoTheVideoCarOnlyToasts) {
    SetUnlocked(12, 12);
    side->videoLoaded = false;
    Open();
    Buy(7);
    EXPECT_EQ(LastToast(), Localised("NO_AD_THIS_TIME"));
    // No time is stored, so the offer is still there once a video can be loaded.
    EXPECT_TRUE(Car(7).AdTime().empty());
    EXPECT_EQ(CarsOf(7), 0);
}

TEST_F(GoldStoreTest, BuyingCardTwoOfFiveWithCardOneBought) {
    Sql("DELETE FROM EARNING_CARD WHERE ID > 4");
    // Status 1 is a bought card, 0 the one for sale and 2 one still locked. Cards 0 to 4 remain,
    // as 1, 0, 2, 2, 2.
    Sql("UPDATE EARNING_CARD SET STATUS = CASE ID WHEN 0 THEN 1 WHEN 1 THEN 0 ELSE 2 END");
    DBPlayer::GetInstance().UpdateBasicIncome(110);
    SetWallet("2000005", "0");
    Open();
    // Ten cells were made in SetUp while five rows are left, so the cells from 5 on have no card
    // and must be hidden.
    ASSERT_EQ(store->propsCells().size(), 10u);
    EXPECT_FALSE(CardCell(5)->gameObject()->activeSelf());
    EXPECT_TRUE(CardCell(1)->BuyPropsButton->gameObject()->activeSelf());
    EXPECT_EQ(CardCell(1)->GoldCoinText->text(), Formula::GetInstance().Conversion("2000000"));
    EXPECT_TRUE(CardCell(2)->BuyCarButton->gameObject()->activeSelf());

    CardCell(1)->BuyEarningsCarTapWay();
    EXPECT_EQ(Coins(), "5");
    // Card 1 costs 2000000 and adds 15 to the basic income, 110 + 15 = 125.
    EXPECT_DOUBLE_EQ(DBPlayer::GetInstance().GetBasicIncome(), 125.0);
    std::vector<int> statuses;
    for (const EntityProps& card : DBErningCardTable::GetInstance().GetGoldStorePropsList())
        statuses.push_back(card.Status());
    // Buying a card also puts the next one up for sale: card 1 goes from 0 to 1 and card 2 from 2
    // to 0, while the later ones stay locked.
    EXPECT_EQ(statuses, (std::vector<int>{1, 1, 0, 2, 2}));
    // The cells follow.
    EXPECT_TRUE(CardCell(1)->buttonUnlockText->gameObject()->activeSelf());
    EXPECT_FALSE(CardCell(1)->BuyPropsButton->gameObject()->activeSelf());
    EXPECT_TRUE(CardCell(2)->BuyPropsButton->gameObject()->activeSelf());

    // A bought card does nothing.
    SetWallet("1000000000000", "0");
    // The wallet is filled so that lack of coins cannot be the reason why nothing happens.
    CardCell(0)->BuyEarningsCarTapWay();
    EXPECT_EQ(Coins(), "1000000000000");
    EXPECT_DOUBLE_EQ(DBPlayer::GetInstance().GetBasicIncome(), 125.0);
}

TEST_F(GoldStoreTest, TheLastCardHasNoSuccessor) {
    Sql("UPDATE EARNING_CARD SET STATUS = CASE WHEN ID = 9 THEN 0 ELSE 1 END");
    // Exactly the price of card 9, as nothing is left over. The amount does not fit in a 64-bit
    // integer, so the wallet arithmetic has to work on the digit strings.
    SetWallet("100000000000000000000", "0");
    Open();
    // After card 9 there is no row to unlock. The purchase must still go through and mark the card
    // as bought.
    CardCell(9)->BuyEarningsCarTapWay();
    EXPECT_EQ(Coins(), "0");
    EXPECT_DOUBLE_EQ(DBPlayer::GetInstance().GetBasicIncome(), 500.0);
    EXPECT_TRUE(CardCell(9)->buttonUnlockText->gameObject()->activeSelf());
}

TEST_F(GoldStoreTest, ShortOfCoinsForACardOpensTheFreePage) {
    SetWallet("100", "0");
    Open();
    CardCell(0)->BuyEarningsCarTapWay();
    engine::Engine::Tick();
    EXPECT_EQ(LastToast(), Localised("GOLD_STORE_NO_GOLD"));
    EXPECT_TRUE(freePage->activeSelf());
    EXPECT_EQ(Coins(), "100");
    // The card stays for sale after the refusal, so it can be bought once the coins are there.
    EXPECT_EQ(DBErningCardTable::GetInstance().GetGoldStorePropsList()[0].Status(), 0);
}

TEST_F(GoldStoreTest, TheTabsSwapPagesAndHeaders) {
    Open();
    store->TapPropsViewShow();
    EXPECT_FALSE(store->CarScrollView->activeSelf());
    EXPECT_TRUE(store->PropsScrollView->activeSelf());
    // The two header sprites trade places with the tabs: the shown tab decides which header gets 3
    // and which gets 4.
    EXPECT_EQ(SpriteOf(store->TopImageOne.get()), "UI/button_biaoti_3");
    EXPECT_EQ(SpriteOf(store->TopImageTwo.get()), "UI/button_biaoti_4");
    store->TapCarViewShow();
    EXPECT_TRUE(store->CarScrollView->activeSelf());
    EXPECT_FALSE(store->PropsScrollView->activeSelf());
    EXPECT_EQ(SpriteOf(store->TopImageOne.get()), "UI/button_biaoti_4");
    EXPECT_EQ(SpriteOf(store->TopImageTwo.get()), "UI/button_biaoti_3");
    store->CloseGoldStore();
    EXPECT_FALSE(page->activeSelf());
}

TEST_F(GoldStoreTest, AStoredVideoTimeThatIsNoNumberDoesNotHoldTheOfferBack) {
    EXPECT_TRUE(Cell::VideoAllowed("", 1000.0));
    EXPECT_TRUE(Cell::VideoAllowed("garbage", 1000.0));
    // The limit itself is still too early: 37000 - 1000 = 36000 s is refused and 36000.5 s is
    // allowed. Text that is no number counts as no earlier video, while a time with a fraction
    // such as 1000.25 is read as a number.
    EXPECT_FALSE(Cell::VideoAllowed("1000", 37000.0));
    EXPECT_TRUE(Cell::VideoAllowed("1000", 37000.5));
    EXPECT_FALSE(Cell::VideoAllowed("1000.25", 1200.0));
}

}  // namespace
