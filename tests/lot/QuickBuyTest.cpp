/*
 * Checks the quick buy button of the lot: the order of its refusals, the page it opens when coins
 * are short, and the price after a purchase. The tests change the price in the garage table and
 * then write an empty row with Park, which makes the button take up the new price before it is
 * tapped.
 */
#include "data/DBGarage.h"
#include "data/DBParking.h"
#include "engine/core/GameObject.h"
#include "engine/storage/SettingsStore.h"
#include "lot/ParkingFastBuy.h"
#include "tests/lot/LotSceneFixture.h"

class QuickBuyTest : public LotSceneTest {
protected:
    void SetUp() override {
        LotSceneTest::SetUp();
        engine::SettingsStore::Instance().SetInt("first", 1);
        OpenMenu();
    }
};

TEST_F(QuickBuyTest, AFullLotIsReportedBeforeMoney) {
    // Fills all twelve slots. The wallet is empty as well, so the toast shows which of the two
    // checks comes first.
    for (int id = 0; id < 12; ++id) DBParking::GetInstance().UpdateParking(id, 0, 0);
    SetCoins("0");
    Tap("btnBuy");
    EXPECT_EQ(Toast(), "The parking lot is full");
    EXPECT_FALSE(Active("InAppPurchaseRootCanvasGN"));
    EXPECT_FALSE(Active("GetGoldPanel"));
    EXPECT_EQ(Coins(), "0");
}

TEST_F(QuickBuyTest, ShortCoinsOpenTheFreePageUpToFiveMillionAndTheVideoPanelAbove) {
    struct Case {
        const char* price;
        const char* page;
        const char* otherPage;
    } cases[] = {{"5000000", "InAppPurchaseRootCanvasGN", "GetGoldPanel"},
                 {"5000001", "GetGoldPanel", "InAppPurchaseRootCanvasGN"}};
    for (const Case& c : cases) {
        DBGarage::GetInstance().UpDateGoldStoreCarPrice(c.price, 0);
        Park(0, -1, -1);  // rebinds the offer
        // One coin short of the lower price, so both rows fail on money and the price alone
        // decides the page.
        SetCoins("4999999");
        Tap("btnBuy");
        EXPECT_EQ(Toast(), "Not enough coins") << c.price;
        EXPECT_TRUE(Active(c.page)) << c.price;
        EXPECT_FALSE(Active(c.otherPage)) << c.price;
        EXPECT_EQ(Row(0).ParkingType(), -1);
        EXPECT_EQ(Coins(), "4999999");
        // Hidden again so that the next row does not find this page still open.
        Obj(c.page)->SetActive(false);
    }
}

TEST_F(QuickBuyTest, AWalletEqualToThePriceBuysAndThePriceRisesBySevenAndAHalfPerCent) {
    DBGarage::GetInstance().UpDateGoldStoreCarPrice("999", 0);
    Park(0, -1, -1);
    SetCoins("999");
    Tap("btnBuy");
    EXPECT_EQ(Coins(), "0");
    EXPECT_EQ(Row(0).CarId(), 0);
    // 999 x 1.075 = 1073.925, and the fraction is dropped.
    EXPECT_EQ(DBGarage::GetInstance().GetCarById(0)->CoinNum(), "1073");
    EXPECT_EQ(ParkingFastBuy::RaisedPrice("1000"), "1075");
}
