#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "race/DriftJudge.h"
#include "race/FallCue.h"
#include "race/GameController.h"
#include "race/PercentPoP.h"
#include "race/RaceBackground.h"
#include "race/RealtimeData.h"
#include "race/UpdateString.h"
#include "race/UpdateStringUnlimited.h"
#include "scenes/race/RaceSceneParts.h"
#include "scenes/ui/UiBuild.h"

namespace {

// White over the sky and the road: a dark edge keeps it legible over a light sky or clouds.
engine::Text* darkEdge(engine::Text* text) {
    text->outlineColor = ui::kInk;
    text->outlineWidth = 4.0f;
    return text;
}

// A rounded counter plate with an icon on the left and its number beside it.
engine::Text* counterPlate(const std::string& name, engine::GameObject* parent, glm::vec2 pos,
                           const std::string& icon, const std::string& text,
                           engine::GameObject** plateOut) {
    engine::GameObject* plate = ui::Picture(name, parent, "UI/counter_bg", pos, {300, 96}, true);
    ui::Picture("Icon", plate, icon, {-100, 0}, {78, 78});
    if (plateOut) *plateOut = plate;
    return ui::Label("Text", plate, text, {40, 0}, {200, 80}, 50);
}

}  // namespace

void BuildRaceHud(RaceSceneParts& parts) {
    // The backdrop behind the world: the builder chooses its picture.
    engine::GameObject* canvasBG = engine::GameObject::Create("CanvasBG");
    engine::GameObject::Create("BGHolder", canvasBG);
    engine::GameObject* bg = engine::GameObject::Create("BG", canvasBG);
    bg->AddComponent<engine::Image>();
    canvasBG->AddComponent<RaceBackground>();

    parts.canvas = engine::GameObject::Create("Canvas");
    engine::RectTransform::Of(parts.canvas);
    parts.canvas->AddComponent<engine::Canvas>();

    // Live counters: distance on the left, rescued people on the right, at the top edge of any
    // window, clear of a phone's notch.
    engine::GameObject* live = ui::SafeFill("RealtimeData", parts.canvas);
    auto* hud = live->AddComponent<RealtimeData>();
    hud->session = parts.ctrl;
    hud->origin = parts.startPoint;
    hud->playerPlacePos = parts.car;
    engine::GameObject* distancePlate =
        ui::Picture("Distance", live, "UI/counter_bg", {-330, 800}, {330, 96}, true);
    // In the window's top corners, larger on a wide desktop window.
    ui::LargerOnWideWindows(ui::PinToCorner(distancePlate, ui::Edge::Top, ui::Side::Left));
    parts.distanceText = ui::Label("TxtDistance", distancePlate, "0m", {0, 0}, {300, 80}, 52);
    hud->txtDistance = parts.distanceText;
    engine::GameObject* peoplePlate = nullptr;
    hud->_gotString =
        counterPlate("ImgPeople", live, {340, 800}, "UI/icon_person", "0", &peoplePlate);
    ui::LargerOnWideWindows(ui::PinToCorner(peoplePlate, ui::Edge::Top, ui::Side::Right));
    engine::GameObject* freshBest = ui::Box("FreshBest", live, {0, 560}, {700, 120});
    ui::AddLabel(freshBest, ui::Tr("RUN_NEW_BEST"), 78, engine::TextAnchor::MiddleCenter,
                 ui::kGold);
    freshBest->SetActive(false);
    hud->_freshBest = freshBest;
    parts.ctrl->popList.realtimeData = live;
    if (parts.fall) parts.fall->hud = hud;

    // "Perfect!" over the car for a throw in the best moment.
    engine::GameObject* perfect = ui::Box("PerfectCue", parts.canvas, {0, 260}, {800, 130});
    // A dark backing keeps the cue clear of the rivals' name plates drawn under it.
    auto* backing = ui::Picture("Backing", perfect, "UI/toast_bg", {0, 0}, {640, 140}, true)
                        ->GetComponent<engine::Image>();
    backing->SetColor({1.0f, 1.0f, 1.0f, 0.6f});
    backing->SetRaycastTarget(false);
    engine::Text* perfectText =
        ui::AddLabel(ui::Box("Text", perfect, {0, 0}, {800, 130}), ui::Tr("RUN_PERFECT"), 84,
                     engine::TextAnchor::MiddleCenter, ui::kGold);
    perfectText->outlineColor = ui::kInk;
    perfectText->outlineWidth = 6.0f;
    perfectText->SetRaycastTarget(false);
    perfect->AddComponent<engine::Animator>()->SetController(
        ui::PulseController("Pop", 0.35f, 1.3f));
    perfect->SetActive(false);
    if (parts.judge) {
        parts.judge->cue = perfect;
        parts.judge->cueText = perfectText;
    }

    // Captions and, in the Level race, the progress bar towards the finish.
    // (The captions keep to the top edge, below the counters.)
    engine::GameObject* top = ui::LargerOnWideWindows(
        ui::PinTo(ui::Box("TopBar", parts.canvas, {0, 660}, {900, 140}), ui::Edge::Top, true));
    if (parts.mode == GameType::Unlimited) {
        auto* caption = top->AddComponent<UpdateStringUnlimited>();
        caption->bestScore = ui::Label("TxtBest", top, "", {0, 20}, {800, 80}, 54);
    } else {
        auto* caption = top->AddComponent<UpdateString>();
        caption->runLevel1 = ui::Label("TxtLevel", top, "", {0, 40}, {800, 70}, 52);
        darkEdge(caption->runLevel1.get());
        engine::GameObject* bar =
            ui::Picture("Progress", top, "UI/progress_bg", {0, -30}, {620, 44}, true);
        engine::GameObject* area = ui::Fill("SlidingArea", bar);
        engine::GameObject* handle =
            ui::Picture("Handle", area, "UI/progress_fill", {0, 0}, {0, 0}, true);
        engine::RectTransform::Of(handle)->Set({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
        auto* scrollbar = bar->AddComponent<engine::Scrollbar>();
        scrollbar->SetHandleRect(engine::RectTransform::Of(handle));
        scrollbar->SetSize(0.0f);
        scrollbar->SetInteractable(false);
        auto* percent = top->AddComponent<PercentPoP>();
        percent->play = parts.car;
        percent->_gameCtrl = parts.ctrl;
        percent->scrollbar = scrollbar;
        percent->text = ui::Label("TxtPercent", bar, "0%", {0, 0}, {300, 44}, 34);
        darkEdge(percent->text.get());
        if (parts.fall) parts.fall->progress = percent;
    }

    // The tap hint at the bottom; the finish or the crash hides it, the car leaving the road too.
    engine::GameObject* pointer = ui::LargerOnWideWindows(
        ui::PinTo(ui::Box("Pointer", parts.canvas, {0, -640}, {600, 260}), ui::Edge::Bottom, true));
    ui::Picture("Hand", pointer, "UI/hand_pointer", {0, 30}, {150, 150});
    darkEdge(ui::Label("TxtTap", pointer, ui::Tr("RUN_TAP_TO_DRIFT"), {0, -90}, {600, 70}, 48));
    parts.ctrl->popList.pointer = pointer;
    if (parts.fall) parts.fall->tapHint = pointer;

    // The rescue icons fly from the person to the people counter.
    engine::GameObject* flying = ui::Fill("SavingImgContainer", parts.canvas);
    parts.ctrl->savingImgContainer = flying;
}
