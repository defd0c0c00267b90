/*
 * Builds the popup that offers the income earned while the player was away, and fills in the
 * references its OfflinePop component works with. The builder creates the widgets of both the
 * normal and the win-back case and hides the win-back ones, so the page starts in the normal
 * state. The ad bridge comes from ctx.ads, which must be set before the call.
 */
#include "core/AdManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lot/OfflinePop.h"
#include "lot/UpdateMainMenu.h"
#include "scenes/UiBuild.h"
#include "scenes/mainmenu/MainMenuPages.h"

// The offline-income popup "OfflineIncomeCanvas". Laid out for the normal case: collect (double),
// ten diamonds or a video (four times); the win-back button and title show after long absences.
// The buttons stand in one column that closes up when the popup hides some of them.
void BuildOfflinePage(MenuContext& ctx) {
    // The close button's place is derived from this size as well: 900 / 2 - 30 = 420 across and
    // 1000 / 2 - 30 = 470 up, just inside the top right corner.
    const glm::vec2 panelSize{900, 1000};
    engine::GameObject* page = nullptr;
    auto* panel = ui::Page("OfflineIncomeCanvas", ctx.root, "", panelSize, &page);
    auto* pop = page->AddComponent<OfflinePop>();
    pop->adManager = ctx.ads;
    engine::GameObject* header = panel->Find("Header");
    pop->title2 = ui::Label("title2", header, ui::Tr("OFFLINE_TITLE"), {0, 8}, {530, 100}, 48);
    pop->titleGetAgain =
        ui::Label("titleGetAgain", header, ui::Tr("OFFLINE_TITLE_AGAIN"), {0, 8}, {530, 100}, 44);
    // Both titles take the same spot in the header, so they would print over each other if both
    // were active.
    pop->titleGetAgain->gameObject()->SetActive(false);

    auto* message = ui::Label("Message", panel, ui::Tr("OFFLINE_MESSAGE"), {0, 300}, {820, 110}, 36,
                              engine::TextAnchor::MiddleCenter, ui::kInk);
    message->horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    // The icon ends at x = -200 + 75 = -125 and the amount's box begins at 120 - 220 = -100. The
    // amount is left aligned, so a longer number grows away from the coin.
    ui::Picture("CoinIcon", panel, "UI/UI_icon_gold", {-200, 150}, {150, 150});
    pop->coinNum = ui::Label("coinNum", panel, "0", {120, 150}, {440, 140}, 96,
                             engine::TextAnchor::MiddleLeft, {0.95f, 0.6f, 0.1f, 1.0f});

    pop->btnLingQu = ui::TextButton("btnLingQu", panel, "UI/btn_green", {0, -40}, {560, 140},
                                    ui::Tr("OFFLINE_COLLECT"));
    pop->btnAd = ui::TextButton("btnAd", panel, "UI/btn_yellow", {0, -210}, {560, 140},
                                ui::Tr("OFFLINE_VIDEO"));
    ui::LeadingIcon(pop->btnAd.get(), "Icon", "UI/icon_video");
    pop->btnDiamond = ui::TextButton("btnDiamond", panel, "UI/btn_blue", {0, -380}, {560, 140},
                                     ui::Tr("OFFLINE_DIAMOND"));
    ui::Picture("Icon", pop->btnDiamond->gameObject(), "UI/UI_bg2_day1", {-220, 4}, {80, 80});
    // Shares its place with btnAd at y = -210, so it has to start hidden while btnAd shows.
    pop->btnGetAgain = ui::TextButton("btnGetAgain", panel, "UI/btn_yellow", {0, -210}, {560, 140},
                                      ui::Tr("OFFLINE_GET_AGAIN"));
    ui::LeadingIcon(pop->btnGetAgain.get(), "Icon", "UI/icon_video");
    pop->btnGetAgain->gameObject()->SetActive(false);
    pop->btnClose =
        ui::SpriteButton("btnClose", panel, "UI/btn_close",
                         {panelSize.x * 0.5f - 30, panelSize.y * 0.5f - 30}, {110, 110});
    // Comes after all four buttons exist, because it takes their objects. With the positions
    // above, the buttons are 140 high and 170 apart, which leaves gaps of 30.
    ui::StackVisible(panel,
                     {pop->btnLingQu->gameObject(), pop->btnAd->gameObject(),
                      pop->btnDiamond->gameObject(), pop->btnGetAgain->gameObject()},
                     460, 40, 36);
}
