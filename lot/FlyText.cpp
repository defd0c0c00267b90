/*
 * Copies content into a text component on each Update and counts a timer down by the frame time,
 * destroying its own object once the timer drops below zero.
 */
#include "lot/FlyText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

void FlyText::Awake() {
    if (!text) text = gameObject()->GetComponentInChildren<engine::Text>(true);
    if (text) {
        text->SetText(content);
        text->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    }
}

void FlyText::Update() {
    if (text) text->SetText(content);
    _fadeTimer -= engine::Time::deltaTime();
    if (_fadeTimer < 0.0f) engine::GameObject::Destroy(gameObject());
}
