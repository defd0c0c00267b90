/*
 * Builds the gold store page: one panel with two tab headers, a list of car cells and a list of
 * earning-card cells laid over each other in the same place. Each cell gets its own script, whose
 * public fields are filled here with the images, labels and buttons just created, so the scripts
 * need no lookup by name. Taps travel from a button through a small closure to a method of the
 * cell's script or of the page's GoldStoreScript. The page starts on the car tab, with the card
 * list switched off.
 */
#include "core/AdManager.h"
#include "core/GetI18N.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lot/GoldStoreCarScript.h"
#include "lot/GoldStorePropsScript.h"
#include "lot/GoldStoreScript.h"
#include "race/content/CarModels.h"
#include "scenes/mainmenu/MainMenuPages.h"
#include "scenes/mainmenu/PageScrollList.h"
#include "scenes/ui/UiBuild.h"

namespace {
// Rows of the earning-card table the store is laid out for; unused cells hide.
constexpr int kEarningCards = 10;
// Serves both as the size of a cell's picture and as the cell size given to the lists, so the two
// cannot drift apart. The 900 wide viewport leaves 40 units beside a cell.
const glm::vec2 kCell{860, 190};
// Centred at x 260 in a cell, the button spans 120 to 400 and ends 30 units short of the cell's
// right edge at 430.
const glm::vec2 kBuyButton{280, 112};

// Makes a label and adds a GetI18N to it. With a key the text is translated at once and the
// localize flag is on; without one the label starts blank with the flag off, so its text has to be
// set from elsewhere.
GetI18N* holder(engine::GameObject* parent, const char* name, glm::vec2 pos, glm::vec2 size,
                int fontSize, engine::TextAnchor alignment, const glm::vec4& color,
                const std::string& key = "") {
    auto* text = ui::Label(name, parent, key.empty() ? "" : ui::Tr(key), pos, size, fontSize,
                           alignment, color);
    auto* h = text->gameObject()->AddComponent<GetI18N>();
    h->key = key;
    h->isOpenLocalize = !key.empty();
    return h;
}

// Builds one car cell. Here the id goes into nothing but the object's name, as in "GoldStoreCar7",
// and into the order of the cells in the list; the picture and the title start blank.
void carCell(GoldStoreScript* store, engine::GameObject* list, int id) {
    auto* o =
        ui::Picture("GoldStoreCar" + std::to_string(id), list, "UI/list_cell", {0, 0}, kCell, true);
    auto* cell = o->AddComponent<GoldStoreCarScript>();
    ui::Picture("CarBack", o, "UI/panel_inner", {-320, 0}, {170, 160}, true)
        ->GetComponent<engine::Image>()
        ->SetColor({0.82f, 0.90f, 1.0f, 1.0f});
    cell->catImage =
        ui::Picture("catImage", o, "", {-320, 0}, {150, 150})->GetComponent<engine::Image>();
    cell->carTitltText = ui::Label("carTitltText", o, "", {-70, 0}, {260, 80}, 48,
                                   engine::TextAnchor::MiddleLeft, ui::kInk);
    cell->CarButton = ui::SpriteButton("CarButton", o, "UI/UI_shop_btn_lv", {260, 0}, kBuyButton);
    engine::GameObject* button = cell->CarButton->gameObject();
    // Picture and text share the button without overlapping: the picture spans -124 to -60 and
    // buttonText, 180 wide around 30, runs from -60 to 120.
    cell->buttonImage =
        ui::Picture("buttonImage", button, "", {-92, 4}, {64, 64})->GetComponent<engine::Image>();
    cell->buttonText = holder(button, "buttonText", {30, 4}, {180, 80}, 40,
                              engine::TextAnchor::MiddleCenter, ui::kWhite);
    // Laid across nearly the whole button, over the same place as buttonText and FreeText, so
    // these texts are alternatives and would overprint if shown together.
    cell->buttonUnlockText = holder(button, "buttonUnlockText", {0, 4}, {260, 80}, 30,
                                    engine::TextAnchor::MiddleCenter, ui::kWhite);
    cell->FreeText = holder(button, "FreeText", {24, 4}, {200, 80}, 40,
                            engine::TextAnchor::MiddleCenter, ui::kWhite, "GOLD_STORE_FREE");
    // A child of FreeText rather than of the button, so the video icon comes and goes with that
    // text.
    ui::Picture("VideoIcon", cell->FreeText->gameObject(), "UI/icon_video", {-104, 0}, {60, 60});
    // The button keeps the closure, so it holds a Ref and tests it before the call instead of
    // relying on a raw pointer to the cell script.
    engine::Ref<GoldStoreCarScript> ref(cell);
    cell->CarButton->onClick.AddListener([ref] {
        if (ref) ref->BuyCarTapWay();
    });
}

// Builds one earning-card cell with three alternatives for its right side, all at {260, 0}: the
// coin button, the "bought" text and the grey locked button. None of them is switched off here, so
// the choice between them is not made in this function.
void cardCell(engine::GameObject* list, int index) {
    auto* o = ui::Picture("GoldStoreProps" + std::to_string(index), list, "UI/list_cell", {0, 0},
                          kCell, true);
    auto* cell = o->AddComponent<GoldStorePropsScript>();
    cell->PropsImage = ui::Picture("PropsImage", o, "UI/icon_card", {-330, 0}, {130, 130})
                           ->GetComponent<engine::Image>();
    // The title and the bonus end before the buy button, so the card's level always shows.
    cell->PropsTitleText = holder(o, "PropsTitleText", {-65, 32}, {350, 60}, 42,
                                  engine::TextAnchor::MiddleLeft, ui::kInk);
    cell->PropsSubTitleText = holder(o, "PropsSubTitleText", {-65, -32}, {350, 56}, 36,
                                     engine::TextAnchor::MiddleLeft, {0.08f, 0.45f, 0.14f, 1});
    cell->BuyPropsButton =
        ui::SpriteButton("BuyPropsButton", o, "UI/UI_shop_btn_lv", {260, 0}, kBuyButton);
    cell->GoldCoinImage = ui::Picture("GoldCoinImage", cell->BuyPropsButton->gameObject(),
                                      "UI/UI_icon_gold", {-92, 4}, {64, 64})
                              ->GetComponent<engine::Image>();
    cell->GoldCoinText =
        ui::Label("GoldCoinText", cell->BuyPropsButton->gameObject(), "", {30, 4}, {180, 80}, 40);
    // Hangs on the cell, not on the buy button, so it can still be seen when that button is
    // hidden.
    cell->buttonUnlockText =
        holder(o, "buttonUnlockText", {260, 0}, {280, 80}, 40, engine::TextAnchor::MiddleCenter,
               {0.2f, 0.6f, 0.25f, 1}, "GOLD_STORE_PROPS_BOUGHT");
    ui::Picture("Check", cell->buttonUnlockText->gameObject(), "UI/icon_check", {-120, 0},
                {64, 64});
    cell->BuyCarButton =
        ui::SpriteButton("BuyCarButton", o, "UI/UI_task_btn_gray", {260, 0}, kBuyButton);
    ui::Picture("Lock", cell->BuyCarButton->gameObject(), "UI/icon_lock", {-88, 4}, {60, 60});
    ui::Label("Caption", cell->BuyCarButton->gameObject(), ui::Tr("GOLD_STORE_PROPS_LOCKED"),
              {26, 4}, {190, 80}, 34);
    // A card on sale is bought with its coin button; a locked one waits for the card before it.
    engine::Ref<GoldStorePropsScript> ref(cell);
    // Only the coin button gets a listener here.
    cell->BuyPropsButton->onClick.AddListener([ref] {
        if (ref) ref->BuyEarningsCarTapWay();
    });
}

// Makes one tab header and returns its image, because the selected tab is marked by swapping the
// sprite. The method to call is passed as a member pointer, so both tabs share this code.
engine::Image* tab(GoldStoreScript* store, engine::GameObject* panel, const char* name, float x,
                   const char* caption, void (GoldStoreScript::*tap)()) {
    // At x -210 and 210 the two 400 wide tabs span -410 to -10 and 10 to 410, which leaves a gap
    // of 20 between them.
    auto* button = ui::SpriteButton(name, panel, "UI/button_biaoti_3", {x, 590}, {400, 112});
    // The caption keeps clear of the tab's rounded ends: long words shrink inside that margin.
    ui::Label("Caption", button->gameObject(), ui::Tr(caption), {0, 2}, {330, 100}, 42);
    engine::Ref<GoldStoreScript> ref(store);
    button->onClick.AddListener([ref, tap] {
        if (ref) (ref.get()->*tap)();
    });
    return button->gameObject()->GetComponent<engine::Image>();
}
}  // namespace

