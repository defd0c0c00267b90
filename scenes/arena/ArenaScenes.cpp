#include "scenes/arena/ArenaScenes.h"

#include <chrono>
#include <thread>

#include "core/SceneNumbers.h"
#include "core/tuning/ArenaManager.h"
#include "core/tuning/AssetRequest.h"
#include "core/tuning/MusicManager.h"
#include "core/tuning/VarManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "race/ArenaBehaviours.h"
#include "race/ArenaCanvas.h"
#include "race/ArenaRanking.h"
#include "race/ArenaRoad.h"
#include "race/EvnSpawnerArena.h"
#include "race/EvnSpawnerLeveled.h"
#include "race/GameController.h"
#include "race/NameCanvasLooKAt.h"
#include "race/OtherPlayer.h"
#include "race/PercentPoP.h"
#include "race/Player.h"
#include "race/PlayerArenaProbe.h"
#include "race/UpdateString.h"
#include "race/UpdateStringArena.h"
#include "race/content/CarModels.h"
#include "race/content/TrackPieceNames.h"
#include "scenes/arena/ArenaSceneParts.h"
#include "scenes/race/RaceSceneParts.h"
#include "scenes/ui/UiBuild.h"

namespace {

// The rivals line up on their start road ahead of the player (who starts at z -28), so that the
// player has to catch them up. Every rival steers the same line, near the road's middle where the
// player drives too, at the same speed: so each drives its car in a lane of its own four units to
// one side of that line (the model, its crown and its name plate sit `lane` units beside the
// steering point, on the same side through every turn), clear of the player's car and inside the
// Arena's 13-unit road. Two rivals share a lane ten units apart, which they keep all race long.
struct RivalStart {
    glm::vec3 at;
    float lane;
};
constexpr RivalStart kRivalStarts[] = {
    {{0.0f, 0.0f, -24.0f}, 4.0f}, {{0.0f, 0.0f, -19.0f}, -4.0f}, {{0.0f, 0.0f, -14.0f}, 4.0f}};
// The rivals' start road covers the player's start road, a little above it, so that both kinds of
// car find its marker "ai起点" under them until the first corner.
constexpr glm::vec3 kRivalRoadAt{0.0f, 0.02f, -40.0f};
// World units per canvas unit of the labels over the cars.
constexpr float kPlaceLabelScale = 0.012f;
constexpr float kNamePlateScale = 0.02f;
// The place label sits just over the car's roof, so that it reads as the car's own.
constexpr float kPlaceLabelHeight = 3.8f;
constexpr float kNamePlateHeight = 4.6f;

// Replaces the Level builder that the shared world lays out with the Arena one, before the scene
// wakes (so the Level builder never runs).
EvnSpawnerArena* useArenaBuilder(RaceSceneParts& parts) {
    engine::GameObject* env = parts.ctrl->evnContainer.get();
    auto* leveled = env->GetComponent<EvnSpawnerLeveled>();
    auto* arena = env->AddComponent<EvnSpawnerArena>();
    arena->session = parts.ctrl;
    if (leveled) {
        arena->CMD = leveled->CMD;
        arena->stateRoad = leveled->stateRoad;
        engine::GameObject::DestroyComponent(leveled);
    }
    engine::GameObject* rivalRoad = engine::Templates::Instantiate("Run/Track/AIStartRoad");
    if (rivalRoad) {
        rivalRoad->SetPosition(kRivalRoadAt);
        if (rivalRoad->childCount() > 0) arena->aIStateRoad = rivalRoad->GetChild(0);
    }
    engine::GameObject* start = engine::GameObject::Create("ArenaStart");
    start->SetPosition(glm::vec3(0.0f));
    arena->start = start;
    return arena;
}

engine::GameObject* worldCanvas(const std::string& name, engine::GameObject* car, float height,
                                float scale, glm::vec2 size) {
    engine::GameObject* o = ui::Box(name, car, {0, 0}, size);
    o->SetLocalPosition({0.0f, height, 0.0f});
    o->SetLocalScale(glm::vec3(scale));
    o->AddComponent<engine::Canvas>()->SetRenderMode(engine::Canvas::RenderMode::World);
    return o;
}

// The player's place label: the number, or the crown while leading.
void placeLabel(engine::GameObject* car) {
    engine::GameObject* label =
        worldCanvas("ArenaCanvas", car, kPlaceLabelHeight, kPlaceLabelScale, {220, 220});
    engine::Text* text = ui::Label("Text", label, "1", {0, 0}, {220, 160}, 110,
                                   engine::TextAnchor::MiddleCenter, ui::kGold);
    text->outlineColor = ui::kInk;
    text->outlineWidth = 6.0f;
    text->gameObject()->AddComponent<engine::Animator>()->SetController(
        ui::PulseController("New State", 0.3f, 1.35f));
    engine::GameObject* crown =
        ui::Picture("huangguan", label, "UI/icon_crown", {0, 0}, {170, 170});
    crown->SetActive(false);
    auto* canvas = label->AddComponent<ArenaCanvas>();
    canvas->text = text;
    canvas->huangguan = crown;
}

// A rival's name plate: a dark band as wide as the name (its x scale), the name on it.
void namePlate(engine::GameObject* rival, float lane) {
    engine::GameObject* plate =
        worldCanvas("NameCanvas", rival, kNamePlateHeight, kNamePlateScale, {700, 60});
    plate->SetLocalPosition(plate->localPosition() + glm::vec3(lane, 0.0f, 0.0f));
    engine::GameObject* bg = ui::Box("BG", plate, {0, 0}, {1, 44});
    ui::AddImage(bg, "")->SetColor({0.05f, 0.07f, 0.16f, 0.7f});
    ui::Label("Text", plate, "", {0, 0}, {700, 44}, 25);
    plate->AddComponent<NameCanvasLooKAt>();
}

ArenaRoad* rival(RaceSceneParts& parts, int number, const RivalStart& start) {
    engine::GameObject* car = engine::GameObject::Create("OtherPlayer" + std::to_string(number));
    car->SetPosition(start.at);
    engine::GameObject* anima = CarModels::BuildCarAnima(car, true);
    anima->SetLocalPosition({start.lane, 0.0f, 0.0f});
    if (engine::GameObject* crown = car->Find(TrackPieceNames::CROWN))
        crown->SetLocalPosition(crown->localPosition() + glm::vec3(start.lane, 0.0f, 0.0f));
    // The rival's own trigger meets the finish line; it is no obstacle for anyone.
    auto* box = car->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {2.0f, 1.6f, 4.0f};
    box->center = {0.0f, 0.8f,
                   0.0f};  // the finish line spans the road: the steering point meets it
    auto* road = car->AddComponent<ArenaRoad>();
    car->AddComponent<OtherPlayer>()->_gameCtrl = parts.ctrl;
    namePlate(car, start.lane);
    return road;
}

// The Arena's caption shows the speed-mode level; there is no progress bar.
void arenaCaption(RaceSceneParts& parts) {
    engine::GameObject* top = parts.canvas ? parts.canvas->Find("TopBar") : nullptr;
    if (!top) return;
    if (auto* level = top->GetComponent<UpdateString>())
        engine::GameObject::DestroyComponent(level);
    if (auto* percent = top->GetComponent<PercentPoP>())
        engine::GameObject::DestroyComponent(percent);
    if (engine::GameObject* bar = top->Find("Progress")) bar->SetActive(false);
    auto* caption = top->AddComponent<UpdateStringArena>();
    if (engine::GameObject* text = top->Find("TxtLevel"))
        caption->runLevel1 = text->GetComponent<engine::Text>();
}

}  // namespace

