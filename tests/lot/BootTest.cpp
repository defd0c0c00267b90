/*
 * Follows the start-up from the splash to the menu, and to the "DatabaseError" scene when the
 * database cannot be used. The tests prepare the folders or the clock first, then load a scene and
 * step frames, since a scene change shows only after some ticks. The results are read from the
 * screen's texts, from VKUtils' flags and from DBPlayer. The failure cases also check what the
 * player is told and that the player's file is kept.
 */
#include <fstream>

#include "core/I18N.h"
#include "core/LoadingScene.h"
#include "core/VKUtils.h"
#include "data/DBPlayer.h"
#include "engine/core/AppPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WallClock.h"
#include "lot/MainMenu.h"
#include "scenes/GameScenes.h"
#include "scenes/ui/UiBuild.h"
#include "tests/lot/LotSceneFixture.h"

using BootTest = LotSceneTest;

TEST_F(BootTest, SplashWaitsThreeSecondsThenOpensTheMenu) {
    ASSERT_TRUE(engine::SceneManager::LoadScene(StartupSceneName()));
    // 2.9 s falls short of the three seconds and the further 0.2 s passes them, so both an early
    // and a late change fail.
    Seconds(2.9f);
    EXPECT_EQ(ActiveSceneName(), "Splash");
    Seconds(0.2f);
    EXPECT_EQ(ActiveSceneName(), "MainMenu");
    EXPECT_TRUE(VKUtils::GetInstance().IsInit);
}

TEST_F(BootTest, TapOnTheSplashSkipsTheWait) {
    ASSERT_TRUE(engine::SceneManager::LoadScene(StartupSceneName()));
    // The splash gets two ticks to start before it is tapped. With the tap and the two ticks after
    // it only six pass, 0.05 s, so the wait itself cannot have opened the menu.
    Ticks(2);
    Tap("SplashCanvas/BG");
    Ticks(2);
    EXPECT_EQ(ActiveSceneName(), "MainMenu");
}

TEST_F(BootTest, FreshInstallReachesTheMenuWithTheBuyHint) {
    OpenMenu();
    EXPECT_EQ(TextOf("coin"), "5K");  // the migration moved the shipped coins to the settings store
    EXPECT_TRUE(Active("teachingZheZhao"));
    EXPECT_TRUE(Active("jiaoXue1"));
    EXPECT_FALSE(Active("jiaoXue2"));
    EXPECT_FALSE(Active("parkingDelete"));
    EXPECT_FALSE(Active("OfflineIncomeCanvas"));
    EXPECT_EQ(TextOf("txtPrice"), "2.3K");
    EXPECT_EQ(TextOf("earnings"), "0/s");
    EXPECT_EQ(DBPlayer::GetInstance().GetDBVersion(), 6);
    // SetUp cleared this flag, so it was set on the way into the menu.
    EXPECT_TRUE(VKUtils::GetInstance().IsStartMainMenu);
}

TEST_F(BootTest, LeavingTheMenuStoresTheLeaveTime) {
    OpenMenu();
    // Moves the clock away from the moment the menu opened; a leave time stored back then would be
    // 100 s off and miss the tolerance.
    engine::WallClock::Advance(100);
    const int64_t now = VKUtils::GetUnixTimeSeconds();
    engine::SceneManager::LoadScene("Loading");
    Ticks(1);
    // One second of tolerance, as the clock may pass into the next second between the reading
    // above and the store.
    EXPECT_NEAR(static_cast<double>(DBPlayer::GetInstance().GetOutGameTime()),
                static_cast<double>(now), 1.0);
}

