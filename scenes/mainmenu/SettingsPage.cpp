#include "lot/SettingsPage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "lot/MainMenu.h"
#include "lot/SettingsButton.h"
#include "scenes/mainmenu/MainMenuPages.h"
#include "scenes/ui/UiBuild.h"

namespace {
// Widths and the close button's place derive from this size: rows are 900 - 120 = 780 wide, which
// leaves 60 free on either side.
const glm::vec2 kPanel{900.0f, 1400.0f};
// The step buttons are placed from this width. Their centres lie at 250 + 85 = 335 either side of
// the middle, and at 110 wide they span 280 to 390: 30 clear of the slider's end and flush with
// the edge of the 780 wide row.
constexpr float kSliderWidth = 500.0f;

// One volume row: the caption with the value at its right, then "-", the slider and "+".
engine::Slider* volumeRow(engine::GameObject* panel, const char* name, const std::string& caption,
                          float y, engine::Text** valueOut, engine::Button** downOut,
                          engine::Button** upOut) {
    auto* row = ui::Box(name, panel, {0, y}, {kPanel.x - 120.0f, 200});
    ui::Label("Caption", row, caption, {-140, 50}, {500, 70}, 46, engine::TextAnchor::MiddleLeft,
              ui::kInk);
    *valueOut = ui::Label("Value", row, "100%", {250, 50}, {200, 70}, 44,
                          engine::TextAnchor::MiddleRight, ui::kInk);

    auto* track = ui::Box("Slider", row, {0, -40}, {kSliderWidth, 48});
    ui::AddImage(track, "UI/progress_bg", true);
    auto* fillArea = ui::Fill("FillArea", track);
    auto* fill = ui::Fill("Fill", fillArea);
    // The fill gives up raycasts so that it does not take presses meant for the slider under it.
    ui::AddImage(fill, "UI/progress_fill", true)->SetRaycastTarget(false);
    auto* handleArea = ui::Fill("HandleSlideArea", track);
    auto* handle = ui::Box("Handle", handleArea, {0, 0}, {72, 72});
    ui::Picture("Knob", handle, "UI/slider_knob", {0, 0}, {72, 72});
    // The Slider sits on the track object itself, and is told which rects are its fill and handle
    // once both exist.
    auto* slider = track->AddComponent<engine::Slider>();
    slider->SetFillRect(engine::RectTransform::Of(fill));
    slider->SetHandleRect(engine::RectTransform::Of(handle));

    *downOut = ui::TextButton("BtnDown", row, "UI/btn_grey", {-kSliderWidth * 0.5f - 85.0f, -40},
                              {110, 96}, "-", 60);
    *upOut = ui::TextButton("BtnUp", row, "UI/btn_grey", {kSliderWidth * 0.5f + 85.0f, -40},
                            {110, 96}, "+", 60);
    return slider;
}
}  // namespace

// The gear button below the sound switch in the right column, and the settings page it opens:
// the language row, the two volume rows, the vibration switch, then the export and import of the
// player's progress.
void BuildSettingsPage(MenuContext& ctx) {
    auto* gear = ui::SpriteButton("btnSettings", ctx.body, "UI/icon_settings", {450, -160},
                                  {120, 120}, ui::Tr("MENU_SETTINGS"));
    gear->gameObject()->AddComponent<SettingsButton>();
    // Drawn with the other page buttons, under the tutorial's mask.
    if (ctx.menu->btnSound)
        gear->gameObject()->SetSiblingIndex(ctx.menu->btnSound->gameObject()->GetSiblingIndex() +
                                            1);

    engine::GameObject* pageObject = nullptr;
    auto* panel = ui::Page("SettingsPage", ctx.root, ui::Tr("SETTINGS_TITLE"), kPanel, &pageObject);
    auto* page = pageObject->AddComponent<SettingsPage>();

    // The language: its caption, then the current choice between "<" and ">".
    auto* language = ui::Box("Language", panel, {0, 470}, {kPanel.x - 120.0f, 200});
    ui::Label("Caption", language, ui::Tr("SETTINGS_LANGUAGE"), {0, 50}, {kPanel.x - 120.0f, 70},
              46, engine::TextAnchor::MiddleLeft, ui::kInk);
    page->btnLanguagePrevious =
        ui::TextButton("BtnPrevious", language, "UI/btn_grey", {-kSliderWidth * 0.5f - 85.0f, -40},
                       {110, 96}, "<", 56);
    page->btnLanguageNext = ui::TextButton("BtnNext", language, "UI/btn_grey",
                                           {kSliderWidth * 0.5f + 85.0f, -40}, {110, 96}, ">", 56);
    auto* choice =
        ui::Picture("Choice", language, "UI/progress_bg", {0, -40}, {kSliderWidth, 96}, true);
    page->txtLanguage = ui::Label("Value", choice, "", {0, 2}, {kSliderWidth - 40.0f, 80}, 44);

    engine::Text* value = nullptr;
    engine::Button *down = nullptr, *up = nullptr;
    page->sliderMusic =
        volumeRow(panel, "Music", ui::Tr("SETTINGS_MUSIC"), 230, &value, &down, &up);
    page->txtMusicValue = value;
    page->btnMusicDown = down;
    page->btnMusicUp = up;
    page->sliderEffects =
        volumeRow(panel, "Effects", ui::Tr("SETTINGS_EFFECTS"), -10, &value, &down, &up);
    page->txtEffectsValue = value;
    page->btnEffectsDown = down;
    page->btnEffectsUp = up;

    // The race's vibration: the caption, and a switch that shows its state.
    auto* vibration = ui::Box("Vibration", panel, {0, -150}, {kPanel.x - 120.0f, 84});
    ui::Label("Caption", vibration, ui::Tr("SETTINGS_VIBRATION"), {-140, 0}, {500, 70}, 42,
              engine::TextAnchor::MiddleLeft, ui::kInk);
    // In the column of the "+" buttons above it: the arrow keys reach it from them.
    page->btnVibration = ui::TextButton("BtnSwitch", vibration, "UI/btn_grey",
                                        {kSliderWidth * 0.5f + 85.0f, 0}, {150, 80}, "", 38);
    page->txtVibration =
        page->btnVibration->gameObject()->GetComponentInChildren<engine::Text>(true);
    auto* hint =
        ui::Label("ProgressHint", panel, ui::Tr("SETTINGS_PROGRESS_HINT"), {0, -250},
                  {kPanel.x - 140.0f, 110}, 36, engine::TextAnchor::MiddleCenter, ui::kInk);
    hint->horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    page->btnExport = ui::TextButton("BtnExport", panel, "UI/btn_green", {0, -390}, {620, 130},
                                     ui::Tr("SETTINGS_EXPORT"), 44);
    page->btnImport = ui::TextButton("BtnImport", panel, "UI/btn_blue", {0, -540}, {620, 130},
                                     ui::Tr("SETTINGS_IMPORT"), 44);
    page->btnClose =
        ui::SpriteButton("BtnClose", panel, "UI/btn_close",
                         {kPanel.x * 0.5f - 30.0f, kPanel.y * 0.5f - 30.0f}, {110, 110});

    // The buses follow the stored volumes from the first menu on (and again after an import).
    SettingsPage::ApplyStoredVolumes();
}
