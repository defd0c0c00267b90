/*
 * Checks how the game database is installed, opened, read, written and released. The tests work
 * mostly on the handle from DBUtils and read results back through DBPlayer or raw rows, all of
 * which see the same private copy. A test that changes the assets folder calls
 * DBUtils::ResetForTesting() before the next access, so that the database is opened again under
 * the new setting. Literals such as 39 GARAGE rows and version 6 belong to the shipped database
 * and must change with it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "data/DBPlayer.h"
#include "data/DBUtils.h"
#include "data/DatabaseError.h"
#include "engine/core/AppPaths.h"
#include "tests/data/DataTestFixture.h"

namespace fs = std::filesystem;

using GameDatabaseTest = DataTest;

TEST_F(GameDatabaseTest, FirstStartInstallsTheShippedCopyBeforeTheFirstStatement) {
    // Only the path is worked out here. The file must still be absent, which shows that the
    // install waits for getSqlite() below.
    fs::path privateCopy = engine::AppPaths::DataDir() / "DB.db";
    ASSERT_FALSE(fs::exists(privateCopy));
    GameDatabase& db = DBUtils::GetInstance().getSqlite();
    EXPECT_TRUE(db.Usable());
    EXPECT_EQ(db.Path(), privateCopy);
    EXPECT_TRUE(fs::exists(privateCopy));
    EXPECT_EQ(DBPlayer::GetInstance().GetDBVersion(), 6);
}

TEST_F(GameDatabaseTest, SecondStartKeepsProgressEvenWhenTheShippedCopyIsNewer) {
    // A shipped copy of our own whose time stamp lies in the future.
    fs::path assets = _root / "assets";
    fs::create_directories(assets);
    fs::copy_file(ShippedDb(), assets / "DB.db");
    // The stamp is set after the copy, because the copy gets a time of its own. With the shipped
    // file 48 hours ahead, an install that compared times would overwrite the player's progress.
    fs::last_write_time(assets / "DB.db",
                        fs::file_time_type::clock::now() + std::chrono::hours(48));
    engine::AppPaths::SetAssetsDir(assets);
    DBUtils::ResetForTesting();

    // This first access installs the copy and then stores 17. If the second start installed again,
    // the level would read 1.
    DBPlayer::GetInstance().UpdateLevel(17);
    DBUtils::ResetForTesting();  // the next process start
    EXPECT_EQ(DBPlayer::GetInstance().GetLevel(), 17);
}

TEST_F(GameDatabaseTest, MissingShippedCopyMakesTheDatabaseUnusableWithoutCrashing) {
    engine::AppPaths::SetAssetsDir(_root / "no-assets");
    DBUtils::ResetForTesting();
    GameDatabase& db = DBUtils::GetInstance().getSqlite();
    // An unusable database answers in three ways: Query() gives an empty optional, Execute() does
    // nothing, and a DBPlayer getter throws because it has no value to return.
    EXPECT_FALSE(db.Usable());
    EXPECT_FALSE(db.Query("select * from PLAYER").has_value());
    EXPECT_NO_THROW(db.Execute("update PLAYER set LEVEL = 3 where ID = 0"));
    EXPECT_THROW(DBPlayer::GetInstance().GetLevel(), DatabaseError);
    // SQLite by default creates a missing file on opening. An empty DB.db left here would pass for
    // an installed copy at the next start.
    EXPECT_FALSE(fs::exists(engine::AppPaths::DataDir() / "DB.db"));
}

TEST_F(GameDatabaseTest, CellsFollowTheStorageClassOfTheStoredValue) {
    QueryResult result = Rows(
        "select 7 as I, 4294967301 as BIG, -1 as NEG, 1.5 as R, 'héllo' as T, x'0102' as B, "
        "NULL as N");
    ASSERT_EQ(result.rows.size(), 1u);
    const ResultRow& row = result.rows[0];
    EXPECT_EQ(*result.columns, (std::vector<std::string>{"I", "BIG", "NEG", "R", "T", "B", "N"}));
    EXPECT_EQ(std::get<int32_t>(row["I"]), 7);
    EXPECT_EQ(std::get<int32_t>(row["BIG"]), 5);  // the low 32 bits of 2^32 + 5
    EXPECT_EQ(std::get<int32_t>(row["NEG"]), -1);
    EXPECT_DOUBLE_EQ(std::get<double>(row["R"]), 1.5);
    EXPECT_EQ(std::get<std::string>(row["T"]), "héllo");
    EXPECT_EQ(std::get<std::vector<uint8_t>>(row["B"]), (std::vector<uint8_t>{1, 2}));
    EXPECT_TRUE(row.IsNull("N"));
    // An unknown column reads as null, so IsNull() does not reveal a misspelt name.
    EXPECT_TRUE(row.IsNull("NO_SUCH_COLUMN"));
    // The typed getters do not convert: a text asked for as Int and the integer 7 asked for as
    // Text both throw.
    EXPECT_THROW(row.Int("T"), DatabaseError);
    EXPECT_THROW(row.Text("I"), DatabaseError);
}

TEST_F(GameDatabaseTest, IntegerAbove32BitsInATableComesBackTruncated) {
    // SQLite keeps the full 64-bit integer in the column; the cut happens on reading, where
    // 4294967301 - 4294967296 leaves 5.
    Sql("update PLAYER set LEVEL = 4294967301 where ID = 0");
    EXPECT_EQ(DBPlayer::GetInstance().GetLevel(), 5);
}

TEST_F(GameDatabaseTest, FailuresCarrySQLiteMessage) {
    GameDatabase& db = DBUtils::GetInstance().getSqlite();
    try {
        db.Query("select * from NO_SUCH_TABLE");
        // Without this line a query that did not throw would skip the catch block and the test
        // would pass.
        FAIL() << "no failure";
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("no such table: NO_SUCH_TABLE"), std::string::npos)
            << e.what();
    }
    EXPECT_THROW(db.Execute("insert into PARKING values (0, -1, -1, 1)"), DatabaseError);
    // A second statement would otherwise be dropped silently.
    EXPECT_THROW(db.Execute("update PLAYER set LEVEL = 2 where ID = 0; delete from GARAGE"),
                 DatabaseError);
    // Neither half of the rejected string may have run: 39 rows rule out the delete, and level 1
    // rules out the update.
    EXPECT_EQ(Rows("select * from GARAGE").rows.size(), 39u);
    EXPECT_EQ(DBPlayer::GetInstance().GetLevel(), 1);
}

TEST_F(GameDatabaseTest, UpdateOfNoRowAndQueryWithoutRowsSucceed) {
    GameDatabase& db = DBUtils::GetInstance().getSqlite();
    EXPECT_NO_THROW(db.Execute("update PLAYER set LEVEL = 9 where ID = 12345"));
    EXPECT_EQ(DBPlayer::GetInstance().GetLevel(), 1);
    auto none = db.Query("select * from GARAGE where ID = 999");
    // An empty result is still a value. Its column list is filled too, with the 11 columns of
    // GARAGE, although there is no row.
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->rows.empty());
    EXPECT_EQ(none->columns->size(), 11u);
}

TEST_F(GameDatabaseTest, BoundTextsCannotChangeTheStatement) {
    GameDatabase& db = DBUtils::GetInstance().getSqlite();
    // Pasted into the statement, this text would close the quote, end the update and start a
    // delete.
    const std::string hostile = "x' where ID = 0; delete from GARAGE; --";
    db.Execute("update PLAYER set NAME = ? where ID = 0", {hostile});
    EXPECT_EQ(DBPlayer::GetInstance().GetPlayerInfo().Name(), hostile);
    EXPECT_EQ(Rows("select * from GARAGE").rows.size(), 39u);
    // SQLite treats an unbound placeholder as NULL, which would wipe the name, so a missing value
    // has to be an error.
    EXPECT_THROW(db.Execute("update PLAYER set NAME = ? where ID = 0"), DatabaseError);
}

TEST_F(GameDatabaseTest, ATransactionStoresAllOfItsStatementsOrNone) {
    GameDatabase& db = DBUtils::GetInstance().getSqlite();
    const int level = DBPlayer::GetInstance().GetLevel();
    EXPECT_THROW(db.Transaction([&] {
        DBPlayer::GetInstance().UpdateLevel(level + 5);
        // Inside the transaction its own writes read back.
        EXPECT_EQ(DBPlayer::GetInstance().GetLevel(), level + 5);
        db.Execute("insert into MAP values (1,0,0,0,0,0,0,0,0,0,0)");  // an id that exists
    }),
                 DatabaseError);
    // The level write succeeded before the insert failed, so reading the old level proves a
    // rollback and not just a stop.
    EXPECT_EQ(DBPlayer::GetInstance().GetLevel(), level);

    db.Transaction([&] {
        DBPlayer::GetInstance().UpdateLevel(level + 1);
        // SQLite refuses a BEGIN inside an open transaction, so the inner call has to join. A
        // commit of its own could not be undone by the outer one.
        db.Transaction([&] { DBPlayer::GetInstance().UpdateDBVersion(9); });  // joins the outer one
    });
    EXPECT_EQ(DBPlayer::GetInstance().GetLevel(), level + 1);
    EXPECT_EQ(DBPlayer::GetInstance().GetDBVersion(), 9);
}

// An hour of leave-time writes and more on the player's copy: they go to the write-ahead log,
// which is folded into the file as it goes and never passes a megabyte; a checkpoint empties it
// and the release at the end removes it, every value readable by a new connection all along.
TEST_F(GameDatabaseTest, TheWriteAheadLogStaysUnderAMegabyteAndGoesAtTheEnd) {
    GameDatabase& db = DBUtils::GetInstance().getSqlite();
    const std::filesystem::path log = db.Path().string() + "-wal";
    uintmax_t largest = 0;
    for (int tick = 1; tick <= 4000; ++tick) {
        DBPlayer::GetInstance().UpdateOutGameTime(1700000000 + tick);
        // The last multiple of 7 up to 4000 is 3997 = 7 * 571, the value the final read expects.
        if (tick % 7 == 0) Sql("UPDATE PLAYER SET MAP_SORT = '" + std::to_string(tick) + "'");
        std::error_code ec;
        if (tick % 25 != 0) continue;
        // The error_code form keeps a missing log from throwing; such a sample is skipped.
        const uintmax_t size = std::filesystem::file_size(log, ec);
        if (!ec) largest = std::max(largest, size);
    }
    // If no log had ever been seen, largest would stay 0 and the limit below would hold without
    // having measured anything.
    EXPECT_GT(largest, 0u);
    EXPECT_LE(largest, uintmax_t{1} << 20);
    db.Checkpoint();
    // Zero bytes means the log was truncated as well as copied back; an ordinary SQLite checkpoint
    // leaves the file at its size.
    EXPECT_EQ(std::filesystem::file_size(log), 0u);
    DBUtils::Release();
    EXPECT_FALSE(std::filesystem::exists(log));
    GameDatabase other = GameDatabase::AtFile(db.Path());
    EXPECT_EQ(other.Query("SELECT OUT_GAME_TIME FROM PLAYER WHERE ID = 0")
                  ->rows.at(0)
                  .Int("OUT_GAME_TIME"),
              1700004000);
    // The next statement opens the file again.
    EXPECT_EQ(Rows("SELECT MAP_SORT FROM PLAYER WHERE ID = 0").rows.at(0).Text("MAP_SORT"), "3997");
}
