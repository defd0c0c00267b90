// The start-up checks of the player's files: backups of the last three starts, a damaged game
// database or settings file replaced by the newest good backup, a failed update undone, and a coin
// balance that is not a number put right; each tells the player what happened and keeps the
// progress the backup holds.
#include <functional>

#include "data/DBPlayer.h"
#include "data/backup/DatabaseCheck.h"
#include "engine/storage/SettingsStore.h"
#include "tests/reliability/ReliabilityFixture.h"

namespace {

using Status = StartupReport::Status;
namespace fs = std::filesystem;

struct Damage {
    const char* name;
    std::function<void(ReliabilityTest&, const fs::path&)> apply;
    const char* fault;  // part of the fault the player is told
};

// A fixture whose player has played: two starts, progress saved in both files between them, so
// that the newest backup holds level 7 and 4200 coins.
class PlayedTest : public ReliabilityTest {
protected:
    void SetUp() override {
        ReliabilityTest::SetUp();
        ASSERT_EQ(Start().status, Status::Ok);
        MakeProgress(7, "4200");
        ASSERT_EQ(Start().status, Status::Ok);
    }
};

std::string truncatedTo(const std::string& bytes, size_t size) { return bytes.substr(0, size); }

}  // namespace

TEST_F(ReliabilityTest, ANewInstallationStartsCleanAndEachStartKeepsOneOfThreeGenerations) {
    const StartupReport first = Start();
    EXPECT_EQ(first.status, Status::Ok);
    EXPECT_TRUE(first.message.empty());
    EXPECT_EQ(DBPlayer::GetInstance().GetDBVersion(), 6);
    // Nothing was there to keep on the very first start.
    EXPECT_FALSE(fs::exists(Generation("DB.db", 1)));

    for (int start = 1; start <= 4; ++start) {
        MakeProgress(start, std::to_string(start * 100));
        ASSERT_EQ(Start().status, Status::Ok);
    }
    for (int n = 1; n <= 3; ++n) {
        // Generation n was kept at the start after progress 5 - n was saved.
        const int level = 5 - n;
        EXPECT_EQ(DatabaseCheck::SettingsText(Generation("settings.db", n), "Coin"),
                  std::to_string(level * 100))
            << "generation " << n;
        EXPECT_EQ(DatabaseCheck::GameDatabaseFault(Generation("DB.db", n),
                                                   fs::path(SKIDLOT_TEST_ASSETS_DIR) / "DB.db"),
                  "");
    }
    EXPECT_FALSE(fs::exists(Generation("DB.db", 4)));
    EXPECT_FALSE(fs::exists(Generation("settings.db", 4)));
    ExpectProgress(4, "400");
}

// A kill while the settings store is made for the first time (the update of an old save makes
// it, and so does a new player's first setting) leaves a file with no table in it, or none at
// all. Without backups of it, it never held anything: it is the new store, not damage, and the
// player is told nothing; the update runs again and puts the old save's coins in it.
TEST_F(ReliabilityTest, ASettingsFileAKillLeftWithoutTablesIsANewStoreNotDamage) {
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"empty", [](const fs::path& f) { WriteBytes(f, ""); }},
        {"no table", [](const fs::path& f) { RawSql(f, "CREATE TABLE T (X); DROP TABLE T"); }},
        {"empty, with the journal of its first table beside it",
         [](const fs::path& f) {
             RawSql(f, "PRAGMA journal_mode = PERSIST; CREATE TABLE T (X); DROP TABLE T");
             WriteBytes(f, "");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EndProcess();
        fs::remove_all(DataDir());
        fs::create_directories(DataDir());
        fs::copy_file(fs::path(SKIDLOT_TEST_ASSETS_DIR) / "DB.db", DbFile());
        RawSql(DbFile(), "UPDATE PLAYER SET DB_VERSION = 4, COIN = '4242' WHERE ID = 0");
        c.make(SettingsFile());

        const StartupReport report = Start();

        EXPECT_EQ(report.status, Status::Ok) << report.message;
        EXPECT_TRUE(report.findings.empty()) << report.message;
        EXPECT_EQ(engine::SettingsStore::Instance().GetString(DBPlayer::KEY_COIN), "4242");
        EXPECT_EQ(DBPlayer::GetInstance().GetDBVersion(), 6);
        EXPECT_TRUE(SetAsideOf(SettingsFile()).empty());
    }
    // Once a copy was kept, the same file means the store was lost: its backup is put back.
    MakeProgress(3, "900");
    ASSERT_EQ(Start().status, Status::Ok);
    EndProcess();
    WriteBytes(SettingsFile(), "");
    const StartupReport lost = Start();
    EXPECT_EQ(lost.status, Status::Recovered) << lost.message;
    EXPECT_EQ(engine::SettingsStore::Instance().GetString(DBPlayer::KEY_COIN), "900");
}

