#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "core/menu/PageActions.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/RectTransformUtility.h"
#include "lot/MenuFrameRate.h"
#include "lot/MenuKeyboard.h"
#include "lot/PopScript.h"
#include "lot/SettingsPage.h"
#include "race/RaceKeyboard.h"
#include "scenes/GameScenes.h"
#include "tests/lot/LotSceneFixture.h"

namespace {

using engine::Key;

// The real menu, tutorial done, played from the keyboard.
class MenuKeyboardTest : public LotSceneTest {
protected:
    void SetUp() override {
        LotSceneTest::SetUp();
        engine::SettingsStore::Instance().SetInt("first", 1);
        OpenMenu();
        ASSERT_NE(Keyboard(), nullptr);
    }

    static void Press(Key key) {
        engine::PlatformEvent e;
        e.type = engine::PlatformEvent::Type::KeyDown;
        e.key = key;
        engine::Input::Push(e);
        Ticks(1);
        e.type = engine::PlatformEvent::Type::KeyUp;
        engine::Input::Push(e);
        Ticks(1);
    }
    static MenuKeyboard* Keyboard() {
        engine::GameObject* root = Obj("MainRootCanvas");
        return root ? root->GetComponent<MenuKeyboard>() : nullptr;
    }
    static engine::KeyboardNavigation* Navigation() {
        return Obj("MainRootCanvas")->GetComponent<engine::KeyboardNavigation>();
    }
    // The focused button's path below the root canvas, or "".
    static std::string Focused() {
        engine::Button* b = Navigation()->focused();
        if (!b) return "";
        std::string path = b->gameObject()->name();
        for (engine::GameObject* p = b->gameObject()->parent(); p && p->name() != "MainRootCanvas";
             p = p->parent())
            path = p->name() + "/" + path;
        return path;
    }
};

TEST_F(MenuKeyboardTest, EscClosesThePageOpenedLastThroughItsCloseButtonThenTheOneBelow) {
    Tap("btnSettings");
    // The garage opens above the settings although it comes first among the root's children.
    PageActions::OpenUnderRoot("GarageRootCanvas");
    Ticks(2);
    ASSERT_TRUE(Active("GarageRootCanvas"));
    EXPECT_EQ(Keyboard()->TopPage(), Obj("MainRootCanvas/GarageRootCanvas"));

    Press(Key::Escape);
    EXPECT_FALSE(Active("GarageRootCanvas"));
    EXPECT_TRUE(Active("SettingsPage"));
    Press(Key::Escape);
    EXPECT_FALSE(Active("SettingsPage"));

    // With no page open Esc leaves the menu as it is.
    Press(Key::Escape);
    EXPECT_EQ(ActiveSceneName(), "MainMenu");
    EXPECT_TRUE(Active("MainRootCanvas/MainMenu"));
    EXPECT_EQ(Keyboard()->TopPage(), nullptr);
}

TEST_F(MenuKeyboardTest, EscOnTheWheelsPrizePopupCollectsThePrize) {
    engine::SettingsStore::Instance().SetString("Coin", "0");
    auto* pop = Obj("MainRootCanvas/PopRootCanvas")->GetComponent<PopScript>();
    ASSERT_NE(pop, nullptr);
    pop->ShowPop("35700", PopScript::TYPE_COIN);
    Ticks(1);
    ASSERT_EQ(Keyboard()->TopPage(), Obj("MainRootCanvas/PopRootCanvas"));

    Press(Key::Escape);

    EXPECT_FALSE(Active("PopRootCanvas"));
    EXPECT_EQ(engine::SettingsStore::Instance().GetString("Coin"), "35700");
    EXPECT_TRUE(Active("zheDang")) << "collected as its button does: the coins fly in";
}

TEST_F(MenuKeyboardTest, ArrowsMoveTheFocusRingAndEnterPressesTheFocusedButton) {
    // From the sound switch, Down reaches the gear below it; Enter opens the settings.
    Navigation()->Focus(Obj("btnSound")->GetComponent<engine::Button>());
    Press(Key::Down);
    EXPECT_EQ(Focused(), "MainMenu/btnSettings");
    Press(Key::Enter);
    ASSERT_TRUE(Active("SettingsPage"));

    // The focus left with the menu's buttons; the page's own buttons take part now.
    EXPECT_EQ(Focused(), "");
    for (engine::Button* b : Navigation()->Candidates())
        EXPECT_TRUE(b->gameObject()->IsChildOf(Obj("MainRootCanvas/SettingsPage")))
            << b->gameObject()->name();

    struct Step {
        Key key;
        const char* focused;
    };
    auto play = [](std::initializer_list<Step> steps) {
        for (const Step& s : steps) {
            Press(s.key);
            EXPECT_EQ(Focused(), s.focused) << "after key " << static_cast<int>(s.key);
        }
    };
    play({
        {Key::Down, "SettingsPage/Panel/Language/BtnPrevious"},  // the first button of the page
        {Key::Right, "SettingsPage/Panel/Language/BtnNext"},
        {Key::Right, "SettingsPage/Panel/BtnClose"},  // up and to the right
        {Key::Down, "SettingsPage/Panel/Language/BtnNext"},
        {Key::Down, "SettingsPage/Panel/Music/BtnUp"},
        {Key::Down, "SettingsPage/Panel/Effects/BtnUp"},
        {Key::Left, "SettingsPage/Panel/Effects/BtnDown"},
    });

    // The ring stands over the focused button.
    engine::GameObject* ring = Obj("MainRootCanvas/KeyboardFocus");
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->activeInHierarchy());
    glm::vec2 ringCentre, buttonCentre;
    ASSERT_TRUE(engine::RectTransformUtility::ScreenCenterOf(ring, ringCentre));
    ASSERT_TRUE(engine::RectTransformUtility::ScreenCenterOf(
        Obj("SettingsPage/Panel/Effects/BtnDown"), buttonCentre));
    EXPECT_LT(glm::distance(ringCentre, buttonCentre), 2.0f);

