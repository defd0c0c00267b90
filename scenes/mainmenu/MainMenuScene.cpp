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
    // A window wider or taller than the phone's shape shows the lot's background, dimmed, beside
    // it.
    ctx.root->AddComponent<engine::Canvas>()->barsBackdrop =
        engine::Resources::LoadSprite("UI/bg_menu");
    // MainMenu first: its start-up work (the migration) runs before anything reads the database.
    ctx.menu = ctx.root->AddComponent<MainMenu>();
    ctx.hub = ctx.root->AddComponent<UpdateMainMenu>();

    ui::AddImage(ui::Fill("Background", ctx.root), "UI/bg_menu");
    ctx.body = ui::Fill("MainMenu", ctx.root);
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
