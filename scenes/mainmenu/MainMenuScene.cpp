#include "core/AdManager.h"
#include "core/MusicControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "lot/MainMenu.h"
#include "lot/MenuFrameRate.h"
#include "lot/MenuKeyboard.h"
#include "lot/UpdateMainMenu.h"
#include "race/content/RaceContent.h"
#include "scenes/SceneBuilders.h"
#include "scenes/mainmenu/MainMenuPages.h"
#include "scenes/ui/UiBuild.h"

void BuildSettingsPage(MenuContext& ctx);  // SettingsPage.cpp: the gear button and its page

void BuildMainMenuScene(engine::Scene&) {
    // Back from a race (its scene is already gone): the menu lets go of every race piece.
    RaceContent::RacesLeft();
    MenuContext ctx;
    ctx.root = engine::GameObject::Create("MainRootCanvas");
    engine::RectTransform::Of(ctx.root);
    ctx.root->AddComponent<engine::Canvas>();
    // MainMenu first: its start-up work (the migration) runs before anything reads the database.
    ctx.menu = ctx.root->AddComponent<MainMenu>();
    ctx.hub = ctx.root->AddComponent<UpdateMainMenu>();

    // The lot's picture fills the window of any shape: its garden keeps to the top edge, its
    // pavement to the bottom, and the asphalt between them grows with a taller window.
    // Beside it on a window wider than 9:16 (a desktop) the same picture shows dimmed.
    ui::AddImage(ui::Fill("BackgroundBeyond", ctx.root), "UI/bg_menu", true)
        ->SetColor({0.42f, 0.44f, 0.52f, 1.0f});
    auto* background = ui::Fill("Background", ctx.root);
    engine::RectTransform::Of(background)
        ->Set({0.5f, 0.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {0, 0},
              {engine::Canvas::kReferenceWidth, 0.0f});
    ui::AddImage(background, "UI/bg_menu", true);
    // The wallet, the lot and the races keep clear of a phone's notch and home bar.
    ctx.body = ui::SafeFill("MainMenu", ctx.root);
    ctx.ads = engine::GameObject::Create("adManager", ctx.root)->AddComponent<AdManager>();

    BuildMenuSounds(ctx);
    BuildWalletBar(ctx);
    BuildLotPage(ctx);
    BuildMenuButtons(ctx);
    BuildTutorial(ctx);
    BuildSelectBGPage(ctx);
    BuildTurntablePage(ctx);
    BuildTaskPages(ctx);
    BuildGaragePage(ctx);
    BuildGoldStorePage(ctx);
    BuildPopupPages(ctx);
    BuildSettingsPage(ctx);
    BuildRewardPanels(ctx);
    BuildUnlockNewCarPage(ctx);
    BuildOfflinePage(ctx);
    BuildFlyEffect(ctx);
    ctx.root->AddComponent<MenuKeyboard>();  // Esc, the arrow keys and Enter
    ctx.root->AddComponent<MenuFrameRate>();
}