// The gold store "GoldStoreCanvas": the car tab (a buy cell per catalogue car) and the
// earning-card tab, switched by the two headers.
void BuildGoldStorePage(MenuContext& ctx) {
    const glm::vec2 size{980, 1600};
    engine::GameObject* page = nullptr;
    // The call yields two objects: the returned panel carries the visible parts, while the page
    // written through the last argument carries the script.
    auto* panel = ui::Page("GoldStoreCanvas", ctx.root, ui::Tr("MENU_STORE"), size, &page);
    auto* store = page->AddComponent<GoldStoreScript>();
    store->adManager = ctx.ads;
    // Centred 30 units inside the panel's corner, the 110 wide button sticks out 25 units past
    // both edges.
    auto* close = ui::SpriteButton("BtnClose", panel, "UI/btn_close",
                                   {size.x * 0.5f - 30, size.y * 0.5f - 30}, {110, 110});
    engine::Ref<GoldStoreScript> ref(store);
    close->onClick.AddListener([ref] {
        if (ref) ref->CloseGoldStore();
    });

    store->TopImageOne = tab(store, panel, "TopImageOne", -210, "GOLD_STORE_TAB_CARS",
                             &GoldStoreScript::TapCarViewShow);
    store->TopImageTwo = tab(store, panel, "TopImageTwo", 210, "GOLD_STORE_TAB_CARDS",
                             &GoldStoreScript::TapPropsViewShow);
    // The car tab opens first.
    store->TopImageOne->SetSprite(engine::Resources::LoadSprite("UI/button_biaoti_4"));

    // The list call returns the content that cells are added to and hands back the view around it;
    // the store keeps both.
    engine::GameObject* carView = nullptr;
    engine::GameObject* cars =
        PageScrollList("CarScrollView", panel, {0, -110}, {900, 1300}, kCell, 1, 14.0f, &carView);
    store->CarScrollView = carView;
    store->goldStoreCarListView = cars;
    // The loop runs over the whole car catalogue, so a new car model gets its cell without a
    // change here.
    for (int id = 0; id < CarModels::COUNT; ++id) carCell(store, cars, id);

    engine::GameObject* cardView = nullptr;
    engine::GameObject* cards = PageScrollList("PropsScrollView", panel, {0, -110}, {900, 1300},
                                               kCell, 1, 14.0f, &cardView);
    store->PropsScrollView = cardView;
    store->goldStorePropsListView = cards;
    for (int i = 0; i < kEarningCards; ++i) cardCell(cards, i);
    // Both views lie at the same position and size, so just one may be active. This must agree
    // with the header given the selected sprite above.
    cardView->SetActive(false);
}
