#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameLoop.h"
#include "engine/core/AppPaths.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/SettingsStore.h"

namespace fs = std::filesystem;

// A scene switch is where the settings store's log is synced into its file: after it, the log
// is empty, whatever the scene before wrote.
TEST(GameLoopStorage, ASceneSwitchEmptiesTheSettingsLog) {
    std::string pattern = (fs::temp_directory_path() / "skidlot-loop-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    engine::AppPaths::SetDataDir(root);
    engine::SceneManager::Register("First", 0, [](engine::Scene&) {});
    engine::SceneManager::Register("Second", 1, [](engine::Scene&) {});
    GameLoop loop(nullptr);
    ASSERT_TRUE(engine::SceneManager::LoadScene("First"));
    loop.StepTicks(1);
    auto& store = engine::SettingsStore::Instance();
    for (int i = 0; i < 20; ++i) store.SetInt("ticks", i);
    const fs::path wal = root / engine::SettingsStore::FILE_NAME;
    const fs::path log = fs::path(wal.string() + "-wal");
    loop.StepTicks(3);
    EXPECT_GT(fs::file_size(log), 0u);  // a tick on the same scene leaves the log alone
    ASSERT_TRUE(engine::SceneManager::LoadScene("Second"));
    loop.StepTicks(1);
    EXPECT_EQ(fs::file_size(log), 0u);
    EXPECT_EQ(store.GetInt("ticks"), 19);
    engine::SceneManager::UnloadAll();
    engine::SceneManager::ClearRegistry();
    store.Close();
    fs::remove_all(root);
}