TEST_F(PlayedTest, ADamagedGameDatabaseIsReplacedByTheNewestGoodBackup) {
    const Damage cases[] = {
        {"garbage", [](auto& t, const fs::path& f) { t.WriteBytes(f, std::string(9000, 'x')); },
         "not a database"},
        {"empty", [](auto& t, const fs::path& f) { t.WriteBytes(f, ""); }, "the file is empty"},
        {"truncated",
         [](auto& t, const fs::path& f) { t.WriteBytes(f, truncatedTo(t.ReadBytes(f), 3000)); },
         ""},
        {"missing table", [](auto& t, const fs::path& f) { t.RawSql(f, "DROP TABLE GARAGE"); },
         "the table GARAGE is missing"},
        {"missing column",
         [](auto& t, const fs::path& f) { t.RawSql(f, "ALTER TABLE PLAYER DROP COLUMN MAP_SORT"); },
         "the column PLAYER.MAP_SORT is missing"},
        {"no player row", [](auto& t, const fs::path& f) { t.RawSql(f, "DELETE FROM PLAYER"); },
         "the player record is missing"},
    };
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.name);
        // Progress after the last start is what the restore loses; the backup's stays.
        MakeProgress(9, "9999");
        // The damage comes to the file of a game that has ended (its log folded in).
        EndProcess();
        damage.apply(*this, DbFile());
        const std::string damaged = ReadBytes(DbFile());

        const StartupReport report = Start();

        EXPECT_EQ(report.status, Status::Recovered);
        ASSERT_EQ(report.findings.size(), 1u);
        EXPECT_NE(report.findings[0].fault.find(damage.fault), std::string::npos)
            << report.findings[0].fault;
        EXPECT_EQ(report.findings[0].restoredGeneration, 1);
        EXPECT_NE(report.message.find(DbFile().string()), std::string::npos) << report.message;
        EXPECT_NE(report.message.find("was put back"), std::string::npos) << report.message;
        // The database is the backup's; the settings file was not touched.
        EXPECT_EQ(DBPlayer::GetInstance().GetLevel(), 7);
        EXPECT_EQ(DBPlayer::GetInstance().GetDBVersion(), 6);
        EXPECT_EQ(engine::SettingsStore::Instance().GetString("Coin"), "9999");
        // The damaged file is kept as it was, named in the message.
        const fs::path aside = SetAsideOf(DbFile());
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(ReadBytes(aside), damaged);
        EXPECT_NE(report.message.find(aside.string()), std::string::npos);
        fs::remove(aside);
        // The next start finds everything well again.
        MakeProgress(7, "4200");
        EXPECT_EQ(Start().status, Status::Ok);
    }
}

