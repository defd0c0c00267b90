#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "lot/UpdateMainMenu.h"
#include "scenes/mainmenu/MainMenuPages.h"
#include "scenes/ui/UiBuild.h"

namespace {
const glm::vec2 kHintBubble{0, -268};

// A pointing hand that taps (buy) or slides from one bay to the next (merge).
std::shared_ptr<engine::AnimatorController> handController(glm::vec3 from, glm::vec3 to,
                                                           float seconds) {
    // The clip moves the hand during the first 70 percent and then holds it at the target. With
    // 1.4 seconds it arrives at 0.98, and it is pressed down to 85 percent size from 0.21 to 0.98
    // before growing back.
    auto clip = std::make_shared<engine::AnimationClip>("Hint", seconds, true);
    clip->Position("Hand", {{0.0f, from}, {seconds * 0.7f, to}, {seconds, to}},
                   engine::Interpolation::Smooth)
        .Scale("Hand", {{0.0f, {1, 1, 1}},
                        {seconds * 0.15f, {0.85f, 0.85f, 1}},
                        {seconds * 0.7f, {0.85f, 0.85f, 1}},
                        {seconds, {1, 1, 1}}});
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Hint", clip);
    return c;
}

engine::GameObject* hint(engine::GameObject* parent, const char* name, const std::string& text,
                         glm::vec2 bubble, glm::vec3 from, glm::vec3 to) {
    auto* root = ui::Fill(name, parent);
    auto* box = ui::Picture("Bubble", root, "UI/toast_bg", bubble, {640, 110}, true);
    ui::Label("Text", box, text, {0, 2}, {620, 100}, 42);
    // The object's name must stay "Hand", because the clip animates the child of that name from
    // the Animator on the root.
    auto* hand = ui::Picture("Hand", root, "UI/hand_pointer", {from.x, from.y}, {120, 144});
    (void)hand;
    root->AddComponent<engine::Animator>()->SetController(handController(from, to, 1.4f));
    root->SetActive(false);
    return root;
}
}  // namespace

// The tutorial: a mask over everything but the lot and quick buy, the buy hint, the merge hint.
void BuildTutorial(MenuContext& ctx) {
    auto* mask = ui::Fill("teachingZheZhao", ctx.body);
    auto shade = [mask](const char* name, glm::vec2 pos, glm::vec2 size) {
        ui::AddImage(ui::Box(name, mask, pos, size), "")->SetColor(ui::kShade);
    };
    // The pieces meet edge to edge: only the lot and the quick-buy button stay bright.
    // The wallet's band and the races' band reach the window's edges however tall it is, and
    // past the safe area the mask keeps to (a phone's notch and home bar are dimmed too).
    auto band = [mask](const char* name, ui::Edge edge, float from) {
        ui::AddImage(ui::Band(name, mask, edge, from, 600.0f), "")->SetColor(ui::kShade);
    };
    band("Top", ui::Edge::Top, 640.0f);  // the wallet bar, down to 640
    const float columnX = 540.0f - kPageColumnWidth * 0.5f;
    // Page buttons and their captions, from 640 down to the quick-buy row's top at -415.
    shade("Left", {-columnX, 112.5f}, {kPageColumnWidth, 1055});
    shade("Right", {columnX, 112.5f}, {kPageColumnWidth, 1055});
    shade("BottomLeft", {-375, -497.5f}, {330, 165});  // racing car, up to the quick-buy button
    shade("BottomRight", {375, -497.5f}, {330, 165});  // delete zone
    band("Bottom", ui::Edge::Bottom, -580.0f);         // races, from -580 down
    // Beside the layout on a wide window, between the two bands (nothing on a phone).
    for (const float side : {-1.0f, 1.0f}) {
        auto* beyond = engine::GameObject::Create(side < 0 ? "BeyondLeft" : "BeyondRight", mask);
        engine::RectTransform::Of(beyond)->Set({side < 0 ? 0.0f : 0.5f, 0.5f},
                                               {side < 0 ? 0.5f : 1.0f, 0.5f}, {0.5f, 0.5f},
                                               {side * 270.0f, 30.0f}, {-540.0f, 1220.0f});
        ui::AddImage(beyond, "")->SetColor(ui::kShade);
    }
    mask->SetActive(false);
    ctx.hub->teachingZheZhao = mask;
    // The hints sit on the lot's bottom row, which is empty while they show (the first cars take
    // the top row), clear of the level captions under the lot; the buy hand taps the button's
    // car picture, leaving its price in sight.
    ctx.hub->jiaoXue1 = hint(ctx.body, "jiaoXue1", ui::Tr("TEACH_BUY"), kHintBubble,
                             {-110, -590, 0}, {-130, -555, 0});
    ctx.hub->jiaoXue2 = hint(ctx.body, "jiaoXue2", ui::Tr("TEACH_MERGE"), kHintBubble,
                             {-230, 380, 0}, {40, 380, 0});
}
