#pragma once
#include <memory>

#include "core/AdManager.h"
#include "core/MusicControl.h"
#include "lot/MainMenu.h"
#include "lot/UpdateMainMenu.h"

namespace engine {
class GameObject;
}
class AdManager;
class MainMenu;
class MusicControl;
class UpdateMainMenu;

// What the main menu's page builders share: the root canvas "MainRootCanvas" with the hub and
// the menu component, the menu body "MainMenu", the sound player and the ad bridge.
struct MenuContext {
    engine::GameObject* root = nullptr;
    engine::GameObject* body = nullptr;
    UpdateMainMenu* hub = nullptr;
    MainMenu* menu = nullptr;
    MusicControl* music = nullptr;
    AdManager* ads = nullptr;
};

// The Endless and Arena buttons stand this far left and right of the Start button (the Arena's
// level caption stands over its button).
constexpr float kModeButtonX = 355.0f;
// The page-button columns at the canvas's sides are this wide (to the lot's bays).
constexpr float kPageColumnWidth = 165.0f;

// One builder per page; each lays out its objects under ctx.root (or ctx.body) and sets the
// references of the hub and the menu it owns. Called in drawing order.
void BuildMenuSounds(MenuContext& ctx);
void BuildWalletBar(MenuContext& ctx);
void BuildLotPage(MenuContext& ctx);
void BuildMenuButtons(MenuContext& ctx);
void BuildTutorial(MenuContext& ctx);
void BuildSelectBGPage(MenuContext& ctx);
void BuildOfflinePage(MenuContext& ctx);
void BuildRewardPanels(MenuContext& ctx);
void BuildFlyEffect(MenuContext& ctx);

// Pages of later work, laid out as empty pages under the names the game uses, each in a file of
// its own so that it can be replaced alone.
void BuildUnlockNewCarPage(MenuContext& ctx);  // UnlockNewCarPage.cpp
void BuildGaragePage(MenuContext& ctx);        // GaragePage.cpp
void BuildGoldStorePage(MenuContext& ctx);     // GoldStorePage.cpp
void BuildPopupPages(MenuContext& ctx);        // PopupPages.cpp
void BuildTurntablePage(MenuContext& ctx);     // TurntablePage.cpp
void BuildTaskPages(MenuContext& ctx);         // TaskPages.cpp

// The native ad's place on a page that shows one (NativeAdBand.cpp): the placeholder
// "heightImage" whose height sizes the ad, a band `height` layout units tall across the bottom
// of the screen, where the ad is drawn over whatever lies there (the menu's Start and mode
// buttons). The band is the page's own and opaque, so those never show around or through the
// ad; the page keeps its own buttons out of it.
engine::GameObject* NativeAdBand(engine::GameObject* page, float height);
