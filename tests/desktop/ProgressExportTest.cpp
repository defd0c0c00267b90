#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/ProgressExport.h"
#include "core/StartupGuard.h"
#include "data/DBMerge.h"
#include "data/DBUtils.h"
#include "data/backup/FileSwap.h"
#include "engine/core/AppPaths.h"
#include "engine/storage/SettingsStore.h"
#include "tests/data/DataTestFixture.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using Status = ProgressExport::Status;
using engine::SettingsStore;

namespace {

Bytes readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void putLe(Bytes& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The bitwise CRC-32 (IEEE), written independently of the game's table-driven one.
uint32_t crc32(const Bytes& data) {
    uint32_t c = 0xFFFFFFFFu;
    for (uint8_t byte : data) {
        c ^= byte;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// A container with a correct checksum around any entries, to reach the checks behind it.
Bytes container(const std::vector<std::pair<std::string, Bytes>>& entries, uint32_t version = 1) {
    Bytes out(ProgressExport::MAGIC, ProgressExport::MAGIC + 16);
    putLe(out, version, 4);
    putLe(out, entries.size(), 4);
    for (const auto& [name, data] : entries) {
        putLe(out, name.size(), 4);
        out.insert(out.end(), name.begin(), name.end());
        putLe(out, data.size(), 8);
        out.insert(out.end(), data.begin(), data.end());
    }
    putLe(out, crc32(out), 4);
    return out;
}

}  // namespace

// The player's files in a temporary folder with a migrated database and a few settings.
class ProgressExportTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        DBMerge().MergeDB();
        Sql("UPDATE PLAYER SET LEVEL = 17, DIAMOND = '4242' WHERE ID = 0");
        SettingsStore::Instance().SetString("Coin", "123456789012345678901234567890");
        SettingsStore::Instance().SetInt("LotteryNumber", 3);
        _export = _root / ("progress" + std::string(ProgressExport::FILE_EXTENSION));
    }
    void TearDown() override {
        SettingsStore::Instance().Close();
        DataTest::TearDown();
    }
    static int Level() {
        return Rows("SELECT LEVEL FROM PLAYER WHERE ID = 0").rows.at(0).Int("LEVEL");
    }
    static std::string Diamond() {
        return Rows("SELECT DIAMOND FROM PLAYER WHERE ID = 0").rows.at(0).Text("DIAMOND");
    }
    // Every file in the data folder, to prove that nothing was left behind or lost.
    std::vector<std::string> DataFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(engine::AppPaths::DataDir())) {
            const std::string name = e.path().filename().string();
            if (name.ends_with("-wal") || name.ends_with("-shm")) continue;  // SQLite's own
            names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path _export;
};

TEST_F(ProgressExportTest, RoundTripRestoresDatabaseAndSettings) {
    ASSERT_TRUE(ProgressExport::Export(_export)) << ProgressExport::Export(_export).message;
    EXPECT_FALSE(fs::exists(fs::path(_export.string() + ".part")));

    Sql("UPDATE PLAYER SET LEVEL = 2, DIAMOND = '1' WHERE ID = 0");
    SettingsStore::Instance().SetString("Coin", "5");
    SettingsStore::Instance().SetString("later", "x");

    const auto result = ProgressExport::Import(_export);
    ASSERT_TRUE(result) << result.message;
    EXPECT_EQ(Level(), 17);
    EXPECT_EQ(Diamond(), "4242");
    EXPECT_EQ(SettingsStore::Instance().GetString("Coin"), "123456789012345678901234567890");
    EXPECT_EQ(SettingsStore::Instance().GetInt("LotteryNumber"), 3);
    EXPECT_FALSE(SettingsStore::Instance().Has("later"));
    // No backups or staging folders stay behind once the new files are in place.
    EXPECT_EQ(DataFiles(), (std::vector<std::string>{"DB.db", "settings.db"}));

    // The store goes on writing into the imported file.
    SettingsStore::Instance().SetInt("LotteryNumber", 9);
    SettingsStore::Instance().Close();
    EXPECT_EQ(SettingsStore::Instance().GetInt("LotteryNumber"), 9);
}

TEST_F(ProgressExportTest, MovesProgressToAnotherPlayerFolder) {
    // The store's latest write is still in its write-ahead log; the export must carry it.
    SettingsStore::Instance().SetString("DistanceRecord", "812");
    ASSERT_TRUE(ProgressExport::Export(_export));

    engine::AppPaths::SetDataDir(_root / "other");
    DBUtils::ResetForTesting();
    EXPECT_NE(Level(), 17);  // a new player on the shipped database
    const auto result = ProgressExport::Import(_export);
    ASSERT_TRUE(result) << result.message;
    EXPECT_EQ(Level(), 17);
    EXPECT_EQ(SettingsStore::Instance().GetString("DistanceRecord"), "812");
}

TEST_F(ProgressExportTest, ExportReplacesAnOlderExportWhole) {
    writeAll(_export, Bytes(100000, 'x'));
    ASSERT_TRUE(ProgressExport::Export(_export));
    EXPECT_TRUE(ProgressExport::Check(_export));
    const auto bad = ProgressExport::Export(_root / "no-such-folder" / "p.skidlot-progress");
    EXPECT_EQ(bad.status, Status::FileError);
    EXPECT_FALSE(bad.message.empty());
}

// Every kind of file that is not a sound export is refused by Check and Import alike, and the
// player's files stay exactly as they were.
TEST_F(ProgressExportTest, RefusesAnythingButASoundExport) {
    ASSERT_TRUE(ProgressExport::Export(_export));
    const Bytes good = readAll(_export);
    const Bytes db = readAll(engine::AppPaths::DataDir() / "DB.db");
    // The two entries of the good export, cut out at their places (the database first).
    const size_t dbAt = 16 + 4 + 4 + 4 + 5 + 8;
    uint64_t dbSize = 0;
    for (int i = 0; i < 8; ++i) dbSize |= uint64_t{good[dbAt - 8 + i]} << (8 * i);
    const Bytes goodDb(good.begin() + static_cast<long>(dbAt),
                       good.begin() + static_cast<long>(dbAt + dbSize));
    const Bytes goodSettings(good.begin() + static_cast<long>(dbAt + dbSize + 4 + 11 + 8),
                             good.end() - 4);

    // A database whose second page is garbage: SQLite opens it, its integrity check fails.
    Bytes brokenDb = goodDb;
    const size_t pageSize = (size_t{brokenDb[16]} << 8) | brokenDb[17];
    ASSERT_GT(brokenDb.size(), 3 * pageSize);
    std::fill(brokenDb.begin() + static_cast<long>(pageSize),
              brokenDb.begin() + static_cast<long>(2 * pageSize), 0xA5);
    // A sound SQLite file that is not the game's database: a settings store of another folder.
    engine::AppPaths::SetDataDir(_root / "foreign");
    SettingsStore::Instance().SetString("a", "b");
    SettingsStore::Instance().Close();
    engine::AppPaths::SetDataDir(_root / "data");
    const Bytes foreign = readAll(_root / "foreign" / "settings.db");

    ASSERT_TRUE(ProgressExport::Check(_export));
    ASSERT_EQ(container({{"DB.db", goodDb}, {"settings.db", goodSettings}}), good)
        << "the test's writer no longer matches the format";

    struct Case {
        const char* what;
        Bytes bytes;
        Status status;
    };
    Bytes flipped = good;
    flipped[good.size() / 2] ^= 0x01;
    Bytes wrongVersion = good;
    wrongVersion[16] = 2;
    const std::vector<Case> cases = {
        {"a text file", Bytes{'h', 'e', 'l', 'l', 'o', '\n'}, Status::NotAnExport},
        {"an empty file", Bytes{}, Status::NotAnExport},
        {"a bare game database", db, Status::NotAnExport},
        {"another format version", wrongVersion, Status::WrongVersion},
        {"cut after the header", Bytes(good.begin(), good.begin() + 22), Status::Damaged},
        {"cut in half", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
         Status::Damaged},
        {"the last byte missing", Bytes(good.begin(), good.end() - 1), Status::Damaged},
        {"one bit flipped", flipped, Status::Damaged},
        {"a byte too many",
         [&] {
             Bytes b = good;
             b.push_back(0);
             return b;
         }(),
         Status::Damaged},
        {"no settings store", container({{"DB.db", goodDb}}), Status::Damaged},
        {"an extra entry",
         container({{"DB.db", goodDb}, {"settings.db", goodSettings}, {"x", {1}}}),
         Status::Damaged},
        {"a damaged database inside",
         container({{"DB.db", brokenDb}, {"settings.db", goodSettings}}), Status::Damaged},
        {"text as the database",
         container({{"DB.db", Bytes(4096, 'z')}, {"settings.db", goodSettings}}), Status::Damaged},
        {"a foreign database inside",
         container({{"DB.db", foreign}, {"settings.db", goodSettings}}), Status::Damaged},
        {"a foreign settings store", container({{"DB.db", goodDb}, {"settings.db", goodDb}}),
         Status::Damaged},
    };

    Sql("UPDATE PLAYER SET LEVEL = 5 WHERE ID = 0");
    SettingsStore::Instance().SetString("Coin", "77");
    const auto filesBefore = DataFiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = _root / "candidate";
        writeAll(file, c.bytes);
        const auto checked = ProgressExport::Check(file);
        EXPECT_EQ(checked.status, c.status) << checked.message;
        const auto imported = ProgressExport::Import(file);
        EXPECT_EQ(imported.status, c.status) << imported.message;
        EXPECT_FALSE(imported.message.empty());
        EXPECT_EQ(Level(), 5);
        EXPECT_EQ(SettingsStore::Instance().GetString("Coin"), "77");
        EXPECT_EQ(DataFiles(), filesBefore);
    }
    EXPECT_EQ(ProgressExport::Import(_root / "missing").status, Status::FileError);
    EXPECT_EQ(Level(), 5);
}

