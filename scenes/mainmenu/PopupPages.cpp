/*
 * Builds the menu's small popups and the gift drone: free currency, reward, rating, leaderboard
 * and the drone's own gift page. Each function creates a page under the root, puts the popup's
 * script on it and lays out the contents. Most scripts receive their buttons and images through
 * fields set here, while the rating and leaderboard scripts find theirs by object name. No click
 * listener is attached here. The drone lives in the menu body, beneath the pages, and carries a
 * reference to the gift page.
 */
#include "core/AdManager.h"
#include "core/Formula.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lot/InAppPurchase.h"
#include "lot/Leaderboard.h"
#include "lot/PopRandomGift.h"
#include "lot/PopScript.h"
#include "lot/RandomGift.h"
#include "lot/Rating.h"
#include "lot/UpdateMainMenu.h"
#include "scenes/mainmenu/MainMenuPages.h"
#include "scenes/ui/UiBuild.h"

namespace {
// Shared by four of the popups; the free-currency page has a larger size of its own. The close
// buttons take their place from its half size, {400, 420}, so they follow a change here.
const glm::vec2 kPanel{860, 900};
const glm::vec4 kDiamondBlue{0.25f, 0.55f, 0.98f, 1.0f};
const glm::vec4 kCoinOrange{0.96f, 0.62f, 0.10f, 1.0f};
// The same on the light list cells, deep enough to read there.
const glm::vec4 kDiamondBlueOnLight{0.10f, 0.38f, 0.85f, 1.0f};
const glm::vec4 kCoinOrangeOnLight{0.82f, 0.42f, 0.0f, 1.0f};
// The drone's lane: the top page buttons end at 620 and the wallet starts at 780 (the income
// panel below it reaches down to 698).
constexpr float kDroneLane = 684.0f, kDroneBob = 14.0f, kDroneTravel = 720.0f;
// Around the lane at 684 the drone covers 624 to 744, and up to 758 at the top of its bob, which
// keeps it between 620 and 780. At the ends of its travel its inner edge is at 640, outside the
// 540 half width of the canvas.
const glm::vec2 kDroneSize{160, 120};

// Gives the video offers one common look, a yellow button with the video icon leading the caption,
// and returns the button so the caller can store it in its script's field.
engine::Button* videoButton(engine::GameObject* parent, const char* name, glm::vec2 pos,
                            glm::vec2 size, const std::string& caption) {
    auto* button = ui::TextButton(name, parent, "UI/btn_yellow", pos, size, caption, 44);
    ui::LeadingIcon(button, "VideoIcon", "UI/icon_video", 76);
    return button;
}

// The reward popup "PopRootCanvas".
void rewardPopup(MenuContext& ctx) {
    engine::GameObject* page = nullptr;
    auto* panel = ui::Page("PopRootCanvas", ctx.root, ui::Tr("POP_REWARD_TITLE"), kPanel, &page);
    auto* pop = page->AddComponent<PopScript>();
    auto* layout = ui::Fill("popDiamondRoot", panel);
    // Made before the prizes so that it lies behind them, and wide enough to show around the
    // largest.
    ui::Picture("Glow", layout, "UI/merge_flash", {0, 120}, {460, 460})
        ->GetComponent<engine::Image>()
        ->SetColor({1.0f, 0.9f, 0.5f, 0.7f});
    pop->popDiamondRoot = layout;
    // The four prize pictures share one centre and all start visible, so the script must pick one
    // through these references or they cover each other.
    pop->imageDiamond = ui::Picture("imageDiamond", layout, "UI/UI_bg2_day1", {0, 120}, {240, 240})
                            ->GetComponent<engine::Image>();
    pop->imageCoin = ui::Picture("imageCoin", layout, "UI/UI_icon_gold", {0, 120}, {240, 240})
                         ->GetComponent<engine::Image>();
    pop->imageGift = ui::Picture("imageGift", layout, "UI/UI_pop_gift1", {0, 120}, {260, 260})
                         ->GetComponent<engine::Image>();
    pop->imageCard = ui::Picture("imageCard", layout, "UI/icon_card", {0, 120}, {240, 240})
                         ->GetComponent<engine::Image>();
    // Starts blank in the coin colour; the amount is known only when a reward is given.
    pop->num = ui::Label("num", layout, "", {0, -110}, {700, 110}, 72,
                         engine::TextAnchor::MiddleCenter, kCoinOrange);
    pop->btnGet = ui::TextButton("btnGet", layout, "UI/btn_green", {0, -300}, {460, 140},
                                 ui::Tr("POP_GET"), 50);
}

// The drone that flies over the lot, and its popup "PopRandomGift".
void droneGift(MenuContext& ctx) {
    // The gift page is built before the drone because the drone's script needs a reference to it.
    engine::GameObject* page = nullptr;
    auto* panel = ui::Page("PopRandomGift", ctx.root, ui::Tr("RANDOM_GIFT_TITLE"), kPanel, &page);
    auto* pop = page->AddComponent<PopRandomGift>();
    pop->adManager = ctx.ads;
    pop->updateMainMenu = ctx.hub;
    ui::Picture("Gift", panel, "UI/UI_pop_gift2", {0, 150}, {300, 300});
    ui::Label("Text", panel, ui::Tr("RANDOM_GIFT_TEXT"), {0, -60}, {760, 90}, 44,
              engine::TextAnchor::MiddleCenter, ui::kInk);
    ui::Picture("Diamond", panel, "UI/UI_bg2_day1", {-90, -160}, {90, 90});
    // The amount is read from the popup script's own constant, so the label cannot drift away from
    // it.
    ui::Label("Amount", panel, std::string("X") + PopRandomGift::VIDEO_DIAMONDS, {50, -160},
              {200, 90}, 60, engine::TextAnchor::MiddleLeft, kDiamondBlue);
    pop->getDiamond = videoButton(panel, "getDiamond", {0, -310}, {560, 140}, ui::Tr("VIDEO_GET"));
    pop->btnClose = ui::SpriteButton("btnClose", panel, "UI/btn_close",
                                     {kPanel.x * 0.5f - 30, kPanel.y * 0.5f - 30}, {110, 110});

    // The drone crosses the sky above the lot in twelve seconds, bobbing, and waits off screen.
    // Its lane runs between the top page buttons and the wallet, clear of every button and of
    // the cars' income labels, and it flies behind the income-per-second panel so that stays
    // readable.
    auto* drone =
        ui::Box("randomGift", ctx.body, {-kDroneTravel, kDroneLane}, {kDroneSize.x, kDroneSize.y});
    ui::AddImage(drone, "UI/drone");
    auto* gift = drone->AddComponent<RandomGift>();
    // The button sits on the flying object itself, so the area to tap travels with it.
    gift->giftClick = drone->AddComponent<engine::Button>();
    // The clip's length must match the last key below, at second 12.
    auto flight = std::make_shared<engine::AnimationClip>("Play", 12.0f);
    engine::AnimationClip::Vec3Keys keys;
    // One key per second, each 120 units further right: key 0 is at -720, key 6 at the centre and
    // key 12 at 720. Odd keys are raised by 14, so key 1 lies at 698 and key 2 at 684 again; the
    // smooth interpolation turns these steps into a bob.
    for (int i = 0; i <= 12; ++i)
        keys.push_back({static_cast<float>(i),
                        {-kDroneTravel + kDroneTravel / 6.0f * static_cast<float>(i),
                         kDroneLane + (i % 2 == 0 ? 0.0f : kDroneBob), 0.0f}});
    flight->Position("", keys, engine::Interpolation::Smooth);
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Idle");
    // No transition leads into this state, so a flight has to be started by entering it directly.
    controller->AddState("Play", flight);
    // One full crossing leads back to Idle, so a flight does not repeat by itself.
    controller->AddTransition("Play", "Idle").ExitTime(1.0f);
    auto* animator = drone->AddComponent<engine::Animator>();
    animator->SetController(controller);
    // Keeps the drone parked at its start, left of the screen, until the animator is enabled.
    animator->SetEnabled(false);
    gift->animator = animator;
    gift->popRandomGift = page;
    ctx.hub->randomGift = drone;
    // Taking the panel's place among the children moves the panel one step later, so it draws over
    // the drone. This needs the income panel to exist already, and the scene builds the wallet and
    // the lot before these popups. If it is not found, the drone keeps its place as the newest
    // child.
    if (engine::GameObject* income = ctx.body->Find("IncomePanel"))
        drone->SetSiblingIndex(income->GetSiblingIndex());
}

// The free-currency page "InAppPurchaseRootCanvasGN": three video offers.
void freeCurrency(MenuContext& ctx) {
    const glm::vec2 size{900, 1160};
    engine::GameObject* page = nullptr;
    auto* panel =
        ui::Page("InAppPurchaseRootCanvasGN", ctx.root, ui::Tr("FREE_CURRENCY_TITLE"), size, &page);
    auto* store = page->AddComponent<InAppPurchase>();
    store->adManager = ctx.ads;
    store->btnClose = ui::SpriteButton("btnClose", panel, "UI/btn_close",
                                       {size.x * 0.5f - 30, size.y * 0.5f - 30}, {110, 110});
    // Used to format the coin amounts for display; the diamond amounts are shown as their
    // constants stand.
    const Formula& f = Formula::GetInstance();
    // One entry per offer, with the address of the store's field that is to receive the button, so
    // the loop below can fill different fields with the same code. An entry with two prizes makes
    // a row with two icons.
    struct Offer {
        const char* name;
        float y;
        std::vector<std::pair<const char*, std::string>> prizes;  // icon, amount
        engine::Ref<engine::Button>* button;
    } offers[] = {
        {"btnCoin",
         330,
         {{"UI/UI_icon_gold", f.Conversion(InAppPurchase::VIDEO_COINS)}},
         &store->btnCoin},
        {"btnDiamond", 20, {{"UI/UI_bg2_day1", InAppPurchase::VIDEO_DIAMONDS}}, &store->btnDiamond},
        {"btnCD",
         -290,
         {{"UI/UI_bg2_day1", InAppPurchase::BOTH_DIAMONDS},
          {"UI/UI_icon_gold", f.Conversion(InAppPurchase::BOTH_COINS)}},
         &store->btnCD},
    };
    // Rows are 270 high and 310 apart, which leaves 40 between them. The suffix "Row" keeps the
    // row's name distinct from the button inside it, which carries the plain name.
    for (const Offer& offer : offers) {
        auto* row = ui::Picture(std::string(offer.name) + "Row", panel, "UI/list_cell",
                                {0, offer.y}, {800, 270}, true);
        // Chosen so that the prizes look centred: a single one puts its icon at -120 and its
        // amount from -65 to 155, while two put their icons at -300 and 30, the second amount
        // ending at 305 within the row's half width of 400.
        float x = offer.prizes.size() == 1 ? -120.0f : -300.0f;
        for (const auto& [icon, amount] : offer.prizes) {
            ui::Picture("Icon", row, icon, {x, 40}, {100, 100});
            // The icon is compared through a std::string because comparing two char pointers would
            // test addresses and not the text.
            ui::Label(
                "Amount", row, "X" + amount, {x + 165, 40}, {220, 90}, 48,
                engine::TextAnchor::MiddleLeft,
                icon == std::string("UI/UI_icon_gold") ? kCoinOrangeOnLight : kDiamondBlueOnLight);
            x += 330.0f;
        }
        *offer.button = videoButton(row, offer.name, {0, -70}, {520, 110}, ui::Tr("VIDEO_GET"));
    }
}

// The rating popup "RatingRoot": the question, then the way to the store page.
void ratingPopup(MenuContext& ctx) {
    engine::GameObject* page = nullptr;
    // The returned panel is not kept: the contents hang on the page, the object that carries the
    // script. Their positions still use the panel's half size, which relies on the panel being
    // centred on the page.
    ui::Page("RatingRoot", ctx.root, ui::Tr("RATING_TITLE"), kPanel, &page);
    // The popup binds its own buttons by these names.
    page->AddComponent<Rating>();
    // The script is added before any of its buttons exist, so it can look them up only after this
    // function has finished. Renaming a button means changing the script too.
    ui::SpriteButton("BtnClose", page, "UI/btn_close", {kPanel.x * 0.5f - 30, kPanel.y * 0.5f - 30},
                     {110, 110});
    // The popup has two steps laid out over the same area, each under a parent of its own, so one
    // switch shows or hides a whole step.
    auto* confirm = ui::Fill("Confirm", page);
    ui::Picture("Heart", confirm, "UI/icon_crown", {0, 170}, {200, 160});
    ui::Label("Question", confirm, ui::Tr("RATING_LIKE"), {0, -10}, {760, 120}, 50,
              engine::TextAnchor::MiddleCenter, ui::kInk);
    ui::TextButton("BtnConfirmLeft", confirm, "UI/btn_grey", {-200, -260}, {340, 130},
                   ui::Tr("RATING_NO"), 42);
    ui::TextButton("BtnConfirmRight", confirm, "UI/btn_green", {200, -260}, {340, 130},
                   ui::Tr("RATING_YES"), 42);
    auto* rate = ui::Fill("Rating", page);
    ui::Picture("Store", rate, "UI/icon_store", {0, 170}, {180, 180});
    auto* ask = ui::Label("Question", rate, ui::Tr("RATING_ASK"), {0, -10}, {760, 140}, 46,
                          engine::TextAnchor::MiddleCenter, ui::kInk);
    // Lets a long translation break into lines within its 760 units instead of running past the
    // 860 wide panel.
    ask->horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    ui::TextButton("BtnRatingLeft", rate, "UI/btn_grey", {-200, -260}, {340, 130},
                   ui::Tr("RATING_LATER"), 42);
    ui::TextButton("BtnRatingRight", rate, "UI/btn_yellow", {200, -260}, {340, 130},
                   ui::Tr("RATING_RATE"), 42);
    // The question comes first; the second step stays hidden so that the two do not overlap.
    rate->SetActive(false);
}

// The leaderboard popup "PopLeaderboard".
void leaderboardPopup(MenuContext& ctx) {
    engine::GameObject* page = nullptr;
    ui::Page("PopLeaderboard", ctx.root, ui::Tr("LEADERBOARD_TITLE"), kPanel, &page);
    // The popup binds its own buttons by these names.
    page->AddComponent<Leaderboard>();
    ui::SpriteButton("BtnClose", page, "UI/btn_close", {kPanel.x * 0.5f - 30, kPanel.y * 0.5f - 30},
                     {110, 110});
    // Groups the trophy and both choices under one parent, apart from the close button.
    auto* content = ui::Fill("ContentRoot", page);
    ui::Picture("Trophy", content, "UI/icon_leaderboard", {0, 180}, {200, 200});
    ui::TextButton("BtnAchievement", content, "UI/btn_blue", {0, -40}, {560, 140},
                   ui::Tr("LEADERBOARD_ACHIEVEMENTS"), 44);
    ui::TextButton("BtnLeaderboard", content, "UI/btn_green", {0, -230}, {560, 140},
                   ui::Tr("LEADERBOARD_RANKS"), 44);
}
}  // namespace

// The small popups of the menu and the drone gift.
void BuildPopupPages(MenuContext& ctx) {
    // Later pages are created above earlier ones, so this order decides which would cover the
    // other if two were open at once.
    freeCurrency(ctx);
    rewardPopup(ctx);
    ratingPopup(ctx);
    leaderboardPopup(ctx);
    droneGift(ctx);
}
