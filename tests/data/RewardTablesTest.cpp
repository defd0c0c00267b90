/*
 * Checks the rows and update calls of the card, turntable, map, pet and purchase tables, writing
 * and reading back through the same singletons. Ids, counts and statuses are expected as literals,
 * so a change to the tables' starting data has to be matched here. One test changes card statuses
 * that another expects in their starting state, so each test relies on starting from unmodified
 * tables.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/BigNumber.h"
#include "data/DBAppPurchase.h"
#include "data/DBErningCardTable.h"
#include "data/DBMap.h"
#include "data/DBPet.h"
#include "data/DBTurntable.h"
#include "data/DataConstants.h"
#include "tests/data/DataTestFixture.h"

using RewardTablesTest = DataTest;

TEST_F(RewardTablesTest, EarningCardsFormAChainWithCardZeroOnSale) {
    std::vector<EntityProps> cards = DBErningCardTable::GetInstance().GetGoldStorePropsList();
    ASSERT_GE(cards.size(), 2u);
    for (size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cards[i].Id(), static_cast<int32_t>(i));
        EXPECT_EQ(cards[i].Status(), i == 0 ? 0 : 2);
        // Parsing and printing must give back the same text, so a price has to be stored exactly
        // as ToString writes it.
        EXPECT_EQ(BigNumber::Parse(cards[i].Price()).ToString(), cards[i].Price());
        if (i > 0) {
            // Each card is the total bonus, so later cards must give more and cost more.
            EXPECT_GT(cards[i].Effect(), cards[i - 1].Effect());
            // This compares text lengths, not values: "900" after "100" would fail, because each
            // price needs more characters than the one before.
            EXPECT_GT(cards[i].Price().size(), cards[i - 1].Price().size());
        }
    }
    EXPECT_EQ(DBErningCardTable::GetInstance().GetMaxId(), static_cast<int32_t>(cards.size()) - 1);
}

TEST_F(RewardTablesTest, BuyingACardUpdatesOnlyItsStatus) {
    auto& table = DBErningCardTable::GetInstance();
    // The id comes first and the new status second. Card 2 is not written, so it must still read 2
    // below.
    table.UpdateGoldStorePropsBuyStatus(0, 1);
    table.UpdateGoldStorePropsBuyStatus(1, 0);
    std::vector<EntityProps> cards = table.GetGoldStorePropsList();
    EXPECT_EQ(cards[0].Status(), 1);
    EXPECT_EQ(cards[1].Status(), 0);
    EXPECT_EQ(cards[2].Status(), 2);
}

TEST_F(RewardTablesTest, TurntableHasSixPrizesOfEveryKindWeighingExactlyOneHundred) {
    std::vector<ResultRow> prizes = DBTurntable::GetInstance().GetTurntable();
    ASSERT_EQ(prizes.size(), 6u);
    int sum = 0;
    std::set<int32_t> ids, kinds;
    // Starting at the lowest int32_t lets the first SORT pass; the strict comparison then rejects
    // duplicates as well as wrong order.
    int32_t lastSort = INT32_MIN;
    for (const ResultRow& prize : prizes) {
        sum += prize.Int("PROBABILITY");
        ids.insert(prize.Int("ID"));
        kinds.insert(prize.Int("REWARD_TYPE"));
        EXPECT_GT(prize.Int("SORT"), lastSort);
        lastSort = prize.Int("SORT");
        EXPECT_GT(prize.Int("PROBABILITY"), 0);
    }
    EXPECT_EQ(sum, 100);
    // A set drops duplicates, so six rows giving six ids means that no id repeats.
    EXPECT_EQ(ids, (std::set<int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(kinds,
              (std::set<int32_t>{DataConstants::REWARD_TYPE_0, DataConstants::REWARD_TYPE_1,
                                 DataConstants::REWARD_TYPE_2, DataConstants::REWARD_TYPE_3}));
}

TEST_F(RewardTablesTest, MapReadersAndInsert) {
    auto& map = DBMap::GetInstance();
    std::vector<EntityMap> coin = map.GetCoinMapsByStyle(DataConstants::MAP_STYLE_2);
    ASSERT_EQ(coin.size(), 2u);
    EXPECT_EQ(coin[0].Id(), 2000);
    EXPECT_EQ(coin[0].Level(), 2001);
    EXPECT_EQ(coin[0].PeopleNum(), 3);
    EXPECT_EQ(coin[1].Sort(), 2001);
    for (const EntityMap& piece : map.GetNormalMaps()) EXPECT_EQ(piece.Type(), 0);
    for (const EntityMap& piece : map.GetEndMaps()) EXPECT_EQ(piece.Type(), 1);
    // The loops above also pass on an empty list, so the end maps need this separate check.
    EXPECT_FALSE(map.GetEndMaps().empty());
    for (const EntityMap& piece : map.GetNormalMapsByLevel(2, 4)) {
        EXPECT_GE(piece.Level(), 2);
        EXPECT_LE(piece.Level(), 4);
    }
    // The rows come back in the order of the list, not by id, and the unknown id 777 is skipped:
    // four ids give three rows.
    std::vector<EntityMap> picked = map.GetMapsByIds("2001,1,777,2000");
    ASSERT_EQ(picked.size(), 3u);
    EXPECT_EQ(picked[0].Id(), 2001);
    EXPECT_EQ(picked[1].Id(), 1);
    EXPECT_EQ(picked[2].Id(), 2000);

    // One comma-separated string carries the whole row; its tenth field, 15, is read back as the
    // coin count.
    map.InsertNewMap("3000,7,1,0,4,2,3,1,2,15,3000");
    std::vector<EntityMap> inserted = map.GetMapsByIds("3000");
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_EQ(inserted[0].Style(), 1);
    EXPECT_EQ(inserted[0].ObstacleNotDeathNum(), 1);
    EXPECT_EQ(inserted[0].CoinNum(), 15);
}

TEST_F(RewardTablesTest, PetsAndPurchasesKeepTheirOperations) {
    auto& pets = DBPet::GetInstance();
    ASSERT_FALSE(pets.GetPetList().empty());
    EXPECT_TRUE(pets.GetUnlockedPetList().empty());
    // Unlocking and getting are separate: pet 1 is listed as unlocked with IsGet still 0, and
    // UpdatePetGet must not unlock pet 2.
    pets.UpdatePetStatus(1);
    pets.UpdatePetGet(2);
    std::vector<EntityPet> unlocked = pets.GetUnlockedPetList();
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(unlocked[0].Id(), 1);
    EXPECT_EQ(unlocked[0].IsGet(), 0);
    pets.UpdatePetStatusAndGet(0);
    EXPECT_EQ(pets.GetUnlockedPetList().front().IsGet(), 1);

    auto& packs = DBAppPurchase::GetInstance();
    ASSERT_FALSE(packs.GetPurchaseList().empty());
    // Here the number comes first and the id second, the reverse of the card update: purchase 1
    // gets 42.
    packs.UpdatePurchaseNum(42, 1);
    auto pack = packs.GetPurchaseById(1);
    ASSERT_TRUE(pack.has_value());
    EXPECT_EQ(pack->Num(), 42);
    EXPECT_FALSE(packs.GetPurchaseById(999).has_value());
}