// What the start-up would refuse, import refuses too, with the player's files unchanged; and a
// failed update of the imported database is a refusal, never a success.
TEST_F(ProgressExportTest, ImportGivesTheProgressFileTheGateOfStartUp) {
    Sql("UPDATE PLAYER SET LEVEL = 5 WHERE ID = 0");
    SettingsStore::Instance().SetString("Coin", "77");
    SettingsStore::Instance().Close();
    const Bytes settings = readAll(engine::AppPaths::DataDir() / "settings.db");
    // The player's database with one change made outside the game.
    auto dbWith = [&](const std::string& sql) {
        const fs::path copy = _root / "variant.db";
        fs::copy_file(engine::AppPaths::DataDir() / "DB.db", copy,
                      fs::copy_options::overwrite_existing);
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(copy.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
        return readAll(copy);
    };
    const struct {
        const char* what;
        const char* sql;
        const char* fault;
    } cases[] = {
        {"no TASK table", "DROP TABLE TASK", "TASK is missing"},
        {"a level that is text", "UPDATE PLAYER SET LEVEL = 'x' WHERE ID = 0", "PLAYER.LEVEL"},
        {"a flipped byte in an income", "UPDATE GARAGE SET INCOME = '8224O000000' WHERE ID = 31",
         "GARAGE.INCOME"},
        {"a version that clashes with its rows", "UPDATE PLAYER SET DB_VERSION = 3 WHERE ID = 0",
         "update"},
        {"a trigger that empties the lot",
         "CREATE TRIGGER wipe AFTER UPDATE ON PLAYER BEGIN DELETE FROM PARKING; END", "trigger"},
        {"a view", "CREATE VIEW everything AS SELECT * FROM PLAYER", "view"},
    };
    const Bytes db = readAll(engine::AppPaths::DataDir() / "DB.db");
    const auto filesBefore = DataFiles();
    const int parked = Rows("SELECT count(*) AS N FROM PARKING").rows.at(0).Int("N");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = _root / "candidate";
        writeAll(file, container({{"DB.db", dbWith(c.sql)}, {"settings.db", settings}}));
        const auto checked = ProgressExport::Check(file);
        EXPECT_EQ(checked.status, Status::Damaged) << checked.message;
        const auto imported = ProgressExport::Import(file);
        EXPECT_EQ(imported.status, Status::Damaged) << imported.message;
        EXPECT_NE(imported.message.find(c.fault), std::string::npos) << imported.message;
        EXPECT_EQ(readAll(engine::AppPaths::DataDir() / "DB.db"), db);
        EXPECT_EQ(Level(), 5);
        EXPECT_EQ(SettingsStore::Instance().GetString("Coin"), "77");
        SettingsStore::Instance().Close();
        EXPECT_EQ(DataFiles(), filesBefore);
        EXPECT_EQ(Rows("SELECT count(*) AS N FROM PARKING").rows.at(0).Int("N"), parked);
    }

    // An export of an older version is brought up to date before it replaces the files.
    writeAll(_root / "old",
             container({{"DB.db", dbWith("DELETE FROM GARAGE WHERE ID >= 30;"
                                         "UPDATE PLAYER SET DB_VERSION = 3, LEVEL = 12, "
                                         "COIN = '4242' WHERE ID = 0")},
                        {"settings.db", settings}}));
    const auto imported = ProgressExport::Import(_root / "old");
    ASSERT_TRUE(imported) << imported.message;
    EXPECT_EQ(Level(), 12);
    EXPECT_EQ(Rows("SELECT DB_VERSION FROM PLAYER WHERE ID = 0").rows.at(0).Int("DB_VERSION"), 6);
    EXPECT_EQ(Rows("SELECT count(*) AS N FROM GARAGE").rows.at(0).Int("N"), 39);
    EXPECT_EQ(SettingsStore::Instance().GetString("Coin"), "4242");
}

