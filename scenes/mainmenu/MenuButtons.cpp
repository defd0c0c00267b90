#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lot/MainMenu.h"
#include "lot/UpdateMainMenu.h"
#include "scenes/mainmenu/MainMenuPages.h"
#include "scenes/ui/UiBuild.h"

namespace {
// The page columns and their captions stay inside the canvas's edges.
constexpr float kColumnX = 450.0f;
const glm::vec2 kIcon{120.0f, 120.0f};

engine::Image* redDot(engine::GameObject* button, const char* name) {
    auto* dot = ui::Picture(name, button, "UI/red_dot", {44, 44}, {40, 40});
    dot->SetActive(false);
    return dot->GetComponent<engine::Image>();
}

engine::Button* raceButton(engine::GameObject* parent, const char* name, const char* sprite,
                           const char* icon, glm::vec2 pos, glm::vec2 size,
                           const std::string& caption, int fontSize) {
    auto* button = ui::TextButton(name, parent, sprite, pos, size, caption, fontSize);
    auto* captionText = button->gameObject()->Find("Caption")->GetComponent<engine::Text>();
    auto* rect = captionText->gameObject();
    // The caption takes the part of the button right of the icon, short of the button's edge.
    const float left = -size.x * 0.5f + size.y * 0.81f, right = size.x * 0.5f - 16.0f;
    rect->SetLocalPosition({(left + right) * 0.5f, 4.0f, 0.0f});
    auto* transform = engine::RectTransform::Of(rect);
    transform->SetSizeDelta({right - left, transform->sizeDelta().y});
    ui::Picture("Icon", button->gameObject(), icon, {-size.x * 0.5f + size.y * 0.5f, 4},
                {size.y * 0.62f, size.y * 0.62f});
    return button;
}
}  // namespace

// The buttons around the lot: pages on the left and right, the three races at the bottom with
// the Endless and Arena covers and the Endless record badge.
void BuildMenuButtons(MenuContext& ctx) {
    MainMenu& menu = *ctx.menu;
    UpdateMainMenu& hub = *ctx.hub;
    engine::GameObject* body = ctx.body;
    // A column's caption runs from the canvas's edge to the lot's bays (the tutorial's mask
    // leaves the bays bright), a little off the icon's centre.
    auto column = [&](const char* name, const char* icon, float x, float y, const char* caption) {
        engine::Button* button = ui::SpriteButton(name, body, icon, {x, y}, kIcon, ui::Tr(caption));
        engine::GameObject* text = button->gameObject()->Find("Caption");
        const float shift = (540.0f - kPageColumnWidth * 0.5f - kColumnX) * (x < 0 ? -1.0f : 1.0f);
        text->SetLocalPosition({shift, text->localPosition().y, 0.0f});
        auto* rect = engine::RectTransform::Of(text);
        rect->SetSizeDelta({kPageColumnWidth, rect->sizeDelta().y});
        return button;
    };
    auto left = [&](const char* name, const char* icon, float y, const char* caption) {
        return column(name, icon, -kColumnX, y, caption);
    };
    auto right = [&](const char* name, const char* icon, float y, const char* caption) {
        return column(name, icon, kColumnX, y, caption);
    };
    menu.btnShare = left("btnShare", "UI/icon_share", 560, "MENU_SHARE");
    menu.garage = left("garage", "UI/icon_garage", 380, "MENU_GARAGE");
    menu.btnStore = left("btnStore", "UI/icon_store", 200, "MENU_STORE");
    menu.btnLeaderBoard = left("btnLeaderBoard", "UI/icon_leaderboard", 20, "MENU_RANK");
    menu.btnTurntable = right("btnTurntable", "UI/icon_turntable", 560, "MENU_WHEEL");
    menu.btnCheckIn = right("btnCheckIn", "UI/icon_checkin", 380, "MENU_CHECKIN");
    hub.imageCheckInRedDot = redDot(menu.btnCheckIn->gameObject(), "imageCheckInRedDot");
    menu.btnTask = right("btnTask", "UI/icon_task", 200, "MENU_TASKS");
    hub.imageTaskRedDot = redDot(menu.btnTask->gameObject(), "imageTaskRedDot");
    menu.btnSound = right("btnSound", "UI/UI_btn_sound_open", 20, "MENU_SOUND");
    hub.btnPlaySound = menu.btnSound;

    // A crown under the leaderboard button; the offline popup hides it once it is answered.
    auto* carMenu = ui::Fill("CarMenu", body);
    ui::Picture("leaderboard", carMenu, "UI/icon_crown", {-kColumnX, -110}, {90, 72});

    // The two modes take the room out to the canvas's edges: their captions are long words.
    menu.btnStart = raceButton(body, "btnStart", "UI/btn_green", "UI/icon_play", {0, -790},
                               {380, 170}, ui::Tr("MENU_START"), 62);
    menu.btnEndless = raceButton(body, "btnEndless", "UI/btn_blue", "UI/icon_endless",
                                 {-kModeButtonX, -790}, {300, 150}, ui::Tr("MENU_ENDLESS"), 34);
    menu.btnArena = raceButton(body, "btnArena", "UI/btn_yellow", "UI/icon_arena",
                               {kModeButtonX, -790}, {300, 150}, ui::Tr("MENU_ARENA"), 34);

    // A locked mode greys its button and puts a lock in place of its icon; the caption stays on
    // top so the player still reads which mode it is. The cover is a button of its own, so a tap
    // on a locked mode reaches the cover and never the mode's button.
    auto cover = [](engine::Button* button, const char* name,
                    engine::Ref<engine::Button>& coverButton) {
        engine::GameObject* o = button->gameObject();
        const glm::vec2 size = engine::RectTransform::Of(o)->rect().size;
        auto* shade = ui::Fill(name, o);
        auto* image = ui::AddImage(shade, "UI/btn_grey", true);
        image->SetColor({1, 1, 1, 0.9f});
        ui::Picture("Lock", shade, "UI/icon_lock", {-size.x * 0.5f + size.y * 0.5f, 4},
                    {size.y * 0.56f, size.y * 0.56f});
        o->Find("Caption")->SetAsLastSibling();
        coverButton = shade->AddComponent<engine::Button>();
        return image;
    };
    hub.imgEndlessCover = cover(menu.btnEndless.get(), "imgEndlessCover", menu.btnEndlessCover);
    hub.imgArenaCover = cover(menu.btnArena.get(), "imgArenaCover", menu.btnArenaCover);
    // The races keep to the bottom edge of a tall phone, under the thumb.
    for (engine::Button* race : {menu.btnStart.get(), menu.btnEndless.get(), menu.btnArena.get()})
        ui::PinTo(race->gameObject(), ui::Edge::Bottom);

    // The Endless record hangs on the button's lower edge, below the mode's level above it.
    auto* badge = ui::Picture("imgEndlessPeople", menu.btnEndless->gameObject(), "UI/counter_bg",
                              {0, -80}, {210, 54}, true);
    hub.imgEndlessPeople = badge->GetComponent<engine::Image>();
    hub.txtEndlessPeopleNum =
        ui::Label("txtEndlessPeopleNum", menu.btnEndless->gameObject(), "0m", {0, -78}, {210, 54},
                  32, engine::TextAnchor::MiddleCenter, ui::kGold);
    badge->SetActive(false);
    hub.txtEndlessPeopleNum->gameObject()->SetActive(false);
}
