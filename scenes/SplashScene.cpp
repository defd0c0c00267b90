#include "core/Loading.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/SceneBuilders.h"
#include "scenes/ui/UiBuild.h"

// The splash: the game's title over the racing car at sunset, a loading bar that fills over the
// three seconds of Loading.showProgress under a blinking "Loading…" (the game goes on by itself),
// and a tap anywhere to skip.
void BuildSplashScene(engine::Scene&) {
    auto* root = engine::GameObject::Create("SplashCanvas");
    engine::RectTransform::Of(root);
    root->AddComponent<engine::Canvas>();
    auto* loading = root->AddComponent<Loading>();

    auto* bg = ui::Backdrop("BG", root, "UI/bg_splash")->gameObject();
    // The whole screen is the skip button.
    auto* skip = bg->AddComponent<engine::Button>();
    engine::Ref<Loading> ref(loading);
    skip->onClick.AddListener([ref] {
        if (ref) ref->StartGame();
    });

    // The title and its line stand over the picture's emblem: they move with the picture as it
    // grows to cover a tall window (anchored at their place in it), so the emblem never rises
    // into them.
    auto onPicture = [](engine::GameObject* o) {
        auto* rt = engine::RectTransform::Of(o);
        const float at = 0.5f + rt->anchoredPosition().y / engine::Canvas::kReferenceHeight;
        rt->Set({0.5f, at}, {0.5f, at}, {0.5f, 0.5f}, {0, 0}, rt->sizeDelta());
        return o;
    };
    auto* title = onPicture(ui::Box("Title", bg, {0, 600}, {1000, 300}));
    auto* titleText = ui::AddLabel(title, "SKID LOT", 180);
    titleText->outlineColor = {0.22f, 0.12f, 0.42f, 1.0f};
    titleText->outlineWidth = 8.0f;
    titleText->shadowOffset = {0.0f, -10.0f};
    onPicture(ui::Label("Subtitle", bg, "MERGE  ·  DRIFT  ·  WIN", {0, 440}, {1000, 80}, 54,
                        engine::TextAnchor::MiddleCenter, ui::kGold)
                  ->gameObject());

    auto* bar = ui::Picture("ProgressBg", root, "UI/progress_bg", {0, -820}, {760, 56}, true);
    auto* fill = ui::Box("ProgressFill", bar, {0, 0}, {760, 56});
    engine::RectTransform::Of(fill)->Set({0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    auto* fillImage = ui::AddImage(fill, "UI/progress_fill", true);
    fillImage->SetRaycastTarget(false);
    auto* hint = ui::Label("TapHint", root, ui::Tr("SPLASH_LOADING"), {0, -890}, {800, 70}, 44);
    // The bar and its words keep to the bottom edge of a tall phone.
    ui::PinTo(bar, ui::Edge::Bottom);
    ui::PinTo(hint->gameObject(), ui::Edge::Bottom);

    // The splash clip fills the bar, blinks the hint and starts the three-second wait at once.
    auto clip = std::make_shared<engine::AnimationClip>("Splash", 3.0f);
    clip->Scale("ProgressBg/ProgressFill", {{0.0f, {0.02f, 1, 1}}, {3.0f, {1, 1, 1}}})
        .Alpha("TapHint",
               {{0.0f, 1.0f}, {0.75f, 0.35f}, {1.5f, 1.0f}, {2.25f, 0.35f}, {3.0f, 1.0f}},
               engine::Interpolation::Smooth)
        .Scale("BG/Title", {{0.0f, {0.6f, 0.6f, 1}}, {0.35f, {1.08f, 1.08f, 1}}, {0.6f, {1, 1, 1}}},
               engine::Interpolation::Smooth)
        .Event(0.0f, "showProgress");
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Splash", clip);
    root->AddComponent<engine::Animator>()->SetController(controller);
    (void)hint;
}
