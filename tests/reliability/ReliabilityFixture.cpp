/*
 * Gives each reliability test its own temporary data folder and imitates restarts of the game
 * within one process. SetUp creates the folder and points the paths at it, Start drops the open
 * state and runs the start-up guard, and TearDown deletes the folder. The other helpers write and
 * check a known progress, or read and alter the files directly, which tests do after EndProcess so
 * that nothing holds them open.
 */
#include "tests/reliability/ReliabilityFixture.h"

#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "core/StartupGuard.h"
#include "data/DBPlayer.h"
#include "data/DBUtils.h"
#include "engine/core/AppPaths.h"
#include "engine/storage/SettingsStore.h"

void ReliabilityTest::SetUp() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "skidlot-reliability-XXXXXX").string();
    // mkdtemp replaces the X characters in the string itself, so the folder's real name is known
    // only afterwards and _root is taken from it then.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _root = pattern;
    engine::AppPaths::SetAssetsDir(SKIDLOT_TEST_ASSETS_DIR);
    engine::AppPaths::SetDataDir(DataDir());
    DBUtils::ResetForTesting();
}

void ReliabilityTest::TearDown() {
    EndProcess();
    DBUtils::ResetForTesting();
    std::error_code ec;
    // The error_code form does not throw, so a folder that cannot be deleted does not fail the
    // test.
    std::filesystem::remove_all(_root, ec);
}

void ReliabilityTest::EndProcess() {
    // The store reopens when the data folder changes: point it elsewhere once and come back.
    engine::AppPaths::SetDataDir(_root / "elsewhere");
    // The answer is unimportant: the call makes the store notice the changed folder and let go of
    // the old one.
    engine::SettingsStore::Instance().Has("-");
    engine::AppPaths::SetDataDir(DataDir());
    DBUtils::ResetForTesting();
}

StartupReport ReliabilityTest::Start() {
    EndProcess();
    return StartupGuard::Run();
}

// All values derive from the level: 7 passes "70" as diamonds and stores 8 for speed_mode_level.
// ExpectProgress must use the same + 1.
void ReliabilityTest::MakeProgress(int level, const std::string& coin) {
    DBPlayer::GetInstance().UpdateLevel(level);
    DBPlayer::GetInstance().AddPlayerDiamondNum(std::to_string(level * 10));
    engine::SettingsStore::Instance().SetString(DBPlayer::KEY_COIN, coin);
    engine::SettingsStore::Instance().SetInt("speed_mode_level", level + 1);
}

void ReliabilityTest::ExpectProgress(int level, const std::string& coin) {
    EXPECT_EQ(DBPlayer::GetInstance().GetLevel(), level);
    EXPECT_EQ(engine::SettingsStore::Instance().GetString(DBPlayer::KEY_COIN), coin);
    EXPECT_EQ(engine::SettingsStore::Instance().GetInt("speed_mode_level"), level + 1);
}

std::filesystem::path ReliabilityTest::Generation(const std::string& file, int n) const {
    return DataDir() / "backups" / (file + "." + std::to_string(n));
}

std::string ReliabilityTest::ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened reads as an empty string, with no failure recorded.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void ReliabilityTest::WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void ReliabilityTest::RawSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The text is copied before SQLite's buffer is freed, and the database is closed before the
    // assertion, which may return early.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << sql << ": " << message;
}

// Returns an empty path when nothing was set aside. SQLite's companion files share the prefix and
// are skipped, so they don't count as a second copy.
std::filesystem::path ReliabilityTest::SetAsideOf(const std::filesystem::path& file) {
    std::filesystem::path found;
    const std::string prefix = file.filename().string() + ".unreadable-";
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos && name.find("-journal") == std::string::npos) {
            EXPECT_TRUE(found.empty()) << "more than one file set aside: " << name;
            found = entry.path();
        }
    }
    return found;
}