    // Enter presses what has the focus, and only that.
    Press(Key::Enter);
    EXPECT_EQ(SettingsPage::StoredVolume(SettingsPage::KEY_EFFECTS_VOLUME),
              100 - SettingsPage::VOLUME_STEP);
    EXPECT_EQ(SettingsPage::StoredVolume(SettingsPage::KEY_MUSIC_VOLUME), 100);

    play({
        {Key::Down, "SettingsPage/Panel/BtnExport"},
        {Key::Down, "SettingsPage/Panel/BtnImport"},
        {Key::Down, "SettingsPage/Panel/BtnImport"},  // nothing below
        {Key::Up, "SettingsPage/Panel/BtnExport"},
        {Key::Tab, "SettingsPage/Panel/BtnImport"},
        {Key::Tab, "SettingsPage/Panel/BtnClose"},
        {Key::Tab, "SettingsPage/Panel/Language/BtnPrevious"},  // round to the first
    });

    // A tap of the pointer takes the focus away and hides the ring.
    Tap("SettingsPage/Panel/Music/BtnDown");
    EXPECT_EQ(Focused(), "");
    EXPECT_FALSE(ring->activeInHierarchy());
    Press(Key::Enter);
    EXPECT_EQ(SettingsPage::StoredVolume(SettingsPage::KEY_EFFECTS_VOLUME),
              100 - SettingsPage::VOLUME_STEP);
}

TEST_F(MenuKeyboardTest, EscInALevelRaceReturnsToTheMenu) {
    engine::Engine::AddSystem(std::make_shared<RaceKeyboard>());
    ASSERT_TRUE(engine::SceneManager::LoadScene(scene_numbers::kLevel));
    Seconds(1.0f);
    ASSERT_NE(ActiveSceneName(), "MainMenu");
    Press(Key::Escape);
    Ticks(3);
    EXPECT_EQ(ActiveSceneName(), "MainMenu");
    // On the menu the race's Esc stays out of the way.
    EXPECT_FALSE(RaceKeyboard::GoBack(*engine::SceneManager::Active()));
}

}  // namespace

namespace {

TEST_F(MenuKeyboardTest, TheMenuDrawsSlowlyWhenLeftAloneAndAtOnceFasterOnInput) {
    EXPECT_EQ(engine::Time::targetFrameRate(), MenuFrameRate::ACTIVE_FPS);
    Seconds(static_cast<float>(MenuFrameRate::IDLE_SECONDS) + 0.5f);
    EXPECT_EQ(engine::Time::targetFrameRate(), MenuFrameRate::IDLE_FPS);
    Press(Key::Down);
    EXPECT_EQ(engine::Time::targetFrameRate(), MenuFrameRate::ACTIVE_FPS);
    Seconds(static_cast<float>(MenuFrameRate::IDLE_SECONDS) + 0.5f);
    Tap("btnSettings");
    EXPECT_EQ(engine::Time::targetFrameRate(), MenuFrameRate::ACTIVE_FPS);

    // Leaving the menu gives back the rate it found.
    engine::Time::SetTargetFrameRate(MenuFrameRate::IDLE_FPS);
    engine::SceneManager::UnloadAll();
    EXPECT_EQ(engine::Time::targetFrameRate(), 120);
}

}  // namespace
