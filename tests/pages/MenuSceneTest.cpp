#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/I18N.h"
#include "core/PlatformSide.h"
#include "core/VKUtils.h"
#include "data/DBUtils.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/ImageIO.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/storage/SettingsStore.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/world/WorldRenderSystem.h"
#include "lot/CarModelView.h"
#include "lot/Garage.h"
#include "lot/GoldStoreScript.h"
#include "lot/InAppPurchase.h"
#include "lot/Leaderboard.h"
#include "lot/PopRandomGift.h"
#include "lot/PopScript.h"
#include "lot/RandomGift.h"
#include "lot/Rating.h"
#include "lot/UnlockNewCar.h"
#include "lot/UpdateMainMenu.h"
#include "platform/PlatformChoice.h"
#include "scenes/GameScenes.h"
#include "tests/pages/PagesTest.h"
#include "tests/support/DrawnLayout.h"

namespace {

// The screen, the window, the viewport and the layout check share this size, so the rectangle of a
// drawn text can be used directly as pixel coordinates in a shot.
constexpr int kWidth = 540, kHeight = 960;

// The real main menu scene, as the game builds it, drawn by the OpenGL renderer when a headless
// context can be had. Pictures of the pages go to the build tree's "pages-shots" folder; only
// the first test of the suite draws (later scene loads in the same process come out black).
class MenuSceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        window_ = engine::Window::CreateHeadless(kWidth, kHeight).release();
        if (window_)
            engine::Renderer::Install(
                engine::CreateGLRenderer(window_->IsGLES(), engine::FrameTarget::Offscreen));
    }
    static void TearDownTestSuite() {
        engine::Renderer::Install(nullptr);
        delete window_;
        window_ = nullptr;
    }
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "skidlot-menu-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        engine::AppPaths::SetAssetsDir(SKIDLOT_TEST_ASSETS_DIR);
        engine::AppPaths::SetDataDir(_root / "data");
        DBUtils::ResetForTesting();
        engine::SceneManager::ClearRegistry();
        engine::Engine::RemoveAllSystems();
        engine::Engine::AddSystem(std::make_shared<engine::AnimationSystem>());
        engine::Engine::AddSystem(std::make_shared<engine::WorldRenderSystem>());
        engine::InstallUISystems();
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Screen::SetSize(kWidth, kHeight);
        VKUtils::GetInstance().IsStartMainMenu = false;
        RegisterGameScenes();
        InstallPlatformSide(ShowMenuNotice);
        side = std::make_shared<TestPlatformSide>();
        PlatformSide::Install(side);
        ASSERT_TRUE(engine::SceneManager::LoadScene("MainMenu"));
        engine::Engine::Step(3);
        root = engine::GameObject::FindObject("MainRootCanvas");
        ASSERT_NE(root, nullptr);
    }
    void TearDown() override {
        engine::SceneManager::UnloadAll();
        engine::SceneManager::ClearRegistry();
        engine::Engine::RemoveAllSystems();
        PlatformSide::Install(nullptr);
        DBUtils::ResetForTesting();
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }

    engine::GameObject* Page(const std::string& name) { return root->Find(name); }
    static void Press(engine::GameObject* page, const std::string& path) {
        engine::GameObject* o = page->Find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_NE(o->GetComponent<engine::Button>(), nullptr) << path;
        o->GetComponent<engine::Button>()->Press();
    }
    // Draws a frame and keeps it as `name`.png; the picture, or an empty one without OpenGL.
    engine::Bitmap Shot(const std::string& name) {
        engine::Engine::Step(2);
        engine::Bitmap shot;
        if (!window_) return shot;
        engine::FrameDrawData frame;
        frame.viewportWidth = kWidth;
        frame.viewportHeight = kHeight;
        engine::Engine::Draw(frame);
        engine::Renderer::Get().Render(frame);
        const std::filesystem::path dir =
            std::filesystem::path(SKIDLOT_TEST_ASSETS_DIR).parent_path() / "pages-shots";
        std::filesystem::create_directories(dir);
        const std::string file = (dir / (name + ".png")).string();
        if (!engine::SaveScreenshot(file)) return shot;
        return engine::LoadImageFile(file);
    }
    // Opens every page of the menu alone over it, in each of the seven languages (the menu
    // built again in each), and some pages' second states, and hands each to `check`.
    using PageCheck = std::function<void(const std::string& language, const std::string& what,
                                         engine::GameObject* page)>;
    void WalkPagesInEachLanguage(const PageCheck& check) {
        // Each page opened alone over the menu; some show a second state.
        const std::vector<std::string> pages = {"unlockNewCarCanvas",  "GarageRootCanvas",
                                                "GoldStoreCanvas",     "InAppPurchaseRootCanvasGN",
                                                "PopRandomGift",       "PopLeaderboard",
                                                "RatingRoot",          "SelectBG",
                                                "SettingsPage",        "Task",
                                                "TurntableRootCanvas", "OfflineIncomeCanvas",
                                                "GetDiamondPanel",     "GetGoldPanel"};
        for (std::string_view language : I18N::LANGUAGES) {
            I18N::ChooseLanguage(language);
            engine::SceneManager::UnloadAll();
            ASSERT_TRUE(engine::SceneManager::LoadScene("MainMenu"));
            engine::Engine::Step(3);
            root = engine::GameObject::FindObject("MainRootCanvas");
            ASSERT_NE(root, nullptr);
            const std::string lang(language);
            check(lang, "menu", root->Find("MainMenu"));
            for (const std::string& name : pages) {
                engine::GameObject* page = Page(name);
                ASSERT_NE(page, nullptr) << name;
                page->SetActive(true);
                check(lang, name, page);
                if (name == "GoldStoreCanvas") {
                    page->GetComponent<GoldStoreScript>()->TapPropsViewShow();
                    check(lang, "the store's cards", page);
                } else if (name == "RatingRoot") {
                    Press(page, "Confirm/BtnConfirmRight");
                    check(lang, "the rating question", page);
                }
                page->SetActive(false);
            }
            // The reward popup of each prize, and the toast of a locked mode.
            auto* pop = Page("PopRootCanvas")->GetComponent<PopScript>();
            for (int type = 0; type < 4; ++type) {
                pop->ShowPop("35700", type);
                check(lang, "reward popup " + std::to_string(type), Page("PopRootCanvas"));
                Press(Page("PopRootCanvas"), "Panel/popDiamondRoot/btnGet");
            }
            Press(root, "MainMenu/btnArena/imgArenaCover");
            check(lang, "locked Arena", root);
        }
    }

    // How many pixels of two pictures differ clearly.
    static int Changed(const engine::Bitmap& a, const engine::Bitmap& b) {
        if (a.rgba.size() != b.rgba.size()) return -1;
        int n = 0;
        for (size_t i = 0; i + 3 < a.rgba.size(); i += 4)
            if (std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
                    std::abs(a.rgba[i + 2] - b.rgba[i + 2]) >
                60)
                ++n;
        return n;
    }

    std::filesystem::path _root;
    std::shared_ptr<TestPlatformSide> side;
    // Belongs to the loaded scene, so the pointer is stale once the scenes are unloaded and must
    // be looked up again after a reload.
    engine::GameObject* root = nullptr;
    static engine::Window* window_;
};
engine::Window* MenuSceneTest::window_ = nullptr;

