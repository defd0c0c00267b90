/*
 * Sets the private copy back to an older state, runs DBMerge on it and checks tables, version and
 * balance. Two stores take part: the database, and the settings store that receives the coins in
 * step 4->5. MakeVersion() undoes only some of what the steps change, so the tests plant coins and
 * card states themselves, after calling it. The shipped tables serve as the model for the result.
 */
#include <gtest/gtest.h>

#include "data/DBErningCardTable.h"
#include "data/DBGarage.h"
#include "data/DBMerge.h"
#include "data/DBPlayer.h"
#include "data/DatabaseError.h"
#include "engine/storage/SettingsStore.h"
#include "tests/data/DataTestFixture.h"

namespace {

engine::SettingsStore& settings() { return engine::SettingsStore::Instance(); }

// A row as text, column by column, to compare whole tables.
std::vector<std::string> dump(const QueryResult& result) {
    std::vector<std::string> lines;
    for (const ResultRow& row : result.rows) {
        std::string line;
        for (const std::string& column : *result.columns) {
            const DbValue& cell = row[column];
            // Quotes keep the text '5' apart from the number 5. A null, real or blob cell adds
            // only the separator, so this comparison cannot tell those apart.
            if (auto* i = std::get_if<int32_t>(&cell)) line += std::to_string(*i);
            if (auto* s = std::get_if<std::string>(&cell)) line += "'" + *s + "'";
            line += "|";
        }
        lines.push_back(line);
    }
    return lines;
}

// The tests use the position in this list as the card id, so they depend on the cards coming in id
// order.
std::vector<int32_t> cardStatuses() {
    std::vector<int32_t> statuses;
    for (const EntityProps& card : DBErningCardTable::GetInstance().GetGoldStorePropsList())
        statuses.push_back(card.Status());
    return statuses;
}

}  // namespace

class MigrationTest : public DataTest {
protected:
    // Turns the installed current database back into one written by an older version: removes
    // what the later steps add and sets the version.
    void MakeVersion(int version) {
        // The conditions add up: version 1 meets all three, version 3 only the last, and versions
        // 4 and 5 change just the number. Rows that a step inserts must go first, or its insert
        // would hit an existing id.
        if (version < 2) Sql("delete from MAP where ID in (2000, 2001)");
        if (version < 3) Sql("update PLAYER set MAP_SORT = '{\"cached\":true}' where ID = 0");
        if (version < 4) Sql("delete from GARAGE where ID >= 30");
        Sql("update PLAYER set DB_VERSION = " + std::to_string(version) + " where ID = 0");
    }
    void SetAllCards(int status) {
        Sql("update EARNING_CARD set STATUS = " + std::to_string(status));
    }
};

TEST_F(MigrationTest, VersionOneRunsEveryStepAndEndsLikeTheShippedDatabase) {
    // Both snapshots must be taken before MakeVersion() removes rows from these tables.
    std::vector<std::string> shippedGarage = dump(Rows("select * from GARAGE"));
    std::vector<std::string> shippedMap = dump(Rows("select * from MAP order by ID"));
    MakeVersion(1);
    Sql("update PLAYER set COIN = '777' where ID = 0");
    // A different balance is already stored, so the final 777 shows that the step overwrites it.
    settings().SetString(DBPlayer::KEY_COIN, "1");

    DBMerge().MergeDB();

    EXPECT_EQ(DBPlayer::GetInstance().GetDBVersion(), 6);
    EXPECT_EQ(dump(Rows("select * from MAP order by ID")), shippedMap);
    EXPECT_EQ(dump(Rows("select * from GARAGE")), shippedGarage);
    EXPECT_EQ(DBPlayer::GetInstance().GetCacheGameData(), "");
    EXPECT_EQ(settings().GetString(DBPlayer::KEY_COIN), "777");
}

TEST_F(MigrationTest, VersionThreeGainsTheTopCarsAndMovesTheCoins) {
    MakeVersion(3);
    Sql("update PLAYER set COIN = '4242', MAP_SORT = 'kept' where ID = 0");
    // Confirms that the nine top cars are really gone; otherwise the 39 found later would prove
    // nothing.
    ASSERT_EQ(DBGarage::GetInstance().GetGarage().size(), 30u);

    DBMerge().MergeDB();

    std::vector<EntityGarage> cars = DBGarage::GetInstance().GetGarage();
    ASSERT_EQ(cars.size(), 39u);
    EXPECT_EQ(cars[30].CoinNum(), "275020000000000000");
    EXPECT_EQ(cars[30].Property(), "155%");
    EXPECT_EQ(cars[38].Income(), "10560000000000");
    EXPECT_EQ(cars[38].Level(), 39);
    EXPECT_EQ(settings().GetString(DBPlayer::KEY_COIN), "4242");
    EXPECT_EQ(DBPlayer::GetInstance().GetCacheGameData(), "kept");  // step 2->3 did not run
    EXPECT_EQ(DBPlayer::GetInstance().GetDBVersion(), 6);
}

