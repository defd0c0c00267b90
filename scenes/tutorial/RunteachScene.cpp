#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "race/ClickRotate.h"
#include "race/EvnSpawnerLeveled.h"
#include "race/Forest.h"
#include "race/GameController.h"
#include "race/PercentPoP.h"
#include "race/Player.h"
#include "race/PlayerTeach.h"
#include "race/RaceAutopilot.h"
#include "race/TeachPanel.h"
#include "race/UpdateString.h"
#include "race/content/TrackPieceNames.h"
#include "scenes/arena/ArenaSceneParts.h"
#include "scenes/arena/ArenaScenes.h"
#include "scenes/race/RaceSceneParts.h"
#include "scenes/ui/UiBuild.h"

namespace {

// The guided course: four pieces in the zig-zag, then the finish plaza. Laid out once with
// the scene; the first piece starts where the start road ends, at the origin.
// The Arena's pieces carry the exit marker "OutPos" by which the guided car finds its corners.
constexpr const char* kCourse[] = {"Run/Track/H_ArenaLevel_00", "Run/Track/V_ArenaLevel_01",
                                   "Run/Track/H_ArenaLevel_02", "Run/Track/V_ArenaLevel_03",
                                   "Run/Track/ArenaEnd"};

void layOutCourse(engine::GameObject* holder) {
    glm::vec3 at(0.0f);
    int dir = 0;
    for (const char* path : kCourse) {
        engine::GameObject* piece = engine::Templates::Instantiate(path, holder);
        if (!piece) continue;
        piece->SetPosition(at);
        if (auto* forest = piece->GetComponent<Forest>()) {
            forest->SetDir(dir);
            if (engine::GameObject* exit = forest->GetOutputNode()) at = exit->position();
        }
        dir = 1 - dir;
    }
}

engine::GameObject* hint(const std::string& name, engine::GameObject* panel, const std::string& key,
                         bool pressing, const glm::vec4& colour) {
    // Where the tap hint of a race stands: at the bottom edge of any window.
    engine::GameObject* box = ui::PinTo(
        ui::Picture(name, panel, "UI/toast_bg", {0, -560}, {860, 300}, true), ui::Edge::Bottom);
    engine::GameObject* hand = ui::Picture("Hand", box, "UI/hand_pointer", {-300, 0}, {190, 190});
    if (pressing) hand->SetLocalScale(glm::vec3(0.8f));
    engine::Text* text = ui::Label("Text", box, ui::Tr(key), {100, 0}, {600, 240}, 50,
                                   engine::TextAnchor::MiddleCenter, colour);
    text->horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    box->SetActive(false);
    return box;
}

TeachPanel* teachPanel(engine::GameObject* canvas) {
    engine::GameObject* holder = ui::Fill("TeachPanel", canvas);
    auto* panel = holder->AddComponent<TeachPanel>();
    panel->down = hint("down", holder, "TEACH_DOWN", true, ui::kWhite);
    panel->up = hint("up", holder, "TEACH_UP", false, ui::kWhite);
    panel->notDown = hint("notDown", holder, "TEACH_NOT_DOWN", false, ui::kGold);
    panel->notUP = hint("notUP", holder, "TEACH_NOT_UP", true, ui::kGold);
    // The little car in the corner swings to the heading a tap would give.
    engine::Button* rotate =
        ui::SpriteButton("ClickRotate", holder, "UI/panel", {400, 520}, {160, 160});
    engine::GameObject* car =
        ui::Picture("Car", rotate->gameObject(), "Car/Car2D/car0", {0, 0}, {130, 130});
    auto* click = rotate->gameObject()->AddComponent<ClickRotate>();
    click->player = car;
    engine::Ref<ClickRotate> ref(click);
    rotate->onClick.AddListener([ref] {
        if (ref) ref->Run90();
    });
    return panel;
}

}  // namespace

void BuildRunteachScene(engine::Scene&) {
    EnsureArenaTuningLoaded();
    RaceSceneParts parts;
    parts.mode = GameType::Level;
    BuildRaceWorld(parts);
    // The guided car drives itself: no tap steering, no autopilot, no gravity, no course builder.
    engine::GameObject* env = parts.ctrl->evnContainer.get();
    if (auto* builder = env->GetComponent<EvnSpawnerLeveled>())
        engine::GameObject::DestroyComponent(builder);
    parts.ctrl->evnContainer = nullptr;
    for (engine::Component* c : std::initializer_list<engine::Component*>{
             parts.player, parts.car->GetComponent<RaceAutopilot>(),
             parts.car->GetComponent<engine::CharacterController>()})
        if (c) engine::GameObject::DestroyComponent(c);
    parts.player = nullptr;
    layOutCourse(env);
    auto* teach = parts.car->AddComponent<PlayerTeach>();
    teach->_gameCtrl = parts.ctrl;

    BuildRaceHud(parts);
    // A practice drive, not a level of the game: its caption says so.
    if (engine::GameObject* top = parts.canvas->Find("TopBar")) {
        if (auto* level = top->GetComponent<UpdateString>())
            engine::GameObject::DestroyComponent(level);
        if (engine::GameObject* caption = top->Find("TxtLevel"))
            caption->GetComponent<engine::Text>()->SetText(ui::Tr("RUN_PRACTICE_CAPTION"));
    }
    // The guided course has no final long piece to measure progress to.
    if (engine::GameObject* bar = parts.canvas->Find("TopBar/Progress")) bar->SetActive(false);
    if (engine::GameObject* top = parts.canvas->Find("TopBar"))
        if (auto* percent = top->GetComponent<PercentPoP>())
            engine::GameObject::DestroyComponent(percent);
    // The hints below replace the tap hint.
    if (parts.ctrl->popList.pointer) parts.ctrl->popList.pointer->SetActive(false);
    teach->teachPanel = teachPanel(parts.canvas);
    BuildRacePopups(parts);
}