TEST_F(MenuSceneTest, TheRatingPopupLeadsToTheStorePage) {
    const engine::Bitmap menu = Shot("menu");
    engine::GameObject* rating = Page("RatingRoot");
    rating->SetActive(true);
    const engine::Bitmap question = Shot("rating_question");
    if (window_) {
        // A quarter of the screen is 540 * 960 / 4 = 129600 pixels, so opening the popup has to
        // change much more than a small panel.
        EXPECT_GT(Changed(menu, question), kWidth * kHeight / 4);
    }
    Press(rating, "Confirm/BtnConfirmRight");
    const engine::Bitmap ask = Shot("rating_ask");
    if (window_) {
        // Going from the first question to the second changes far less of the picture, hence the
        // low limit of 1000 pixels.
        EXPECT_GT(Changed(question, ask), 1000);
    }
    Press(rating, "Rating/BtnRatingRight");
    EXPECT_FALSE(rating->activeSelf());
    // The reward popup's picture while we can draw (one picture run per process).
    Page("PopRootCanvas")->GetComponent<PopScript>()->ShowPop("35700", PopScript::TYPE_COIN);
    // The picture is kept for looking at and its pixels are not checked. The checks below concern
    // the rating popup closed above.
    Shot("reward_popup");
    EXPECT_EQ(side->storePages, 1);
    EXPECT_EQ(engine::SettingsStore::Instance().GetInt(Rating::KEY_RATING, 0), 1);
}

