#include "core/GetI18N.h"
#include "core/menu/PageActions.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lot/MainMenu.h"
#include "lot/UpdateMainMenu.h"
#include "scenes/mainmenu/MainMenuPages.h"
#include "scenes/ui/UiBuild.h"

namespace {
// Returns only the text. Its direct parent is the counter's background, which BuildWalletBar
// relies on, so no object may be put between them.
engine::Text* counter(engine::GameObject* parent, const char* name, const char* icon, glm::vec2 pos,
                      float width, const char* textName) {
    auto* bg = ui::Picture(name, parent, "UI/counter_bg", pos, {width, 96}, true);
    // The icon is centred 20 inside the left edge and is 112 wide, so it overhangs by 36. The
    // label is narrowed by 120 and shifted right by 24 to keep clear of it.
    ui::Picture("Icon", bg, icon, {-width * 0.5f + 20.0f, 0}, {112, 112});
    auto* text = ui::Label(textName, bg, "0", {24, 2}, {width - 120.0f, 90}, 54);
    text->gameObject()->AddComponent<engine::Animator>()->SetController(
        ui::PulseController("Play", 0.25f, 1.15f));
    return text;
}
}  // namespace

// The wallet at the top: coins, diamonds (with the free-currency "+"), the income per second with
// its bonus badge, and the two level captions.
void BuildWalletBar(MenuContext& ctx) {
    // The wallet and the income keep to the top edge, the level captions over the races to the
    // bottom.
    auto* bar = ui::PinTo(ui::Box("WalletBar", ctx.body, {0, 870}, {1080, 180}), ui::Edge::Top);
    ctx.hub->coin = counter(bar, "CoinCounter", "UI/UI_icon_gold", {-230, 0}, 420, "coin");
    ctx.hub->diamond = counter(bar, "DiamondCounter", "UI/UI_bg2_day1", {230, 0}, 340, "diamond");
    ctx.menu->btnDiamond = ui::SpriteButton("btnDiamond", bar, "UI/btn_green", {430, 0}, {84, 84});
    ui::Label("Plus", ctx.menu->btnDiamond->gameObject(), "+", {0, 4}, {84, 84}, 64);
    // A tap on the diamonds offers a video for diamonds (the "+" opens the free-currency page).
    engine::GameObject* diamondCounter = ctx.hub->diamond->gameObject()->parent();
    diamondCounter->GetComponent<engine::Image>()->SetRaycastTarget(true);
    auto* diamonds = diamondCounter->AddComponent<engine::Button>();
    diamonds->pressedScale = 0.95f;
    engine::Ref<UpdateMainMenu> hub(ctx.hub);
    diamonds->onClick.AddListener([hub] {
        PageActions::ClickSound(hub.get());
        PageActions::OpenUnderRoot("GetDiamondPanel");
    });

    auto* income =
        ui::Picture("IncomePanel", ctx.body, "UI/toast_bg", {-150, 740}, {420, 84}, true);
    ui::PinTo(income, ui::Edge::Top);
    auto* earnings = ui::Label("earnings", income, "0/s", {0, 2}, {400, 80}, 46,
                               engine::TextAnchor::MiddleCenter, ui::kGold);
    earnings->gameObject()->AddComponent<engine::Animator>()->SetController(
        ui::PulseController("Play", 0.3f, 1.1f));
    ctx.hub->earnings = earnings;
    auto* bonus = ui::Picture("BonusBadge", ctx.body, "UI/btn_red", {150, 740}, {180, 84}, true);
    ctx.hub->addition = ui::Label("addition", bonus, "", {0, 4}, {180, 80}, 40);
    ui::PinTo(bonus, ui::Edge::Top)->SetActive(false);

    auto levelCaption = [](engine::GameObject* parent, const char* name, glm::vec2 pos) {
        auto* text = ui::Label(name, parent, "", pos, {300, 60}, 38);
        ui::PinTo(text->gameObject(), ui::Edge::Bottom);
        auto* localised = text->gameObject()->AddComponent<GetI18N>();
        localised->isOpenLocalize = false;
        return localised;
    };
    ctx.hub->currentLevel = levelCaption(ctx.body, "currentLevel", {0, -676});
    // The Arena's own level stands over the Arena button.
    ctx.hub->speedModeLevel = levelCaption(ctx.body, "speedModeLevel", {kModeButtonX, -676});
}
