#include <fstream>
#include <vector>

#include "core/I18N.h"
#include "core/LoadingScene.h"
#include "core/VKUtils.h"
#include "data/DBPlayer.h"
#include "engine/core/AppPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WallClock.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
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

namespace {
struct Area {
    glm::vec2 min, max;
    bool Overlaps(const Area& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    bool Holds(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};
// The rectangle of an object in the menu body's units (canvas units around its centre).
Area areaOf(engine::GameObject* o) {
    glm::vec3 c[4];
    engine::RectTransform::Of(o)->GetWorldCorners(c);
    Area a{glm::vec2(c[0]), glm::vec2(c[0])};
    for (const glm::vec3& p : c) {
        a.min = glm::min(a.min, glm::vec2(p));
        a.max = glm::max(a.max, glm::vec2(p));
    }
    return a;
}
}  // namespace

// The tutorial's dimming leaves only the lot and the quick-buy button bright (no strip across
// the screen between them); its hints never cover the level captions or the race buttons, and
// the buy hand never covers the price it asks the player to pay.
TEST_F(BootTest, TheTutorialDimsAllButTheLotAndKeepsCaptionsAndPriceInSight) {
    OpenMenu();
    ASSERT_TRUE(Active("jiaoXue1"));
    engine::GameObject* mask = Obj("teachingZheZhao");
    std::vector<Area> shades;
    float wallet = 0;
    for (engine::GameObject* piece : mask->children()) {
        shades.push_back(areaOf(piece));
        if (piece->name() == "Top") wallet = shades.back().min.y;
    }
    const Area canvas = areaOf(Obj("MainRootCanvas"));
    const Area buy = areaOf(Obj("ParkingFastBuy"));
    // The lot: between the page buttons, from under the wallet's shade down to the quick-buy row.
    const Area columnLeft = areaOf(Obj("MainRootCanvas/MainMenu/garage"));
    const Area columnRight = areaOf(Obj("MainRootCanvas/MainMenu/btnCheckIn"));
    const Area lot{{columnLeft.max.x, buy.max.y}, {columnRight.min.x, wallet}};
    int bright = 0;
    for (float y = canvas.min.y + 5; y < canvas.max.y; y += 10)
        for (float x = canvas.min.x + 5; x < canvas.max.x; x += 10) {
            const glm::vec2 p{x, y};
            bool covered = buy.Holds(p) || lot.Holds(p);
            for (const Area& shade : shades) covered = covered || shade.Holds(p);
            if (!covered && ++bright <= 3) ADD_FAILURE() << "bright at " << x << "," << y;
        }
    EXPECT_EQ(bright, 0);

    const char* kept[] = {"currentLevel", "speedModeLevel", "btnStart", "btnArena", "btnEndless"};
    for (const char* hint : {"jiaoXue1", "jiaoXue2"}) {
        engine::GameObject* bubble =
            Obj("MainRootCanvas/MainMenu/" + std::string(hint) + "/Bubble");
        ASSERT_NE(bubble, nullptr) << hint;
        for (const char* name : kept)
            EXPECT_FALSE(areaOf(bubble).Overlaps(areaOf(Obj(name)))) << hint << " over " << name;
    }
    for (int i = 0; i < 15; ++i) {
        Seconds(0.1f);  // through the 1.4 s tap of the hand
        EXPECT_FALSE(areaOf(Obj("jiaoXue1/Hand")).Overlaps(areaOf(Obj("txtPrice"))))
            << "the hand covers the price at " << i * 0.1f << " s";
    }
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
// happened: a file put right from a backup (play on, under a calm check mark), a full or failing
// disk (nothing changed: free some space and start again; never "move the file away"), or a game
// database that no backup could replace (a new game on the player's word). The checks' own
// English words stay in the log, and the file is named once.
TEST_F(DatabaseFailureTest, TheStartUpScreenSaysWhetherFilesWereRestoredOrTheDiskFailed) {
    const struct {
        const char* what;
        bool canContinue;
        bool disk;
        const char* title;
        const char* body;
        const char* hint;  // "" for none
        const char* icon;
        const char* button;
    } cases[] = {
        {"restored", true, false, "DB_RESTORED_TITLE", "DB_RESTORED_HINT", "", "UI/icon_check",
         "BtnContinue"},
        {"disk", false, true, "DB_DISK_TITLE", "DB_DISK_BODY", "DB_DISK_HINT", "UI/btn_close", ""},
        {"unusable", false, false, "DB_ERROR_TITLE", "DB_ERROR_BODY", "DB_ERROR_HINT",
         "UI/btn_close", "BtnNewGame"},
    };
    const std::string details = "the details: " + (_root / "data" / "DB.db.unreadable-7").string();
    for (const char* language : {"Russian", "Japanese", "English"}) {
        I18N::ChooseLanguage(language);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(language) + " " + c.what);
            const std::string file = (_root / "data" / "DB.db").string();
            MainMenu::ReportStartupProblem(details, file, c.canContinue, c.disk);
            ASSERT_TRUE(engine::SceneManager::LoadScene("DatabaseError"));
            Ticks(1);
            for (const char* key : {c.title, c.body, c.hint}) {
                if (!*key) continue;
                ASSERT_TRUE(I18N::GetInst().GetValue(key)) << key;
            }
            EXPECT_EQ(TextOf("DatabaseErrorCanvas/Panel/Title"), ui::Tr(c.title));
            EXPECT_EQ(TextOf("DatabaseErrorCanvas/Panel/Problem").rfind(ui::Tr(c.body), 0), 0u)
                << TextOf("DatabaseErrorCanvas/Panel/Problem");
            if (*c.hint) {
                EXPECT_EQ(TextOf("DatabaseErrorCanvas/Panel/Hint"), ui::Tr(c.hint));
            }
            // The file once, and no raw name of a file kept aside.
            EXPECT_EQ(TextOf("DatabaseErrorCanvas/Panel/File"), file);
            for (const char* other : {"Problem", "Hint", "Title"})
                EXPECT_EQ(TextOf(std::string("DatabaseErrorCanvas/Panel/") + other).find("DB.db"),
                          std::string::npos)
                    << other;
            auto* icon = Obj("DatabaseErrorCanvas/Panel/Icon")->GetComponent<engine::Image>();
            EXPECT_EQ(icon->sprite()->path, c.icon);
            for (const char* button : {"BtnContinue", "BtnNewGame"})
                EXPECT_EQ(Active(std::string("DatabaseErrorCanvas/Panel/") + button),
                          button == std::string(c.button))
                    << button;
        }
    }
    I18N::ChooseLanguage("");
}

// A restore says from when the copy was, in the player's words, and that the unreadable file
// was kept aside, without its raw name.
TEST_F(DatabaseFailureTest, ARestoreSaysFromWhenAndThatTheDamagedFileIsKept) {
    I18N::ChooseLanguage("Korean");
    StartupReport report;
    report.status = StartupReport::Status::Recovered;
    StartupReport::Finding finding;
    finding.file = _root / "data" / "DB.db";
    finding.setAside = _root / "data" / "DB.db.unreadable-1799032983";
    finding.restoredGeneration = 1;
    finding.restoredOn = "2026/5/3 14:02";
    report.findings.push_back(finding);
    report.message = "The game database could not be used: " + finding.setAside.string();
    MainMenu::ReportStartupProblem(report);
    ASSERT_TRUE(engine::SceneManager::LoadScene("DatabaseError"));
    Ticks(1);
    const std::string body = TextOf("DatabaseErrorCanvas/Panel/Problem");
    EXPECT_NE(body.find(I18N::Format(ui::Tr("DB_RESTORED_FROM"), {"2026/5/3 14:02"})),
              std::string::npos)
        << body;
    EXPECT_NE(body.find(ui::Tr("DB_KEPT_ASIDE")), std::string::npos) << body;
    EXPECT_EQ(body.find("unreadable"), std::string::npos) << body;
    EXPECT_EQ(TextOf("DatabaseErrorCanvas/Panel/File"), finding.file.string());
    I18N::ChooseLanguage("");
}

// With no backup to put back, the player can start a new game: a confirmation first (Back keeps
// everything as it is), then the damaged file is kept aside byte for byte and the game starts
// from a new database.
TEST_F(DatabaseFailureTest, ANewGameKeepsTheDamagedFileAside) {
    const auto file = _root / "data" / "DB.db";
    const std::string garbage = "this is not a database, but it is the player's file";
    {
        std::ofstream out(file, std::ios::binary);
        out << garbage;
    }
    auto contents = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    OpenMenu();
    Seconds(0.5f);
    ASSERT_EQ(ActiveSceneName(), "DatabaseError");
    ASSERT_TRUE(Active("DatabaseErrorCanvas/Panel/BtnNewGame"));
    EXPECT_FALSE(Active("DatabaseErrorCanvas/ConfirmNewGame"));
    Tap("DatabaseErrorCanvas/Panel/BtnNewGame");
    ASSERT_TRUE(Active("DatabaseErrorCanvas/ConfirmNewGame"));
    EXPECT_EQ(TextOf("DatabaseErrorCanvas/ConfirmNewGame/Panel/Text"), ui::Tr("DB_NEW_GAME_TEXT"));
    Tap("DatabaseErrorCanvas/ConfirmNewGame/Panel/BtnBack");
    EXPECT_FALSE(Active("DatabaseErrorCanvas/ConfirmNewGame"));
    EXPECT_EQ(contents(file), garbage);

    Tap("DatabaseErrorCanvas/Panel/BtnNewGame");
    Tap("DatabaseErrorCanvas/ConfirmNewGame/Panel/BtnConfirm");
    Seconds(3.5f);
    EXPECT_EQ(ActiveSceneName(), "MainMenu");
    EXPECT_TRUE(VKUtils::GetInstance().IsInit);
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(_root / "data"))
        if (entry.path().filename().string().rfind("DB.db.unreadable-", 0) == 0)
            aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(contents(aside.front()), garbage);
    EXPECT_NE(contents(file), garbage);
}