// The track chooser's open entry shows its scenery strip: the picture it is cut from stays loaded
// after the menu starts (which lets go of big pictures nobody holds), so the strip is not blank.
TEST_F(MenuSceneTest, TheTrackChooserShowsItsSceneryStrip) {
    engine::GameObject* page = Page("SelectBG");
    page->SetActive(true);
    const engine::Bitmap shot = Shot("track_chooser");
    // Without a picture there is nothing to sample, so the test is reported as skipped and not as
    // passed.
    if (shot.Empty()) GTEST_SKIP() << "no OpenGL";
    // The first scenery's number badge; the strip's middle lies right of it.
    engine::GameObject* number = page->Find("Panel/Scroll/Content/SelectBG0/Scenery/Badge/Number");
    ASSERT_NE(number, nullptr);
    const engine::Text::Drawn& badge = number->GetComponent<engine::Text>()->drawn();
    // Half way between the badge's upper and lower edge, which puts the samples on the row of the
    // strip beside it.
    const int y = static_cast<int>((badge.rectMin.y + badge.rectMax.y) * 0.5f);
    int white = 0, samples = 0;
    // Starts 10 pixels right of the badge and stops before 200, so the offsets are 10, 20 and so
    // on up to 190, which makes 19 samples.
    for (int x = static_cast<int>(badge.rectMax.x) + 10;
         x < static_cast<int>(badge.rectMax.x) + 200; x += 10) {
        // Checked before the index below is built, since a column outside the picture would read a
        // pixel of another row or run past the buffer.
        ASSERT_GE(x, 0);
        ASSERT_LT(x, shot.width);
        // Pixels lie row after row with four bytes each, so the offset is (y * width + x) * 4.
        const uint8_t* p = &shot.rgba[(static_cast<size_t>(y) * shot.width + x) * 4];
        // Near white counts as white: all three colours must be above 235.
        if (p[0] > 235 && p[1] > 235 && p[2] > 235) ++white;
        ++samples;
    }
    // With 19 samples the integer half is 9, so at most 8 may be white. A few bright spots in the
    // scenery are thus allowed.
    EXPECT_LT(white, samples / 2) << white << " of " << samples
                                  << " samples of the strip are white";
}

TEST_F(MenuSceneTest, TheRewardPopupShowsEachPrize) {
    engine::GameObject* page = Page("PopRootCanvas");
    auto* pop = page->GetComponent<PopScript>();
    // Pairs of prize type and amount, in the same order as the expected texts below. ShowPop takes
    // them the other way round, amount first.
    const std::pair<int, const char*> prizes[] = {{0, "15"}, {1, "35700"}, {2, "1"}, {3, "50"}};
    const char* texts[] = {"X15", "X35.7K", "X1", "+50%"};
    for (int i = 0; i < 4; ++i) {
        pop->ShowPop(prizes[i].second, prizes[i].first);
        engine::Engine::Step(2);
        EXPECT_EQ(pop->num->text(), texts[i]);
        // Collecting closes the popup, so the next round shows that ShowPop can open the same page
        // again with another prize.
        Press(page, "Panel/popDiamondRoot/btnGet");
        EXPECT_FALSE(page->activeSelf());
    }
}

