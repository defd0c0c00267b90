#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "lot/Fly.h"
#include "scenes/mainmenu/MainMenuPages.h"
#include "scenes/ui/UiBuild.h"

namespace {
constexpr int kPieces = 8;
constexpr float kSeconds = 1.1f;

// Pieces burst out around the screen's centre, then fly into the counter at `target`. The state
// is "feijinbi" for both flights: Fly credits when that state is nine tenths through.
engine::Animator* flight(engine::GameObject* parent, const char* name, const char* sprite,
                         glm::vec3 target) {
    auto* root = ui::Fill(name, parent);
    auto clip = std::make_shared<engine::AnimationClip>(Fly::FLIGHT_STATE, kSeconds);
    for (int i = 0; i < kPieces; ++i) {
        const std::string piece = "Piece" + std::to_string(i);
        auto* o = ui::Picture(piece, root, sprite, {0, 0}, {84, 84});
        o->GetComponent<engine::Image>()->SetAlpha(0.0f);
        const float angle = 6.2831853f * static_cast<float>(i) / kPieces;
        const glm::vec3 burst(std::cos(angle) * 190.0f, std::sin(angle) * 150.0f, 0.0f);
        const float leave = 0.35f + 0.05f * static_cast<float>(i);
        clip->Position(piece,
                       {{0.0f, {0, 0, 0}},
                        {0.3f, burst},
                        {leave, burst},
                        {std::min(leave + 0.45f, 0.98f), target}},
                       engine::Interpolation::Smooth)
            .Alpha(piece, {{0.0f, 0.0f},
                           {0.08f, 1.0f},
                           {std::min(leave + 0.45f, 0.98f), 1.0f},
                           {1.0f, 0.0f}});
    }
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Idle");
    c->AddState(Fly::FLIGHT_STATE, clip);
    c->AddTrigger("Play");
    c->AddAnyStateTransition(Fly::FLIGHT_STATE).WhenTrigger("Play").ToSelf(true);
    c->AddTransition(Fly::FLIGHT_STATE, "Idle").ExitTime(1.0f);
    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(c);
    return animator;
}
}  // namespace

// The flying-currency effect "Fly": the flight's marker (see zheDang) and the two flights, into the
// coin counter and into the diamond counter.
void BuildFlyEffect(MenuContext& ctx) {
    auto* root = ui::Fill("Fly", ctx.root);
    auto* fly = root->AddComponent<Fly>();
    // Shown while a flight runs, but it lets taps through: the amount is in the wallet before
    // the pieces fly, and a tap on START right after a payout must start the race.
    auto* blocker = ui::Fill("zheDang", root);
    auto* shade = ui::AddImage(blocker, "");
    shade->SetColor({0, 0, 0, 0.0f});
    shade->SetRaycastTarget(false);
    blocker->SetActive(false);
    fly->zheDang = blocker;
    fly->feijinbi = flight(root, "feijinbi", "UI/UI_icon_gold", {-380, 870, 0});
    fly->feizuanshi = flight(root, "feizuanshi", "UI/UI_bg2_day1", {110, 870, 0});
}
