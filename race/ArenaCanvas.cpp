#include "race/ArenaCanvas.h"

#include <string>

#include "core/EventCenter.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "race/ArenaRoad.h"
#include "race/WorldLabel.h"

void ArenaCanvas::Awake() {
    EventCenter::AddListener(EventTypeGame::First, EventCallback(this, &ArenaCanvas::First));
    _listening = true;
    if (gameObject()->parent()) arenaRoad = gameObject()->parent()->GetComponent<ArenaRoad>();
    if (!mainCamera) mainCamera = engine::GameObject::FindWithTag(engine::Camera::kMainCameraTag);
}

void ArenaCanvas::OnDestroy() {
    if (_listening)
        EventCenter::RemoveListener(EventTypeGame::First, EventCallback(this, &ArenaCanvas::First));
}

void ArenaCanvas::First() {
    if (huangguan) huangguan->SetActive(true);
}

void ArenaCanvas::Update() {
    if (mainCamera) gameObject()->LookAt(mainCamera->position());
    if (text) WorldLabel::FitToView(*gameObject(), static_cast<float>(text->fontSize));
    if (!arenaRoad) return;
    if (text) {
        const std::string place = std::to_string(arenaRoad->rankCar + 1);
        if (text->text() != place) {
            text->SetText(place);
            if (auto* anim = text->gameObject()->GetComponent<engine::Animator>())
                anim->Play("New State");
        }
    }
    if (!huangguan) return;
    const bool crownShown = huangguan->activeSelf();
    if (arenaRoad->rankCar == 0 && !crownShown) {
        huangguan->SetActive(true);
        if (text) text->gameObject()->SetActive(false);
    } else if (arenaRoad->rankCar != 0 && crownShown) {
        huangguan->SetActive(false);
        if (text) text->gameObject()->SetActive(true);
    }
}