TEST_F(MenuSceneTest, EveryPageIsBuiltUnderTheNamesTheGameUses) {
    auto* hub = root->GetComponent<UpdateMainMenu>();
    // Fatal checks come before a pointer is used and plain expectations after it, so a missing
    // page ends the test with a message instead of a crash.
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->unlockNewCarCanvas);
    auto* unlock = hub->unlockNewCarCanvas->GetComponent<UnlockNewCar>();
    ASSERT_NE(unlock, nullptr);
    // The references are folded into one condition: a single missing one fails it, but the message
    // does not tell which.
    EXPECT_TRUE(unlock->btnGet && unlock->btnClose && unlock->btnVideo && unlock->carImage &&
                unlock->carProperty && unlock->diamondNum && unlock->goldNum && unlock->car3DRoot &&
                unlock->adManager);
    EXPECT_NE(unlock->car3DRoot->GetComponent<CarModelView>(), nullptr);
    // The button must exist and be wired, yet start hidden.
    EXPECT_FALSE(unlock->btnGet->gameObject()->activeSelf());

    ASSERT_NE(Page("GarageRootCanvas"), nullptr);
    auto* garage = Page("GarageRootCanvas")->GetComponent<Garage>();
    ASSERT_NE(garage, nullptr);
    EXPECT_TRUE(garage->carList && garage->car3DRoot && garage->textLevel &&
                garage->textFangZhiJiangLi);

    ASSERT_NE(Page("GoldStoreCanvas"), nullptr);
    EXPECT_NE(Page("GoldStoreCanvas")->GetComponent<GoldStoreScript>(), nullptr);
    ASSERT_NE(Page("PopRootCanvas"), nullptr);
    EXPECT_NE(Page("PopRootCanvas")->GetComponent<PopScript>(), nullptr);
    ASSERT_NE(Page("InAppPurchaseRootCanvasGN"), nullptr);
    EXPECT_NE(Page("InAppPurchaseRootCanvasGN")->GetComponent<InAppPurchase>(), nullptr);
    ASSERT_NE(Page("PopRandomGift"), nullptr);
    EXPECT_NE(Page("PopRandomGift")->GetComponent<PopRandomGift>(), nullptr);
    ASSERT_TRUE(hub->randomGift);
    auto* drone = hub->randomGift->GetComponent<RandomGift>();
    ASSERT_NE(drone, nullptr);
    // The drone's timer must already be pending after the few frames SetUp ran, with no call from
    // the test.
    EXPECT_TRUE(drone->IsInvoking("Show"));
    for (const char* path : {"BtnClose", "Confirm/BtnConfirmLeft", "Confirm/BtnConfirmRight",
                             "Rating/BtnRatingLeft", "Rating/BtnRatingRight"})
        EXPECT_NE(Page("RatingRoot")->Find(path), nullptr) << path;
    for (const char* path :
         {"BtnClose", "ContentRoot/BtnAchievement", "ContentRoot/BtnLeaderboard"})
        EXPECT_NE(Page("PopLeaderboard")->Find(path), nullptr) << path;
}

}  // namespace

// Every page of the menu, in each of the seven languages, keeps each of its texts inside its own
// rectangle, its button and the canvas: the pages a script cannot reach on the first day too (the
// rating popup, the diamond and coin video panels, the offline popup, the settings page).
TEST_F(MenuSceneTest, EveryPageFitsInEachLanguage) {
    if (!engine::FontLibrary::Get().Available()) GTEST_SKIP() << "no system fonts";
    std::vector<std::string> problems;
    auto check = [&](const std::string& language, const std::string& what,
                     engine::GameObject* page) {
        engine::Engine::Step(2);
        for (const std::string& p : DrawnLayoutProblems(page, kWidth, kHeight))
            problems.push_back(language + ", " + what + ": " + p);
    };
    WalkPagesInEachLanguage(check);
    I18N::ChooseLanguage("");
    std::string all;
    for (const std::string& p : problems) all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " texts do not fit:" << all;
}

namespace {
// The words of a language file's texts (runs of two or more Latin letters), placeholders and
// keys left out.
std::set<std::string> wordsOf(const std::string& language) {
    std::ifstream in(std::filesystem::path(SKIDLOT_TEST_ASSETS_DIR) / "I18N" / (language + ".txt"));
    std::set<std::string> words;
    const std::regex word("[A-Za-z]{2,}");
    for (std::string line; std::getline(in, line);) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string text = line.substr(eq + 1);
        for (std::sregex_iterator i(text.begin(), text.end(), word), e; i != e; ++i)
            words.insert(i->str());
    }
    return words;
}
}  // namespace

