/*
 * Builds the page "Task", which stacks a seven-day check-in panel above a list of task cells. The
 * builders lay out the widgets and store them in the fields of CheckIn, TaskScene and TaskScript;
 * texts that start empty are left for those components to fill. Taps on the days and on the video
 * button go to CheckIn, and the close button goes to TaskScene. The page is switched off before
 * anything is added to it, and both panels must exist before the close button is made, because
 * that step looks them up by name.
 */
#include <array>
#include <string>

#include "core/GetI18N.h"
#include "daily/CheckIn.h"
#include "daily/TaskScene.h"
#include "daily/TaskScript.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/mainmenu/MainMenuPages.h"
#include "scenes/ui/UiBuild.h"

namespace {
// Cells in the task list: one per task the shipped table lists (six rows, the first never shown).
constexpr int kTaskCells = 5;
const glm::vec4 kClaimedGreen{0.20f, 0.62f, 0.32f, 1.0f};

// Puts a GetI18N beside the Text on the same object and returns it, for fields that hold the
// localiser instead of the Text. Each call adds another component, so call it once per label.
GetI18N* holder(engine::Text* text) {
    auto* h = text->gameObject()->AddComponent<GetI18N>();
    h->isOpenLocalize = false;  // the page fills it
    return h;
}

// Returns the framed object itself, so callers attach their component and children directly to it.
engine::GameObject* panel(const std::string& name, engine::GameObject* parent, glm::vec2 pos,
                          glm::vec2 size, const std::string& title) {
    auto* o = ui::Box(name, parent, pos, size);
    ui::AddImage(o, "UI/panel", true);
    ui::HeaderRibbon(o, size, title, 560.0f, 110.0f, 46);
    return o;
}

// The seven days: four on the first row, days 5 and 6 and the wide day 7 on the second.
void buildCheckIn(engine::GameObject* task, MenuContext& ctx) {
    auto* root = panel("CheckInRootCanvas", task, {0, 440}, {1000, 820}, ui::Tr("CHECK_IN_TITLE"));
    auto* checkIn = root->AddComponent<CheckIn>();
    checkIn->adManager = ctx.ads;
    engine::Ref<CheckIn> ref(checkIn);
    for (int k = 0; k < CheckIn::DAYS; ++k) {
        const bool wide = k == CheckIn::DAYS - 1;
        // The columns are 230 apart, from -345 (k = 0) to 345 (k = 3), which leaves 30 between
        // boxes 200 wide. The second row restarts at -345 for k = 4 and puts k = 5 at -115. The
        // wide day is centred on 230, midway between the last two columns, and spans 20 to 440.
        const glm::vec2 pos = k < 4 ? glm::vec2{-345.0f + 230.0f * k, 160.0f}
                                    : (wide ? glm::vec2{230.0f, -110.0f}
                                            : glm::vec2{-345.0f + 230.0f * (k - 4), -110.0f});
        const glm::vec2 size = wide ? glm::vec2{420, 240} : glm::vec2{200, 240};
        auto* day = ui::Box("Day" + std::to_string(k + 1), root, pos, size);
        ui::AddImage(day, wide ? "UI/checkin_day7" : "UI/checkin_day");
        auto* button = day->AddComponent<engine::Button>();
        button->pressedScale = 0.95f;
        // A slot holds pointers to members of CheckIn, which lets one loop fill and wire seven
        // separate sets of fields. The listener captures the slot by value because it runs long
        // after this iteration's local is gone.
        const CheckIn::DaySlot slot = CheckIn::DaySlots()[static_cast<size_t>(k)];
        button->onClick.AddListener([ref, slot] {
            if (ref) (ref.get()->*slot.tap)();
        });
        checkIn->*slot.title = holder(ui::Label("Title", day, "", {0, 92}, {size.x, 50}, 32,
                                                engine::TextAnchor::MiddleCenter, ui::kInk));
        ui::Picture("Diamond", day, "UI/UI_bg2_day1", {0, 4},
                    wide ? glm::vec2{130, 130} : glm::vec2{100, 100});
        checkIn->*slot.number = ui::Label("Number", day, "", {0, -82}, {size.x, 50}, 40,
                                          engine::TextAnchor::MiddleCenter, ui::kInk);
        // The mark keeps the size of a normal day, 200 x 240, so on the wide day it covers only
        // the middle. It starts hidden.
        auto* claimed = ui::Picture("Claimed", day, "UI/checkin_claimed", {0, 0}, {200, 240});
        claimed->SetActive(false);
        checkIn->*slot.claimed = claimed->GetComponent<engine::Image>();
    }
    checkIn->CheckTwoButton =
        ui::SpriteButton("CheckTwoButton", root, "UI/UI_btn_3beilingqu", {0, -320}, {440, 130});
    // The caption keeps clear of the camera drawn at the button's left end.
    ui::Label("Caption", checkIn->CheckTwoButton->gameObject(), ui::Tr("CHECK_IN_VIDEO"), {50, 4},
              {300, 80}, 34);
    checkIn->CheckTwoButton->onClick.AddListener([ref] {
        if (ref) ref->TapSeeAdCheckIn();
    });
    // The button and AlreadyText share the position (0, -320), so only one should show at a time.
    // The builder leaves the text active and the button hidden.
    checkIn->CheckTwoButton->gameObject()->SetActive(false);
    checkIn->AlreadyText = ui::Label("AlreadyText", root, ui::Tr("CHECK_IN_DONE"), {0, -320},
                                     {900, 80}, 38, engine::TextAnchor::MiddleCenter, kClaimedGreen)
                               ->gameObject();
}

void buildTaskCell(engine::GameObject* list, int k) {
    // Cells 140 high at a pitch of 152 leave gaps of 12. The centres run from 300 (k = 0) to -308
    // (k = 4), so the last cell ends at -378, inside the list's lower edge at -390.
    auto* cellObject =
        ui::Box("TaskCell" + std::to_string(k), list, {0, 300.0f - 152.0f * k}, {940, 140});
    // The cell background and both bar images opt out of raycasts, as they are only decoration;
    // the receive button's image below keeps its default.
    ui::AddImage(cellObject, "UI/list_cell", true)->SetRaycastTarget(false);
    auto* cell = cellObject->AddComponent<TaskScript>();
    cell->taskTitleText = holder(ui::Label("Title", cellObject, "", {-205, 30}, {480, 50}, 38,
                                           engine::TextAnchor::MiddleLeft, ui::kInk));

    auto* bar = ui::Box("LIneImage", cellObject, {-325, -32}, {TaskScript::BAR_WIDTH, 28});
    cell->LIneImage = ui::AddImage(bar, "UI/progress_bg", true);
    cell->LIneImage->SetRaycastTarget(false);
    auto* fill = ui::Box("taskLineChooseImage", bar, {0, 0}, {0, TaskScript::BAR_HEIGHT});
    // Both anchors sit at the middle of the bar's left edge, so the fill's width is an absolute
    // size that does not stretch with the bar. It starts at 0, an empty bar.
    engine::RectTransform::Of(fill)->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    cell->taskLineChooseImage = ui::AddImage(fill, "UI/progress_fill", true);
    cell->taskLineChooseImage->SetRaycastTarget(false);
    cell->taskProgressText = ui::Label("taskProgressText", cellObject, "", {-110, -32}, {160, 40},
                                       30, engine::TextAnchor::MiddleLeft, ui::kInk);

    cell->DiamondImage =
        ui::Picture("DiamondImage", cellObject, "UI/UI_bg2_day1", {90, 0}, {84, 84})
            ->GetComponent<engine::Image>();
    cell->taskPrizeText = ui::Label("taskPrizeText", cellObject, "", {170, 0}, {100, 60}, 40,
                                    engine::TextAnchor::MiddleLeft, ui::kInk);

    auto* receive = ui::Box("taskReceiveButton", cellObject, {330, 0}, {240, 100});
    ui::AddImage(receive, "UI/UI_task_btn_gray");
    cell->taskReceiveButton = receive->AddComponent<engine::Button>();
    cell->taskReceiveButton->pressedScale = 0.95f;
    cell->taskReceiveButtonText = holder(ui::Label("Caption", receive, "", {0, 4}, {230, 80}, 36));
    // Takes the same place as the receive button, (330, 0), and starts hidden so that the two do
    // not overlap.
    cell->AlreadyText = ui::Label("AlreadyText", cellObject, ui::Tr("TASK_STATE_ALREADY"), {330, 0},
                                  {240, 80}, 40, engine::TextAnchor::MiddleCenter, kClaimedGreen)
                            ->gameObject();
    cell->AlreadyText->SetActive(false);
}

void buildTasks(engine::GameObject* task) {
    // With centres at 440 and -480 and heights of 820 and 900, the check-in panel ends at 30 and
    // this one begins at -30, which leaves a gap of 60.
    auto* root = panel("TaskCanvas", task, {0, -480}, {1000, 900}, ui::Tr("TASK_TITLE"));
    auto* scene = root->AddComponent<TaskScene>();
    auto* list = ui::Box("taskListView", root, {0, -30}, {940, 780});
    // The scene is handed only the container; the cells are its children, named TaskCell0 to
    // TaskCell4.
    scene->taskListView = list;
    for (int k = 0; k < kTaskCells; ++k) buildTaskCell(list, k);
}
}  // namespace

// The check-in and the daily tasks share the page "Task": the seven days on top
// ("Task/CheckInRootCanvas"), the task list below ("Task/TaskCanvas"), one close button.
void BuildTaskPages(MenuContext& ctx) {
    auto* task = ui::Fill("Task", ctx.root);
    // Laid out inactive, so the panels first show with every reference set.
    task->SetActive(false);
    // Added before the panels so that it lies behind them.
    ui::AddImage(ui::Fill("Shade", task), "")->SetColor(ui::kShade);
    buildCheckIn(task, ctx);
    buildTasks(task);
    // The names here and in the close button's parent must match those given to panel() in the two
    // builders, since the results of Find are used directly.
    auto* tasks = task->Find("TaskCanvas")->GetComponent<TaskScene>();
    engine::Ref<TaskScene> ref(tasks);
    // The button hangs on the check-in panel, 30 in from its top right corner at (500, 410), but
    // it closes the page through TaskScene.
    auto* close = ui::SpriteButton("BtnClose", task->Find("CheckInRootCanvas"), "UI/btn_close",
                                   {470, 380}, {110, 110});
    close->onClick.AddListener([ref] {
        if (ref) ref->CloseTackPage();
    });
}
