/*
 * Builds two reward-video panels from one layout function, videoPanel. The function creates the
 * page, has a callback attach the concrete component, fills the fields both kinds share and wires
 * the close button. Each caller then adds the one label that differs: the gold amount is kept in a
 * field of its component, while the diamond amount is fixed text.
 */
#include "core/AdManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lot/GetDiamondPanel.h"
#include "lot/GetGoldPanel.h"
#include "lot/UpdateMainMenu.h"
#include "scenes/mainmenu/MainMenuPages.h"
#include "scenes/ui/UiBuild.h"

namespace {
// The shared layout of a video panel; returns the panel with its page in *pageOut.
engine::GameObject* videoPanel(MenuContext& ctx, const char* name, const char* title,
                               const char* icon, RewardVideoPanel* (*add)(engine::GameObject*),
                               RewardVideoPanel** out) {
    const glm::vec2 panelSize{860, 900};
    engine::GameObject* page = nullptr;
    auto* panel = ui::Page(name, ctx.root, ui::Tr(title), panelSize, &page);
    // The callback picks the concrete class, so the rest of the layout needs only the
    // RewardVideoPanel base. The component sits on the page object, not on the inner panel.
    RewardVideoPanel* component = add(page);
    component->adManager = ctx.ads;
    component->updateMainMenu = ctx.hub;
    component->referImage = ctx.root;
    component->heightImage = NativeAdBand(page, 280);
    ui::Picture("Icon", panel, icon, {0, 170}, {220, 220});
    component->btnAD =
        ui::TextButton("btnAD", panel, "UI/btn_yellow", {0, -270}, {560, 150}, ui::Tr("VIDEO_GET"));
    ui::LeadingIcon(component->btnAD.get(), "VideoIcon", "UI/icon_video");
    // The centre lies 30 units in from the panel's top right corner: 860 x 0.5 - 30 = 400 and 900
    // x 0.5 - 30 = 420.
    auto* close = ui::SpriteButton("BtnClose", panel, "UI/btn_close",
                                   {panelSize.x * 0.5f - 30, panelSize.y * 0.5f - 30}, {110, 110});
    engine::Ref<RewardVideoPanel> ref(component);
    close->onClick.AddListener([ref] {
        if (ref) ref->Close();
    });
    *out = component;
    // Two results leave here: the inner panel, as the parent for further labels, and through *out
    // the component.
    return panel;
}
}  // namespace

// "GetGoldPanel" (a video for the price of the quick-buy car) and "GetDiamondPanel" (a video for
// twenty diamonds), both under "MainRootCanvas".
void BuildRewardPanels(MenuContext& ctx) {
    RewardVideoPanel* gold = nullptr;
    auto* goldPanel = videoPanel(
        ctx, "GetGoldPanel", "GOLD_PANEL_TITLE", "UI/UI_icon_gold",
        [](engine::GameObject* o) -> RewardVideoPanel* { return o->AddComponent<GetGoldPanel>(); },
        &gold);
    // The downcast holds because the lambda passed just above created a GetGoldPanel.
    static_cast<GetGoldPanel*>(gold)->coinNum =
        ui::Label("coinNum", goldPanel, "0", {0, -20}, {600, 120}, 84,
                  engine::TextAnchor::MiddleCenter, {0.95f, 0.6f, 0.1f, 1});
    RewardVideoPanel* diamonds = nullptr;
    auto* diamondPanel = videoPanel(
        ctx, "GetDiamondPanel", "DIAMOND_PANEL_TITLE", "UI/UI_bg2_day1",
        [](engine::GameObject* o) -> RewardVideoPanel* {
            return o->AddComponent<GetDiamondPanel>();
        },
        &diamonds);
    ui::Label("Amount", diamondPanel, std::string("X") + GetDiamondPanel::VIDEO_DIAMONDS, {0, -20},
              {600, 120}, 84, engine::TextAnchor::MiddleCenter, {0.2f, 0.5f, 0.95f, 1});
}