// No page shows an English word in another language where that language has its own text:
// every word of English a page shows must be one the language's own file uses too (a name such
// as "Skid Lot", a unit). "Lv." under the garage's cars and on the store's car cells was such a
// word.
TEST_F(MenuSceneTest, NoPageShowsAnEnglishWordInAnotherLanguage) {
    const std::set<std::string> english = wordsOf("English");
    std::vector<std::string> problems;
    std::map<std::string, std::set<std::string>> own;
    const std::regex word("[A-Za-z]{2,}");
    WalkPagesInEachLanguage(
        [&](const std::string& language, const std::string& what, engine::GameObject* page) {
            if (language == "English") return;
            if (!own.count(language)) own[language] = wordsOf(language);
            engine::Engine::Step(2);
            for (engine::Text* text : page->GetComponentsInChildren<engine::Text>(false)) {
                const std::string& shown = text->text();
                for (std::sregex_iterator i(shown.begin(), shown.end(), word), e; i != e; ++i)
                    if (english.count(i->str()) && !own[language].count(i->str()))
                        problems.push_back(language + ", " + what + ", " +
                                           text->gameObject()->name() + ": \"" + shown + "\"");
            }
        });
    I18N::ChooseLanguage("");
    std::string all;
    for (const std::string& p : problems) all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " English texts:" << all;
}

// Every prize of the wheel reads at rest and while the wheel turns: each amount is drawn, all
// at the one size their equal boxes give ("20" as large as "X1"), whatever the angle of their
// sector.
TEST_F(MenuSceneTest, TheWheelShowsEveryAmountAtOneSize) {
    engine::GameObject* page = Page("TurntableRootCanvas");
    page->SetActive(true);
    engine::Engine::Step(2);
    engine::GameObject* wheel = page->Find("Panel/Wheel");
    ASSERT_NE(wheel, nullptr);
    for (float angle : {0.0f, 30.0f, 60.0f, 115.0f}) {
        SCOPED_TRACE(angle);
        wheel->SetLocalEulerAngles({0, 0, angle});
        engine::Engine::Step(1);
        engine::FrameDrawData frame;
        frame.viewportWidth = kWidth;
        frame.viewportHeight = kHeight;
        engine::Engine::Draw(frame);
        int sectors = 0, size = 0;
        for (engine::GameObject* sector : wheel->children()) {
            engine::GameObject* amount = sector->Find("Amount");
            if (!amount) continue;
            ++sectors;
            const engine::Text::Drawn& drawn = amount->GetComponent<engine::Text>()->drawn();
            const std::string shown = amount->GetComponent<engine::Text>()->text();
            EXPECT_TRUE(drawn.ink) << sector->name() << " " << shown;
            if (size == 0) size = drawn.pixelSize;
            EXPECT_EQ(drawn.pixelSize, size) << sector->name() << " " << shown;
        }
        EXPECT_EQ(sectors, 6);
    }
}

