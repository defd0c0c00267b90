/*
 * Answers ad, sharing and store requests without any ad service: an ad request opens an AdBreak,
 * and its end is sent back to the caller's object as a message, so the result arrives later than
 * the call. The automation hooks change two stored values, availability and forced status, which
 * later requests read. The native panel is the one object kept between calls, held in `_native`
 * until it is destroyed or replaced.
 */
#include "platform/DesktopPlatformSide.h"

#include "core/I18N.h"
#include "engine/automation/AutomationHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/AdBreak.h"

DesktopPlatformSide::DesktopPlatformSide(ClipboardWriter clipboard, Notifier notify)
    : _clipboard(std::move(clipboard)), _notify(std::move(notify)) {}

std::shared_ptr<DesktopPlatformSide> DesktopPlatformSide::InstallDesktop(ClipboardWriter clipboard,
                                                                         Notifier notify) {
    auto side = std::make_shared<DesktopPlatformSide>(std::move(clipboard), std::move(notify));
    PlatformSide::Install(side);
    ConnectAutomation(side);
    return side;
}

void DesktopPlatformSide::ConnectAutomation(const std::shared_ptr<DesktopPlatformSide>& side) {
    auto& hooks = engine::automation::AutomationHooks::Get();
    // The hooks hold the side weakly, so they don't keep it alive; once it is gone they do
    // nothing.
    std::weak_ptr<DesktopPlatformSide> weak = side;
    hooks.setVideoAvailable = [weak](bool available) {
        if (auto s = weak.lock()) s->SetVideoAvailable(available);
    };
    hooks.setVideoResult = [weak](const std::string& status) {
        if (auto s = weak.lock()) s->SetForcedResult(status);
    };
}

void DesktopPlatformSide::showRewardedVideo(engine::GameObject* callbackObject) {
    engine::Ref<engine::GameObject> target(callbackObject);
    if (target) target->SendMessage("HandleRewardedAdOpening");
    // Fixed when the break opens: a status forced while it runs counts from the next video on.
    // With "2" forced, running out sends "2", but closing early still sends "1".
    const std::string whenRunOut = _forcedResult.empty() ? "0" : _forcedResult;
    AdBreak::Show("Video break", VIDEO_SECONDS, [target, whenRunOut](bool ranOut) {
        // Tested again because the object that asked may be destroyed during the countdown.
        if (target)
            target->SendMessage("HandleRewardedAdClosed", ranOut ? whenRunOut : std::string("1"));
    });
}

void DesktopPlatformSide::showInterstitial(engine::GameObject* callbackObject) {
    engine::Ref<engine::GameObject> target(callbackObject);
    // How the break ended is ignored: running out and closing early send the same message.
    AdBreak::Show("Short break", INTERSTITIAL_SECONDS, [target](bool) {
        if (target) target->SendMessage("HandleOnInterstitialClosed");
    });
}

void DesktopPlatformSide::showNative(int heightPixels) {
    // Removes the previous panel first, since `_native` can track only one.
    destroyNative();
    auto* root = engine::GameObject::Create("NativeAd");
    engine::RectTransform::Of(root);
    root->AddComponent<engine::Canvas>()->SetSortingOrder(900);
    // Converts screen pixels to canvas units: 300 pixels at a scale factor of 2 become 150 units.
    // The card is then 126 high and starts 12 above the bottom edge, leaving 12 free at the top of
    // the requested strip.
    const float height = static_cast<float>(heightPixels) / engine::Canvas::ScaleFactor();
    auto* panel = engine::GameObject::Create("NativeAdPanel", root);
    auto* rt = engine::RectTransform::Of(panel);
    // A card inset from the screen's edges, as a phone's native ad is drawn, not a band over
    // the whole width.
    rt->Set({0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 12.0f}, {-48.0f, height - 24.0f});
    // A light card that names itself in the player's language; it takes no taps, so the
    // buttons of the page under it stay usable on the desktop.
    auto* image = panel->AddComponent<engine::Image>();
    image->SetSprite(engine::Resources::LoadSprite("UI/panel_inner"));
    image->type = engine::Image::Type::Sliced;
    image->SetColor({0.93f, 0.95f, 1.0f, 1.0f});
    image->SetRaycastTarget(false);
    auto* text = engine::GameObject::Create("NativeAdText", panel);
    engine::RectTransform::Of(text)->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                         {-80.0f, -16.0f});
    auto* label = text->AddComponent<engine::Text>();
    label->SetText(I18N::Text("NATIVE_AD_PLACEHOLDER"));
    label->fontSize = 34;
    label->bestFit = true;
    label->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    label->verticalOverflow = engine::Text::VerticalOverflow::Overflow;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->SetColor({0.16f, 0.19f, 0.30f, 1.0f});
    label->SetRaycastTarget(false);
    _native = root;
}

void DesktopPlatformSide::destroyNative() {
    if (_native) engine::GameObject::Destroy(_native.get());
    // Cleared at once, so a repeated call finds nothing to destroy.
    _native.reset();
}

void DesktopPlatformSide::share(const std::string& text) {
    // An empty writer counts as a failed copy, so the player is still told when a notifier was
    // given.
    const bool copied = _clipboard && _clipboard(text);
    engine::Log(copied ? "share: copied to the clipboard"
                       : "share: the clipboard is not available");
    if (_notify) _notify(I18N::Text(copied ? "SHARE_COPIED" : "SHARE_NOT_COPIED"));
}

void DesktopPlatformSide::openStorePage() { engine::Log("store page: com.vornak.skidlot"); }
void DesktopPlatformSide::showLeaderboards() {
    engine::Log("leaderboards: not available on the desktop");
}
void DesktopPlatformSide::showAchievements() {
    engine::Log("achievements: not available on the desktop");
}