void EnsureArenaTuningLoaded() {
    const auto waitFor = [](const std::shared_ptr<AssetRequest>& request) {
        for (int i = 0; request && !request->isDone() && i < 5000; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    if (!VarManager::GetMgr()) waitFor(VarManager::Init());
    if (!MusicManager::GetMusicManager()) waitFor(MusicManager::Init());
    ArenaManager::GetMgr();
}

void BuildArenaScene(engine::Scene&) {
    EnsureArenaTuningLoaded();
    RaceSceneParts parts;
    parts.mode = GameType::Arena;
    BuildRaceWorld(parts);
    useArenaBuilder(parts);

    auto* own = parts.car->AddComponent<ArenaRoad>();
    parts.car->AddComponent<PlayerArenaProbe>()->player = parts.player;
    placeLabel(parts.car);
    std::vector<engine::Ref<ArenaRoad>> cars{engine::Ref<ArenaRoad>(own)};
    int number = 1;
    for (const RivalStart& start : kRivalStarts) cars.emplace_back(rival(parts, number++, start));
    engine::GameObject::Create("ArenaRanking")->AddComponent<ArenaRanking>()->rankingTarget =
        std::move(cars);

    BuildRaceHud(parts);
    arenaCaption(parts);
    BuildRacePopups(parts);
}

void RegisterArenaScenes() {
    static bool registered = false;
    if (!registered) {
        ArenaBehaviours::RegisterAll();
        registered = true;
    }
    engine::SceneManager::Register("Race3", scene_numbers::kArena, BuildArenaScene);
    engine::SceneManager::Register("Runteach", scene_numbers::kRunteach, BuildRunteachScene);
}