namespace {
struct WorldRect {
    glm::vec2 min, max;
    bool Overlaps(const WorldRect& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};
WorldRect worldRect(engine::GameObject* o) {
    glm::vec3 c[4];
    engine::RectTransform::Of(o)->GetWorldCorners(c);
    WorldRect r{glm::vec2(c[0]), glm::vec2(c[0])};
    for (const glm::vec3& p : c) {
        r.min = glm::min(r.min, glm::vec2(p));
        r.max = glm::max(r.max, glm::vec2(p));
    }
    return r;
}
}  // namespace

// All along its flight the drone stays off every button of the menu, so a tap meant for the
// garage never opens the drone's offer, and off the parked cars' income labels; where it passes
// the income-per-second panel it flies behind it.
TEST_F(MenuSceneTest, TheDroneFliesClearOfTheButtonsAndTheIncomeLabels) {
    engine::GameObject* body = root->Find("MainMenu");
    engine::GameObject* drone = body->Find("randomGift");
    ASSERT_NE(drone, nullptr);
    drone->SendMessage("Show");
    const WorldRect canvas = worldRect(root);
    std::vector<engine::GameObject*> labels;
    for (engine::Text* text : body->GetComponentsInChildren<engine::Text>(true))
        if (text->gameObject()->name() == "txtIncome") labels.push_back(text->gameObject());
    ASSERT_EQ(labels.size(), 12u);
    engine::GameObject* income = body->Find("IncomePanel");
    int seen = 0;
    for (int step = 0; step < 48; ++step) {
        engine::Engine::Step(30);  // a quarter of a second
        const WorldRect flying = worldRect(drone);
        if (!flying.Overlaps(canvas)) continue;
        ++seen;
        for (engine::Button* button : body->GetComponentsInChildren<engine::Button>(false)) {
            if (button->gameObject() == drone) continue;
            const WorldRect r = worldRect(button->gameObject());
            // Pages and shades that fill the screen are not buttons a player aims at.
            if (r.max.x - r.min.x > (canvas.max.x - canvas.min.x) * 0.8f) continue;
            EXPECT_FALSE(flying.Overlaps(r))
                << "over " << button->gameObject()->name() << " at " << step * 0.25f << " s";
        }
        for (engine::GameObject* label : labels)
            EXPECT_FALSE(flying.Overlaps(worldRect(label))) << "over an income label";
        if (flying.Overlaps(worldRect(income))) {
            EXPECT_LT(drone->GetSiblingIndex(), income->GetSiblingIndex());
        }
    }
    EXPECT_GT(seen, 20);
}

// A page that shows the native ad (drawn at the bottom of the screen, over the menu's Start and
// mode buttons) keeps that band for it: the ad lies wholly on the page's own opaque band, which
// hides each of the menu's buttons and texts there whole (none shows around or through the ad,
// or peeks out cut in half), and no button of the page itself lies under the ad.
TEST_F(MenuSceneTest, TheNativeAdLiesOnItsPagesOwnBandOverNoButton) {
    InstallPlatformSide(ShowMenuNotice);  // the stand-in that draws the ad
    engine::GameObject* body = root->Find("MainMenu");
    const WorldRect canvas = worldRect(root);
    auto inside = [](const WorldRect& inner, const WorldRect& outer) {
        return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y &&
               outer.max.x >= inner.max.x && outer.max.y >= inner.max.y;
    };
    for (const char* name :
         {"unlockNewCarCanvas", "TurntableRootCanvas", "GetGoldPanel", "GetDiamondPanel"}) {
        SCOPED_TRACE(name);
        engine::GameObject* page = Page(name);
        ASSERT_NE(page, nullptr);
        page->SetActive(true);
        engine::Engine::Step(2);
        engine::GameObject* ad = engine::GameObject::FindObject("NativeAdPanel");
        ASSERT_NE(ad, nullptr) << "the page shows no ad";
        const WorldRect at = worldRect(ad);
        // The page's opaque band under the ad.
        const engine::Image* band = nullptr;
        for (engine::Image* image : page->GetComponentsInChildren<engine::Image>(false))
            if (image->color().a >= 1.0f && inside(at, worldRect(image->gameObject())))
                band = image;
        ASSERT_NE(band, nullptr) << "the menu's buttons show around the ad";
        const WorldRect hidden = worldRect(band->gameObject());
        int menuButtonsUnder = 0;
        for (engine::Button* button : body->GetComponentsInChildren<engine::Button>(false))
            if (worldRect(button->gameObject()).Overlaps(at)) ++menuButtonsUnder;
        EXPECT_GT(menuButtonsUnder, 0) << "the ad no longer lies over the menu's races";
        std::vector<engine::GameObject*> menuParts;
        for (engine::Button* button : body->GetComponentsInChildren<engine::Button>(false))
            menuParts.push_back(button->gameObject());
        for (engine::Text* text : body->GetComponentsInChildren<engine::Text>(false))
            menuParts.push_back(text->gameObject());
        for (engine::GameObject* part : menuParts) {
            const WorldRect r = worldRect(part);
            if (r.Overlaps(hidden)) {
                EXPECT_TRUE(inside(r, hidden)) << part->name() << " peeks out of the ad's band";
            }
        }
        for (engine::Button* button : page->GetComponentsInChildren<engine::Button>(false)) {
            const WorldRect r = worldRect(button->gameObject());
            // A page's shade that closes it on a tap is not a button a player aims at.
            if (r.max.x - r.min.x > (canvas.max.x - canvas.min.x) * 0.8f) continue;
            EXPECT_FALSE(r.Overlaps(at)) << button->gameObject()->name() << " under the ad";
        }
        page->SetActive(false);
        engine::Engine::Step(2);
        EXPECT_EQ(engine::GameObject::FindObject("NativeAdPanel"), nullptr) << "the ad stayed";
    }
}
