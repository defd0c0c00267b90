/*
 * Builds a full-screen break in code, counts it down in real time and reports once how it ended.
 * Show creates the objects and hands the time and the callback to the component on the root.
 * Update and CloseEarly both finish in _End, which destroys the root and calls the callback with
 * true for a full run or false for an early close.
 */
#include "platform/AdBreak.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
engine::GameObject* box(const std::string& name, engine::GameObject* parent, glm::vec2 pos,
                        glm::vec2 size) {
    auto* o = engine::GameObject::Create(name, parent);
    auto* rt = engine::RectTransform::Of(o);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return o;
}
engine::Text* label(engine::GameObject* o, const std::string& text, int size) {
    auto* t = o->AddComponent<engine::Text>();
    t->SetText(text);
    t->fontSize = size;
    t->bold = true;
    t->alignment = engine::TextAnchor::MiddleCenter;
    // Text takes no taps, so it cannot block what lies under it.
    t->SetRaycastTarget(false);
    return t;
}
}  // namespace

AdBreak* AdBreak::Show(const std::string& title, float seconds, std::function<void(bool)> onEnd) {
    auto* root = engine::GameObject::Create("AdBreak");
    engine::RectTransform::Of(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(1000);  // above every page of the game

    auto* shade = box("Shade", root, {0, 0}, {1080, 1920});
    shade->AddComponent<engine::Image>()->SetColor(
        {0.05f, 0.06f, 0.12f, 0.94f});  // catches every tap

    auto* card = box("Card", root, {0, 80}, {820, 620});
    auto* cardImage = card->AddComponent<engine::Image>();
    cardImage->SetSprite(engine::Resources::LoadSprite("UI/panel"));
    cardImage->type = engine::Image::Type::Sliced;
    auto* icon = box("Icon", card, {0, 150}, {160, 160});
    icon->AddComponent<engine::Image>()->SetSprite(engine::Resources::LoadSprite("UI/icon_video"));
    auto* titleText = label(box("Title", card, {0, 10}, {760, 90}), title, 54);
    titleText->SetColor({0.18f, 0.2f, 0.3f, 1.0f});
    auto* count = label(box("Countdown", card, {0, -130}, {760, 120}), "", 96);
    count->SetColor({0.95f, 0.45f, 0.15f, 1.0f});

    // The button reaches 490 of 540 units to the right and 920 of 960 upwards, which keeps it
    // inside the shade's corner.
    auto* close = box("BtnCloseAd", root, {430, 860}, {120, 120});
    close->AddComponent<engine::Image>()->SetSprite(engine::Resources::LoadSprite("UI/btn_close"));
    auto* button = close->AddComponent<engine::Button>();

    auto* adBreak = root->AddComponent<AdBreak>();
    adBreak->countdown = count;
    adBreak->_remaining = seconds;
    adBreak->_onEnd = std::move(onEnd);
    // Fills the label now, so it is not empty until the first Update.
    count->SetText(std::to_string(static_cast<int>(std::ceil(seconds))));
    engine::Ref<AdBreak> self(adBreak);
    button->onClick.AddListener([self] {
        if (self) self->CloseEarly();
    });
    return adBreak;
}

void AdBreak::Update() {
    if (_ended) return;
    // Real seconds: a paused race (time scale 0) still lets the break run out.
    _remaining -= engine::Time::unscaledDeltaTime();
    // Rounding up shows "3" for 2.6 seconds and keeps "1" until the time is over. The lower bound
    // stops a long last frame, say -1.2, from showing "-1".
    if (countdown)
        countdown->SetText(std::to_string(static_cast<int>(std::ceil(std::max(_remaining, 0.0f)))));
    if (_remaining <= 0.0f) _End(true);
}

void AdBreak::CloseEarly() { _End(false); }

void AdBreak::_End(bool ranOut) {
    if (_ended) return;
    // Set before the callback runs, so a close press in the same frame or a call from inside the
    // callback cannot report a second time.
    _ended = true;
    engine::GameObject::Destroy(gameObject());
    // Moved into a local first, so the callback no longer depends on the member while it runs; an
    // empty one is skipped.
    if (auto onEnd = std::move(_onEnd)) onEnd(ranOut);
}