TEST_F(PlayedTest, ADamagedSettingsFileIsReplacedByTheNewestGoodBackup) {
    const Damage cases[] = {
        {"not SQLite", [](auto& t, const fs::path& f) { t.WriteBytes(f, "Coin=4200\nfirst=1\n"); },
         "not a database"},
        {"empty", [](auto& t, const fs::path& f) { t.WriteBytes(f, ""); }, "the file is empty"},
        {"no settings table",
         [](auto& t, const fs::path& f) { t.RawSql(f, "DROP TABLE SETTINGS"); },
         "the settings table is missing"},
    };
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.name);
        EndProcess();
        damage.apply(*this, SettingsFile());

        const StartupReport report = Start();

        EXPECT_EQ(report.status, Status::Recovered);
        ASSERT_EQ(report.findings.size(), 1u);
        EXPECT_NE(report.findings[0].fault.find(damage.fault), std::string::npos)
            << report.findings[0].fault;
        EXPECT_NE(report.message.find(SettingsFile().string()), std::string::npos);
        ExpectProgress(7, "4200");
        const fs::path aside = SetAsideOf(SettingsFile());
        ASSERT_FALSE(aside.empty());
        fs::remove(aside);
        ASSERT_EQ(Start().status, Status::Ok);
    }
}

TEST_F(ReliabilityTest, WithoutAGoodBackupTheDatabaseIsLeftAloneAndTheGameCannotStart) {
    ASSERT_EQ(Start().status, Status::Ok);  // a first start keeps no backup
    WriteBytes(DbFile(), "SQLite format 3\0 but not really");
    const std::string damaged = ReadBytes(DbFile());

    const StartupReport report = Start();

    EXPECT_EQ(report.status, Status::Unusable);
    EXPECT_FALSE(report.CanPlay());
    EXPECT_NE(report.message.find(DbFile().string()), std::string::npos) << report.message;
    EXPECT_NE(report.message.find("nothing was restored"), std::string::npos) << report.message;
    EXPECT_EQ(ReadBytes(DbFile()), damaged);
}

TEST_F(PlayedTest, WithoutAGoodBackupTheSettingsStartAfreshAndTheDatabaseStays) {
    for (int n = 1; n <= 3; ++n) fs::remove(Generation("settings.db", n));
    EndProcess();
    WriteBytes(SettingsFile(), std::string(5000, '\x7f'));

    const StartupReport report = Start();

    EXPECT_EQ(report.status, Status::Recovered);
    EXPECT_NE(report.message.find("start afresh"), std::string::npos) << report.message;
    EXPECT_EQ(DBPlayer::GetInstance().GetLevel(), 7);
    EXPECT_EQ(ReadBytes(SetAsideOf(SettingsFile())), std::string(5000, '\x7f'));
    // The store works again, empty.
    EXPECT_FALSE(engine::SettingsStore::Instance().Has("speed_mode_level"));
    engine::SettingsStore::Instance().SetString("Coin", "1");
    EXPECT_EQ(engine::SettingsStore::Instance().GetString("Coin"), "1");
}

TEST_F(PlayedTest, ADamagedNewestBackupIsPassedOverForTheNextOne) {
    MakeProgress(8, "5000");
    ASSERT_EQ(Start().status, Status::Ok);  // generation 1: level 8, generation 2: level 7
    WriteBytes(Generation("DB.db", 1), "broken");
    WriteBytes(DbFile(), "broken too");

    const StartupReport report = Start();

    EXPECT_EQ(report.status, Status::Recovered);
    ASSERT_EQ(report.findings.size(), 1u);
    EXPECT_EQ(report.findings[0].restoredGeneration, 2);
    EXPECT_EQ(DBPlayer::GetInstance().GetLevel(), 7);
}

