#include <string>

#include "core/GetI18N.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "lot/MainMenu.h"
#include "lot/SelectBG.h"
#include "scenes/mainmenu/MainMenuPages.h"
#include "scenes/ui/UiBuild.h"

namespace {
constexpr int kSceneries = 6;
// An entry is 190 high; the pitch leaves room for the chosen one, which grows to 1.3 times.
constexpr float kEntryHeight = 260.0f;
const glm::vec4 kSceneryColours[kSceneries] = {{0.36f, 0.74f, 0.38f, 1}, {0.95f, 0.72f, 0.3f, 1},
                                               {0.36f, 0.62f, 0.93f, 1}, {0.86f, 0.42f, 0.62f, 1},
                                               {0.55f, 0.45f, 0.85f, 1}, {0.25f, 0.3f, 0.45f, 1}};

// A wide strip of the scenery's race background (hills, skyline, peaks...) as its banner: only
// those rows are kept as a texture, not the whole picture the race shows.
engine::SpritePtr SceneryBanner(int id) {
    return engine::Resources::LoadSpriteRows("AndroidTextureBG/BG" + std::to_string(id) + "-0",
                                             0.40f, 0.70f);
}
}  // namespace

// The background page before a Level race: one entry per scenery (the first, always open, at the
// top, so the open ones lead the list and the locked ones follow in the order they open), each
// showing a strip of its race background, locked under a shade that names the opening level until
// then, in one toggle group; the start control starts the race.
void BuildSelectBGPage(MenuContext& ctx) {
    const glm::vec2 panelSize{900, 1400};
    engine::GameObject* page = nullptr;
    auto* panel = ui::Page("SelectBG", ctx.root, ui::Tr("SELECT_BG_TITLE"), panelSize, &page);
    ui::CloseButton(panel, page, panelSize);

    auto* view = ui::Box("Scroll", panel, {0, 40}, {800, 1040});
    view->AddComponent<engine::RectMask2D>();
    ui::AddImage(view, "UI/panel_inner", true);
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    auto* content = ui::Box("Content", view, {0, 0}, {800, kEntryHeight * kSceneries + 80.0f});
    engine::RectTransform::Of(content)->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0},
                                            {0, kEntryHeight * kSceneries + 80.0f});
    scroll->SetContent(engine::RectTransform::Of(content));
    auto* group = content->AddComponent<engine::ToggleGroup>();

    for (int id = 0; id < kSceneries; ++id) {
        const float y = -40.0f - kEntryHeight * 0.5f - static_cast<float>(id) * kEntryHeight;
        auto* entry = ui::Box("SelectBG" + std::to_string(id), content, {0, 0}, {600, 190});
        engine::RectTransform::Of(entry)->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, y},
                                              {600, 190});
        auto* cell = ui::AddImage(entry, "UI/list_cell", true);
        auto* scenery = ui::Box("Scenery", entry, {0, 0}, {568, 158});
        auto* banner = scenery->AddComponent<engine::Image>();
        banner->SetSprite(SceneryBanner(id));
        banner->SetRaycastTarget(false);
        auto* badge = ui::Picture("Badge", scenery, "UI/panel_inner", {-224, 0}, {96, 96}, true);
        badge->GetComponent<engine::Image>()->SetColor(kSceneryColours[id]);
        ui::Label("Number", badge, std::to_string(id + 1), {0, 2}, {96, 96}, 60);
        auto* check = ui::Picture("Check", entry, "UI/icon_check", {262, 62}, {80, 80});
        // Locked: the banner darkens under a lock and the level that opens it.
        auto* lock = ui::Fill("lockImg", entry);
        ui::AddImage(lock, "UI/list_cell", true)->SetColor({0.12f, 0.13f, 0.22f, 0.78f});
        ui::Picture("Lock", lock, "UI/icon_lock", {-200, 0}, {96, 96});
        auto* text = ui::Label("text", lock, "", {60, 0}, {420, 80}, 42);
        auto* localised = text->gameObject()->AddComponent<GetI18N>();
        localised->isOpenLocalize = false;

        auto* toggle = entry->AddComponent<engine::Toggle>();
        toggle->SetTargetGraphic(cell);
        toggle->SetGraphic(check->GetComponent<engine::Image>());
        toggle->SetGroup(group);
        auto* select = entry->AddComponent<SelectBG>();
        select->ID = id;
        select->lockImg = lock;
        select->scrollRect = scroll;
        select->text = localised;
    }

    auto* go = ui::TextButton("BtnStartRace", panel, "UI/btn_green", {0, -600}, {440, 150},
                              ui::Tr("MENU_START"), 56);
    engine::Ref<MainMenu> menu(ctx.menu);
    go->onClick.AddListener([menu] {
        if (menu) menu->StartRunGame();
    });
}