// The import's swap killed at each of its writes, renames and removals in turn (in a child
// process, which the kill ends as a crash would): the next start must find one whole progress,
// the old or the imported, never the imported level beside the old coins, and nothing left
// behind once it has proved the files.
TEST_F(ProgressExportTest, AKillAnywhereInTheImportSwapLeavesOneWholeProgress) {
    ASSERT_TRUE(ProgressExport::Export(_export));
    const std::string importedCoin = "123456789012345678901234567890";
    int completedAt = 0;
    for (int killAt = 1; killAt <= 40 && !completedAt; ++killAt) {
        SCOPED_TRACE("killed before step " + std::to_string(killAt));
        Sql("UPDATE PLAYER SET LEVEL = 5, DIAMOND = '11' WHERE ID = 0");
        SettingsStore::Instance().SetString("Coin", "77");
        SettingsStore::Instance().Close();
        DBUtils::ResetForTesting();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FileSwap::StepHook() = [killAt](int step) {
                if (step == killAt) raise(SIGKILL);
            };
            _exit(ProgressExport::Import(_export) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (!killed) {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            completedAt = killAt;
        }

        // The next start.
        const StartupReport report = StartupGuard::Run();
        ASSERT_TRUE(report.CanPlay()) << report.message;
        DBUtils::ResetForTesting();
        const std::string coin = SettingsStore::Instance().GetString("Coin");
        const bool imported = Level() == 17;
        EXPECT_EQ(Diamond(), imported ? "4242" : "11");
        EXPECT_EQ(coin, imported ? importedCoin : "77") << "level " << Level();
        if (!killed) {
            EXPECT_TRUE(imported);
        }
        SettingsStore::Instance().Close();
        std::vector<std::string> files = DataFiles();
        std::erase(files, "backups");
        EXPECT_EQ(files, (std::vector<std::string>{"DB.db", "settings.db"}));
    }
    // The swap has more steps than the two renames, and the loop saw it end.
    EXPECT_GT(completedAt, 4);
}