// An update that cannot be applied (version 1 replays every step, and the first inserts track
// pieces the database already has) changes nothing in the file, which is not kept as a backup:
// the newest good backup is put back, and all three generations stay good however often it
// happens.
TEST_F(PlayedTest, AnUpdateThatCannotBeAppliedNeverPushesGoodBackupsOut) {
    MakeProgress(8, "5000");
    ASSERT_EQ(Start().status, Status::Ok);  // generation 1: level 8, generation 2: level 7
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        EndProcess();
        RawSql(DbFile(), "UPDATE PLAYER SET DB_VERSION = 1, LEVEL = 9 WHERE ID = 0");
        const std::string before = ReadBytes(DbFile());

        const StartupReport report = Start();

        EXPECT_EQ(report.status, Status::Recovered) << report.message;
        ASSERT_EQ(report.findings.size(), 1u);
        EXPECT_NE(report.findings[0].fault.find("update"), std::string::npos);
        EXPECT_EQ(report.findings[0].restoredGeneration, 1);
        EXPECT_EQ(DBPlayer::GetInstance().GetLevel(), 8);
        EXPECT_EQ(DBPlayer::GetInstance().GetDBVersion(), 6);
        // The file that failed is kept exactly as it was: the update left no trace in it.
        const fs::path aside = SetAsideOf(DbFile());
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(ReadBytes(aside), before);
        fs::remove(aside);
        for (int n = 1; n <= 2; ++n) {
            EXPECT_EQ(DatabaseCheck::GameDatabaseFault(Generation("DB.db", n),
                                                       fs::path(SKIDLOT_TEST_ASSETS_DIR) / "DB.db"),
                      "")
                << "generation " << n;
        }
    }
    // The generations still hold the progress of the last good starts.
    EXPECT_EQ(Start().status, Status::Ok);
    EXPECT_EQ(DBPlayer::GetInstance().GetLevel(), 8);
}

// The old settings file and its backups hold the progress; a kill during a restore (or a lost
// file) leaves the player's file missing. That is never a new installation while backups hold
// copies: the newest one is put back and the player is told.
TEST_F(PlayedTest, AMissingFileWithBackupsIsRestoredNotStartedAfresh) {
    for (const char* name : {"DB.db", "settings.db"}) {
        SCOPED_TRACE(name);
        EndProcess();
        fs::remove(DataDir() / name);
        // What a restore killed half-way may leave beside it.
        WriteBytes(DataDir() / (std::string(name) + ".restore"), "half a copy");

        const StartupReport report = Start();

        EXPECT_EQ(report.status, Status::Recovered) << report.message;
        ASSERT_EQ(report.findings.size(), 1u);
        EXPECT_NE(report.findings[0].fault.find("missing"), std::string::npos);
        EXPECT_EQ(report.findings[0].restoredGeneration, 1);
        EXPECT_NE(report.message.find("was put back"), std::string::npos) << report.message;
        ExpectProgress(7, "4200");
        EXPECT_FALSE(fs::exists(DataDir() / (std::string(name) + ".restore")));
        ASSERT_EQ(Start().status, Status::Ok);
    }
}