TEST_F(MigrationTest, CoinInExponentFormBecomesTheFixedBalance) {
    MakeVersion(4);
    Sql("update PLAYER set COIN = '1.5e21' where ID = 0");
    settings().SetString(DBPlayer::KEY_COIN, "5");
    DBMerge().MergeDB();
    // The exponent form is not converted, which would give 1500000000000000000000; a fixed amount
    // replaces it, and the stored 5 as well.
    EXPECT_EQ(settings().GetString(DBPlayer::KEY_COIN), "90000000000000000000");
}

TEST_F(MigrationTest, VersionFiveMarksEveryCardUpToTheLastBoughtOne) {
    MakeVersion(5);
    SetAllCards(0);
    Sql("update EARNING_CARD set STATUS = 1 where ID in (1, 3)");
    // The expected 140 is the starting income of 100 plus this effect.
    Sql("update EARNING_CARD set EFFECT = 40 where ID = 3");

    DBMerge().MergeDB();

    EXPECT_DOUBLE_EQ(DBPlayer::GetInstance().GetBasicIncome(), 140);
    std::vector<int32_t> statuses = cardStatuses();
    // Guards the begin() + 5 below and leaves at least one card for the loop.
    ASSERT_GE(statuses.size(), 6u);
    // Card 3 is the last one bought, so cards 0 and 2 become 1 as well. Card 4 gets 0 as the next
    // on sale, and the rest get 2.
    EXPECT_EQ(std::vector<int32_t>(statuses.begin(), statuses.begin() + 5),
              (std::vector<int32_t>{1, 1, 1, 1, 0}));
    for (size_t id = 5; id < statuses.size(); ++id) EXPECT_EQ(statuses[id], 2) << id;
}

TEST_F(MigrationTest, VersionFiveWithoutBoughtCardsPutsOnlyCardZeroOnSale) {
    MakeVersion(5);
    SetAllCards(0);
    // Differs from the shipped 100, so a reset to the default would show.
    Sql("update PLAYER set BASIC_INCOME = 120 where ID = 0");

    DBMerge().MergeDB();

    EXPECT_DOUBLE_EQ(DBPlayer::GetInstance().GetBasicIncome(), 120);
    std::vector<int32_t> statuses = cardStatuses();
    EXPECT_EQ(statuses[0], 0);
    for (size_t id = 1; id < statuses.size(); ++id) EXPECT_EQ(statuses[id], 2) << id;
}

TEST_F(MigrationTest, CurrentVersionChangesNothing) {
    std::vector<std::string> before = dump(Rows("select * from GARAGE"));
    settings().SetString(DBPlayer::KEY_COIN, "42");
    // Step 5->6 would turn card 3 into 2, so the 0 read below shows that it did not run.
    Sql("update EARNING_CARD set STATUS = 0");
    DBMerge().MergeDB();
    EXPECT_EQ(dump(Rows("select * from GARAGE")), before);
    EXPECT_EQ(settings().GetString(DBPlayer::KEY_COIN), "42");
    EXPECT_EQ(cardStatuses()[3], 0);
    EXPECT_EQ(DBPlayer::GetInstance().GetDBVersion(), 6);
}

TEST_F(MigrationTest, FailingStepLeavesTheVersionUnwritten) {
    Sql("update PLAYER set DB_VERSION = 3 where ID = 0");  // but the top cars are already there
    EXPECT_THROW(DBMerge().MergeDB(), DatabaseError);
    EXPECT_EQ(DBPlayer::GetInstance().GetDBVersion(), 3);
}

// The update is all or nothing: a step that fails part-way (as a kill would stop it) leaves
// none of the rows of any step, so the next run starts again from the old version and succeeds.
TEST_F(MigrationTest, AStepThatFailsPartWayLeavesNoRowsBehindAndCanRunAgain) {
    MakeVersion(1);
    // Step 3->4 inserts cars 30 to 33, then fails on car 34, which is there already.
    Sql("insert into GARAGE values (34, '175%', 35, 1, '1', '1', '1', '35', '', '1', 35)");
    // Taken after car 34 was planted, so the rolled-back table must still hold that row.
    const std::vector<std::string> garage = dump(Rows("select * from GARAGE order by ID"));
    const std::vector<std::string> map = dump(Rows("select * from MAP order by ID"));
    settings().SetString(DBPlayer::KEY_COIN, "12");

    EXPECT_THROW(DBMerge().MergeDB(), DatabaseError);

    EXPECT_EQ(DBPlayer::GetInstance().GetDBVersion(), 1);
    EXPECT_EQ(dump(Rows("select * from GARAGE order by ID")), garage);
    EXPECT_EQ(dump(Rows("select * from MAP order by ID")), map) << "step 1->2 rolled back too";
    // The settings store lies outside the SQL transaction, and a rollback would not restore it.
    // The balance survives because the failure comes before the step that writes it.
    EXPECT_EQ(settings().GetString(DBPlayer::KEY_COIN), "12") << "step 4->5 never ran";

    Sql("delete from GARAGE where ID = 34");
    // Starts from version 1 again. Step 1->2 can insert map rows 2000 and 2001 only because the
    // first run left none behind.
    DBMerge().MergeDB();
    EXPECT_EQ(DBPlayer::GetInstance().GetDBVersion(), 6);
    EXPECT_EQ(DBGarage::GetInstance().GetGarage().size(), 39u);
}
