/*
 * Exercises a key/value settings store backed by an SQLite file in the current data folder. Every
 * test gets its own temporary root, but all of them go through the same `Instance()`, so pointing
 * the data folder elsewhere is what separates one test's data from another's. The tests use that
 * same switch to make the store leave one database and open another, which stands in for a
 * restart. Most results are read back through the store; the crash and log tests also look at the
 * files on disk.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/AppPaths.h"
#include "engine/storage/SettingsStore.h"

namespace fs = std::filesystem;
using engine::SettingsStore;

class SettingsStoreTest : public ::testing::Test {
protected:
    // mkdtemp overwrites the X's in place, so it needs the string's writable buffer, and `pattern`
    // holds the real path only afterwards. A fatal failure here keeps the test body from running.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "skidlot-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        engine::AppPaths::SetDataDir(_root / "a");
    }
    // The error_code overload keeps a failed removal from throwing out of the teardown.
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(_root, ec);
    }
    SettingsStore& store() { return SettingsStore::Instance(); }
    fs::path _root;
};

TEST_F(SettingsStoreTest, StringsAndIntegersByKey) {
    EXPECT_EQ(store().GetString("Coin", "none"), "none");
    EXPECT_EQ(store().GetInt("LotteryNumber", 10), 10);
    EXPECT_FALSE(store().Has("Coin"));

    // Thirty digits are more than an int64_t can hold, so the value must stay text all the way.
    store().SetString("Coin", "123456789012345678901234567890");
    store().SetInt("LotteryNumber", 7);
    // The shift is done in 64 bits because 1 << 40 overflows a plain int; the value shows that
    // integers are not cut to 32 bits.
    store().SetInt("big", int64_t{1} << 40);
    // Quotes in the key and a semicolon in the value would break a statement built by pasting text
    // together.
    store().SetString("it's \"quoted\"", "héllo; drop table SETTINGS");
    EXPECT_EQ(store().GetString("Coin"), "123456789012345678901234567890");
    EXPECT_EQ(store().GetInt("LotteryNumber"), 7);
    EXPECT_EQ(store().GetInt("big"), int64_t{1} << 40);
    EXPECT_EQ(store().GetString("it's \"quoted\""), "héllo; drop table SETTINGS");

    store().SetString("Coin", "5");  // overwrite
    EXPECT_EQ(store().GetString("Coin"), "5");
    store().SetString("empty", "");
    // A stored empty string counts as set, so the default below must not replace it.
    EXPECT_TRUE(store().Has("empty"));
    EXPECT_EQ(store().GetString("empty", "default"), "");

    store().Delete("Coin");
    EXPECT_FALSE(store().Has("Coin"));
    EXPECT_EQ(store().GetString("Coin", "gone"), "gone");
    EXPECT_NO_THROW(store().Delete("never-set"));
}

TEST_F(SettingsStoreTest, AKeyHoldsOneKindAtATime) {
    store().SetInt("first", 1);
    // Reading a key as the other kind gives the caller's default, with no conversion: 1 does not
    // come back as "1". The later SetString replaces the integer, so GetInt then falls back to -1.
    EXPECT_EQ(store().GetString("first", "text default"), "text default");
    store().SetString("first", "x");
    EXPECT_EQ(store().GetInt("first", -1), -1);
    EXPECT_EQ(store().GetString("first"), "x");
}

TEST_F(SettingsStoreTest, FollowsTheDataFolder) {
    store().SetString("k", "in a");
    engine::AppPaths::SetDataDir(_root / "b");
    // Nothing but the folder change tells the store to switch; the next call must already work on
    // the other file.
    EXPECT_FALSE(store().Has("k"));
    store().SetString("k", "in b");
    engine::AppPaths::SetDataDir(_root / "a");
    EXPECT_EQ(store().GetString("k"), "in a");
    EXPECT_TRUE(fs::exists(_root / "b" / SettingsStore::FILE_NAME));
}

TEST_F(SettingsStoreTest, WrittenValueSurvivesACrashRightAfterTheWrite) {
    store().SetString("Coin", "1");
    // The parent's connection moves elsewhere, so that the child opens its own.
    engine::AppPaths::SetDataDir(_root / "parent");
    // Uses the store in the new folder before the fork, so the child has to switch back to "a" by
    // itself.
    store().Has("Coin");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A process that writes and dies at once, closing nothing.
        engine::AppPaths::SetDataDir(_root / "a");
        SettingsStore::Instance().SetString("Coin", "987654321");
        SettingsStore::Instance().SetInt("LotteryNumber", 3);
        // _exit skips static destructors and exit handlers, so no orderly close can help the data
        // reach the disk. It also stops the child from running on into the rest of the tests.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // True only for a normal exit; a child killed by a signal fails here, before its data is
    // judged.
    ASSERT_TRUE(WIFEXITED(status));

    // A fresh connection, as the next start would open.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((_root / "a" / SettingsStore::FILE_NAME).c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT VALUE FROM SETTINGS WHERE KEY = 'Coin'", -1, &stmt, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // The text belongs to the statement, so it must be compared before the finalize.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "987654321");
    sqlite3_finalize(stmt);
    sqlite3_close(db);

    engine::AppPaths::SetDataDir(_root / "a");
    EXPECT_EQ(store().GetString("Coin"), "987654321");
    EXPECT_EQ(store().GetInt("LotteryNumber"), 3);
}

TEST_F(SettingsStoreTest, ValuesSurviveAReopen) {
    store().SetString("DistanceRecord", "412");
    store().SetInt("speed_mode_level", 31);
    engine::AppPaths::SetDataDir(_root / "elsewhere");
    // The lookup makes the store really work in the other folder, so the reads below cannot come
    // from a connection that stayed on "a".
    EXPECT_FALSE(store().Has("DistanceRecord"));
    engine::AppPaths::SetDataDir(_root / "a");
    EXPECT_EQ(store().GetString("DistanceRecord"), "412");
    EXPECT_EQ(store().GetInt("speed_mode_level"), 31);
}

TEST_F(SettingsStoreTest, UnwritableFolderFailsClearly) {
    fs::create_directories(_root / "blocked");
    // A directory where the file should be: opening must fail with a message, not crash.
    fs::create_directories(_root / "blocked" / SettingsStore::FILE_NAME);
    engine::AppPaths::SetDataDir(_root / "blocked");
    EXPECT_THROW(store().SetString("k", "v"), std::runtime_error);
    engine::AppPaths::SetDataDir(_root / "a");
    // A failed open must not stick: the same instance works again once the folder is usable.
    EXPECT_NO_THROW(store().SetString("k", "v"));
}

// Half an hour of income ticks and more: the write-ahead log is folded into the file as it goes
// and never passes a megabyte (it used to keep growing to 4 MB until the game quit), and a
// checkpoint empties it while every value stays readable.
TEST_F(SettingsStoreTest, TheWriteAheadLogStaysUnderAMegabyte) {
    const fs::path wal = _root / "a" / "settings.db-wal";
    uintmax_t largest = 0;
    // 3000 text writes and 300 integer writes, with the log measured at every 25th tick, 120 times
    // in all.
    for (int tick = 1; tick <= 3000; ++tick) {
        store().SetString("Coin", std::to_string(tick) + std::string(40, '7'));
        if (tick % 10 == 0) store().SetInt("LotteryNumber", tick);
        std::error_code ec;
        if (tick % 25 != 0) continue;
        const uintmax_t size = fs::file_size(wal, ec);
        if (!ec) largest = std::max(largest, size);
    }
    // Without this check a log that was never found would leave `largest` at 0 and pass the upper
    // bound.
    EXPECT_GT(largest, 0u);
    EXPECT_LE(largest, uintmax_t{1} << 20);
    store().Checkpoint();
    // This overload throws if the file is missing, so the log must still exist, cut to zero bytes.
    EXPECT_EQ(fs::file_size(wal), 0u);
    EXPECT_EQ(store().GetString("Coin"), "3000" + std::string(40, '7'));
    store().Close();
    // Reading after Close must open the database again; tick 3000 was the last to write this key.
    EXPECT_EQ(store().GetInt("LotteryNumber"), 3000);
}