// A value the game parses that it cannot read passes SQLite's checks; the file is handled like a
// damaged one instead of being played half-broken.
TEST_F(PlayedTest, AValueTheGameCannotReadIsHandledLikeDamage) {
    const struct {
        const char* what;
        const char* sql;
        const char* fault;
    } cases[] = {
        {"a level that is text", "UPDATE PLAYER SET LEVEL = 'seven' WHERE ID = 0", "PLAYER.LEVEL"},
        {"a flipped byte in an income", "UPDATE GARAGE SET INCOME = '41120O00000' WHERE ID = 30",
         "GARAGE.INCOME"},
        {"diamonds that are no number", "UPDATE PLAYER SET DIAMOND = '1e5' WHERE ID = 0",
         "PLAYER.DIAMOND"},
        {"an empty price",
         "UPDATE EARNING_CARD SET PRICE = '' WHERE ID = (SELECT MAX(ID) FROM EARNING_CARD)",
         "EARNING_CARD.PRICE"},
        {"a car id that is a fraction",
         "UPDATE PARKING SET CAR_ID = 2.5 WHERE ID = (SELECT MIN(ID) FROM PARKING)",
         "PARKING.CAR_ID"},
        {"a price that is bytes", "UPDATE GARAGE SET COIN_NUM = X'3500' WHERE ID = 3",
         "GARAGE.COIN_NUM"},
        // Whole numbers that read but lead nowhere: the menu would fail on them at every start.
        {"a parked car that is not in the garage",
         "UPDATE PARKING SET CAR_ID = 999, PARKING_TYPE = 0 WHERE ID = (SELECT MIN(ID) FROM "
         "PARKING)",
         "PARKING.CAR_ID"},
        {"a player's car that is not in the garage", "UPDATE PLAYER SET CAR_ID = 999 WHERE ID = 0",
         "PLAYER.CAR_ID"},
        {"an income percentage below zero", "UPDATE PLAYER SET BASIC_INCOME = -100 WHERE ID = 0",
         "PLAYER.BASIC_INCOME"},
        {"no car open to buy", "UPDATE GARAGE SET IS_LOCKED = 1", "IS_LOCKED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EndProcess();
        RawSql(DbFile(), c.sql);

        const StartupReport report = Start();

        EXPECT_EQ(report.status, Status::Recovered) << report.message;
        ASSERT_EQ(report.findings.size(), 1u);
        EXPECT_NE(report.findings[0].fault.find(c.fault), std::string::npos)
            << report.findings[0].fault;
        EXPECT_EQ(report.findings[0].restoredGeneration, 1);
        ExpectProgress(7, "4200");
        fs::remove(SetAsideOf(DbFile()));
    }
    // Without a good backup the file is left as it is and the game does not start on it.
    for (int n = 1; n <= 3; ++n) fs::remove(Generation("DB.db", n));
    EndProcess();
    RawSql(DbFile(), "UPDATE PLAYER SET LEVEL = 'seven' WHERE ID = 0");
    const std::string bad = ReadBytes(DbFile());
    EXPECT_EQ(Start().status, Status::Unusable);
    EXPECT_EQ(ReadBytes(DbFile()), bad);
}

TEST_F(PlayedTest, ACoinBalanceThatIsNotANumberTakesTheNewestBackupsBalance) {
    struct Case {
        const char* stored;
        bool backupHoldsANumber;
        const char* expected;
    };
    const Case cases[] = {
        {"12abc", true, "4200"},
        {"1e30", true, "4200"},
        {"\x01\x02garbage", false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        if (!c.backupHoldsANumber) {
            for (int n = 1; n <= 3; ++n) fs::remove(Generation("settings.db", n));
        }
        engine::SettingsStore::Instance().SetString("Coin", c.stored);

        const StartupReport report = Start();

        EXPECT_EQ(report.status, Status::Recovered);
        ASSERT_EQ(report.findings.size(), 1u);
        EXPECT_NE(report.findings[0].fault.find("is not a number"), std::string::npos);
        EXPECT_EQ(engine::SettingsStore::Instance().GetString("Coin"), c.expected);
        // Everything else stays.
        EXPECT_EQ(engine::SettingsStore::Instance().GetInt("speed_mode_level"), 8);
        EXPECT_EQ(DBPlayer::GetInstance().GetLevel(), 7);
        // A balance the game can add to again.
        EXPECT_EQ(DBPlayer::GetInstance().AddPlayerCoinNum("1"),
                  std::to_string(std::stoll(c.expected) + 1));
        engine::SettingsStore::Instance().SetString("Coin", "4200");
    }
}

TEST_F(PlayedTest, AReadableButUntidyBalanceIsStoredInItsCanonicalForm) {
    engine::SettingsStore::Instance().SetString("Coin", " +0042 ");
    const StartupReport report = Start();
    EXPECT_EQ(report.status, Status::Ok);
    EXPECT_EQ(engine::SettingsStore::Instance().GetString("Coin"), "42");
}
