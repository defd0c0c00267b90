#include "core/GetI18N.h"
#include "core/I18N.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lot/CarModelView.h"
#include "lot/CarPlace.h"
#include "lot/Garage.h"
#include "race/content/CarModels.h"
#include "scenes/mainmenu/MainMenuPages.h"
#include "scenes/mainmenu/PageScrollList.h"
#include "scenes/ui/UiBuild.h"

namespace {
// A deep orange that reads on the cream panel (a light orange did not).
const glm::vec4 kIncomeBrown{0.62f, 0.30f, 0.0f, 1.0f};

// Makes an empty text with a GetI18N on the same object. No key is set, so localisation stays off
// and the text has to be given from code.
GetI18N* textHolder(engine::GameObject* parent, const char* name, glm::vec2 pos, glm::vec2 size,
                    int fontSize, const glm::vec4& color) {
    auto* text =
        ui::Label(name, parent, "", pos, size, fontSize, engine::TextAnchor::MiddleCenter, color);
    auto* holder = text->gameObject()->AddComponent<GetI18N>();
    holder->isOpenLocalize = false;
    return holder;
}
}  // namespace

// The garage page "GarageRootCanvas": the racing car turning on a stage with its level, property
// and parking income, and below it a scrolling grid with a tile per catalogue car.
void BuildGaragePage(MenuContext& ctx) {
    const glm::vec2 size{980, 1600};
    engine::GameObject* page = nullptr;
    auto* panel = ui::Page("GarageRootCanvas", ctx.root, ui::Tr("MENU_GARAGE"), size, &page);
    auto* garage = page->AddComponent<Garage>();
    auto* close = ui::SpriteButton("BtnClose", panel, "UI/btn_close",
                                   {size.x * 0.5f - 30, size.y * 0.5f - 30}, {110, 110});
    engine::Ref<Garage> ref(garage);
    close->onClick.AddListener([ref] {
        if (ref) ref->CloseGarage();
    });

    auto* stage = ui::Picture("Stage", panel, "UI/panel_inner", {0, 470}, {880, 440}, true);
    stage->GetComponent<engine::Image>()->SetColor({0.80f, 0.88f, 1.0f, 1.0f});
    ui::Picture("Floor", stage, "UI/car_floor", {0, -85}, {600, 150});
    auto* car3DRoot = ui::Box("car3DRoot", stage, {0, 10}, {600, 360});
    auto* view = car3DRoot->AddComponent<CarModelView>();
    view->zoom = 1.35f;
    view->SetRaycastTarget(false);
    garage->car3DRoot = car3DRoot;
    garage->textLevel = textHolder(panel, "textLevel", {0, 205}, {860, 60}, 42, ui::kInk);
    garage->textFangZhiJiangLi =
        textHolder(panel, "textFangZhiJiangLi", {0, 145}, {860, 56}, 38, kIncomeBrown);

    auto* list = PageScrollList("CarScroll", panel, {0, -330}, {880, 870}, {196, 196}, 4, 14.0f);
    garage->carList = list;
    for (int id = 0; id < CarModels::COUNT; ++id) {
        auto* tile = ui::Box("CarPlace" + std::to_string(id), list, {0, 0}, {196, 196});
        auto* place = tile->AddComponent<CarPlace>();
        place->background = ui::AddImage(tile, "UI/UI_garage_icon_show_gray");
        // The car above its level, both inside the tile's frame; dark ink reads on every tile
        // colour.
        place->carImage = ui::SpriteButton("carImage", tile, "", {0, 16}, {130, 130});
        ui::Label("Level", tile, I18N::Format(ui::Tr("CAR_LEVEL_SHORT"), {std::to_string(id + 1)}),
                  {0, -66}, {160, 34}, 28, engine::TextAnchor::MiddleCenter, ui::kInk);
        place->imgLock = ui::Picture("imgLock", tile, "UI/icon_lock", {58, 58}, {64, 64})
                             ->GetComponent<engine::Image>();
    }
}
