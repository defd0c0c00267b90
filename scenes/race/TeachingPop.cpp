#include "scenes/race/TeachingPop.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PressGuard.h"
#include "engine/ui/RectMask2D.h"
#include "race/GameController.h"
#include "race/Teaching.h"
#include "scenes/ui/UiBuild.h"

namespace {

// The hand presses while the car swings left ("Down" set) and lifts while it swings back.
std::shared_ptr<engine::AnimatorController> handController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    auto up = std::make_shared<engine::AnimationClip>("Up", 0.2f, true);
    // The path is relative to the page that carries the Animator, so renaming "Frame" or "Hand"
    // would break both clips.
    up->Scale("Frame/Hand", {{0.0f, glm::vec3(1.0f)}, {0.2f, glm::vec3(1.0f)}});
    auto down = std::make_shared<engine::AnimationClip>("Down", 0.2f, true);
    // Each clip holds one constant scale, so the hand switches between sizes: the 150 wide picture
    // appears 120 wide while pressed.
    down->Scale("Frame/Hand", {{0.0f, glm::vec3(0.8f)}, {0.2f, glm::vec3(0.8f)}});
    controller->AddState("Up", up);
    controller->AddState("Down", down);
    controller->AddBool("Down", false);
    controller->AddTransition("Up", "Down").WhenBool("Down", true);
    controller->AddTransition("Down", "Up").WhenBool("Down", false);
    return controller;
}

}  // namespace

engine::GameObject* BuildTeachingPop(engine::GameObject* canvas, GameController* ctrl) {
    engine::GameObject* page = ui::Fill("Teaching", canvas);
    auto* shade = ui::AddImage(page, "");
    shade->SetColor(ui::kShade);
    shade->fillsWindow = true;  // the whole window, whatever the page's own rectangle
    auto* teaching = page->AddComponent<Teaching>();
    teaching->gameCtrl = ctrl;
    // It opens as a race is about to start, maybe under a finger still tapping from before: it
    // takes no tap for half a second.
    page->AddComponent<engine::PressGuard>();
    // One card hanging from the top: the words and Start first, above the steering taps
    // (kDriftTapsTop), the little road below them, where the player will tap.
    engine::GameObject* frame = ui::Picture("Frame", page, "UI/panel", {0, 180}, {760, 1360}, true);
    // The little road scene: two copies of the backdrop scroll down one after the other.
    engine::GameObject* view = ui::Box("View", frame, {0, -230}, {560, 840});
    view->AddComponent<engine::RectMask2D>();
    engine::GameObject* bg1 =
        ui::Picture("BG1", view, "AndroidTextureBG/BG0-0", {0, 0}, {560, 1080});
    engine::GameObject* bg2 =
        ui::Picture("BG2", view, "AndroidTextureBG/BG0-0", {0, 1080}, {560, 1080});
    engine::GameObject* road = ui::Box("Road", view, {0, 0}, {300, 840});
    ui::AddImage(road, "")->SetColor({0.35f, 0.37f, 0.42f, 0.85f});
    engine::GameObject* car = ui::Picture("Car", view, "Car/Car2D/car0", {90, -70}, {140, 140});
    car->SetLocalScale(glm::vec3(1.3f));
    ui::Picture("Hand", frame, "UI/hand_pointer", {170, -560}, {150, 150});
    // The card's top, drawn over it.
    ui::Label("TxtHowTo", page, ui::Tr("RUN_HOW_TO"), {0, 705}, {680, 230}, 50,
              engine::TextAnchor::MiddleCenter, ui::kInk)
        ->horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    engine::Button* start = ui::TextButton("BtnStart", page, "UI/btn_green", {0, 485}, {460, 150},
                                           ui::Tr("RUN_START"), 58);
    teaching->_bg1 = bg1;
    teaching->_bg2 = bg2;
    teaching->_car = car;
    engine::Ref<Teaching> ref(teaching);
    start->onClick.AddListener([ref] {
        if (ref) ref->BtnStart();
    });
    page->AddComponent<engine::Animator>()->SetController(handController());
    page->SetActive(false);
    return page;
}