TEST(LoadingSceneTest, ProgressStartsHalfWayAndShowsFullFromNinetyFivePerCent) {
    struct Case {
        // Up to full, the bar shows 0.5 + progress / 2: 0.9 gives 0.95. Progress above 1 is held
        // at full, where 3.0 would otherwise give 2.0.
        float progress, shown;
    } cases[] = {{0.0f, 0.5f}, {0.5f, 0.75f}, {0.9f, 0.95f}, {1.0f, 1.0f}, {3.0f, 1.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(LoadingScene::ShownFraction(c.progress), c.shown) << c.progress;
    // The argument takes the values of VKUtils::sceneType, and the race scene's number is one
    // higher.
    EXPECT_EQ(LoadingScene::RaceSceneFor("0"), 1);
    EXPECT_EQ(LoadingScene::RaceSceneFor("1"), 2);
    EXPECT_EQ(LoadingScene::RaceSceneFor("2"), 3);
}

class DatabaseFailureTest : public LotSceneTest {};

TEST_F(DatabaseFailureTest, MissingShippedCopyShowsWhereTheFileShouldBe) {
    const auto empty = _root / "no-assets";
    std::filesystem::create_directories(empty);
    // Has to come after SetUp, which sets the real assets folder, and before the menu opens the
    // database. The next SetUp sets the folder again, so nothing is put back here.
    engine::AppPaths::SetAssetsDir(empty);
    OpenMenu();
    Seconds(0.5f);
    EXPECT_EQ(ActiveSceneName(), "DatabaseError");
    EXPECT_NE(TextOf("DatabaseErrorCanvas/Panel/File").find((empty / "DB.db").string()),
              std::string::npos);
    // A failed start must not count as a finished one.
    EXPECT_FALSE(VKUtils::GetInstance().IsInit);
}

TEST_F(DatabaseFailureTest, CorruptPrivateCopyIsReportedAndLeftUntouched) {
    const auto file = _root / "data" / "DB.db";
    const std::string garbage = "this is not a database, but it is the player's file";
    {
        // The inner scope closes the stream, so all the bytes are in the file before the menu
        // tries to open it.
        std::ofstream out(file, std::ios::binary);
        out << garbage;
    }
    OpenMenu();
    Seconds(0.5f);
    EXPECT_EQ(ActiveSceneName(), "DatabaseError");
    EXPECT_NE(TextOf("DatabaseErrorCanvas/Panel/File").find(file.string()), std::string::npos);
    EXPECT_FALSE(TextOf("DatabaseErrorCanvas/Panel/Problem").empty());
    // Read back in binary, so that the comparison is byte for byte.
    std::ifstream in(file, std::ios::binary);
    std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, garbage);
}

// The start-up's screen tells the player, in the player's language, which of three things
// happened: a file put right from a backup (play on), a full or failing disk (nothing changed:
// free some space and start again; never "move the file away"), or a game database that cannot
// be used.
TEST_F(DatabaseFailureTest, TheStartUpScreenSaysWhetherFilesWereRestoredOrTheDiskFailed) {
    const struct {
        const char* what;
        bool canContinue;
        bool disk;
        const char* title;
        const char* hint;
    } cases[] = {
        {"restored", true, false, "DB_RESTORED_TITLE", "DB_RESTORED_HINT"},
        {"disk", false, true, "DB_DISK_TITLE", "DB_DISK_HINT"},
        {"unusable", false, false, "DB_ERROR_TITLE", "DB_ERROR_HINT"},
    };
    I18N::ChooseLanguage("Russian");  // a player who reads no English
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = (_root / "data" / "DB.db").string();
        // Reported before the scene is loaded, because the scene builds its texts from the report.
        MainMenu::ReportStartupProblem("the details", file, c.canContinue, c.disk);
        ASSERT_TRUE(engine::SceneManager::LoadScene("DatabaseError"));
        Ticks(1);
        // Without this check a key that has no text could still pass below, if both sides fell
        // back to the same string.
        ASSERT_TRUE(I18N::GetInst().GetValue(c.title)) << c.title;
        ASSERT_TRUE(I18N::GetInst().GetValue(c.hint)) << c.hint;
        EXPECT_EQ(TextOf("DatabaseErrorCanvas/Panel/Title"), ui::Tr(c.title));
        EXPECT_EQ(TextOf("DatabaseErrorCanvas/Panel/Hint"), ui::Tr(c.hint));
        EXPECT_EQ(TextOf("DatabaseErrorCanvas/Panel/Problem"), "the details");
        EXPECT_EQ(TextOf("DatabaseErrorCanvas/Panel/File"), file);
        EXPECT_EQ(Active("DatabaseErrorCanvas/Panel/BtnContinue"), c.canContinue);
    }
    I18N::ChooseLanguage("");
}
