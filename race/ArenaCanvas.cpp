/*
 * Keeps a label turned to the camera and fitted to the view, and shows either a place number or
 * the crown. The place comes from the parent's ArenaRoad marker, which is polled in Update, while
 * two race events reach the label through listeners added in Awake and removed in OnDestroy.
 */
#include "race/ArenaCanvas.h"

#include <string>

#include "core/EventCenter.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "race/ArenaRoad.h"
#include "race/WorldLabel.h"

void ArenaCanvas::Awake() {
    EventCenter::AddListener(EventTypeGame::First, EventCallback(this, &ArenaCanvas::First));
    EventCenter::AddListener(EventTypeGame::BeginPlaying,
                             EventCallback(this, &ArenaCanvas::BeginPlaying));
    // Lets OnDestroy skip the removal when Awake never ran and nothing was added.
    _listening = true;
    if (gameObject()->parent()) arenaRoad = gameObject()->parent()->GetComponent<ArenaRoad>();
    if (!mainCamera) mainCamera = engine::GameObject::FindWithTag(engine::Camera::kMainCameraTag);
}

void ArenaCanvas::OnDestroy() {
    if (!_listening) return;
    EventCenter::RemoveListener(EventTypeGame::First, EventCallback(this, &ArenaCanvas::First));
    EventCenter::RemoveListener(EventTypeGame::BeginPlaying,
                                EventCallback(this, &ArenaCanvas::BeginPlaying));
}

void ArenaCanvas::First() {
    if (huangguan) huangguan->SetActive(true);
}

void ArenaCanvas::Update() {
    if (mainCamera) gameObject()->LookAt(mainCamera->position());
    if (text) {
        const glm::vec2 size = engine::RectTransform::Of(gameObject())->sizeDelta();
        WorldLabel::FitToView(*gameObject(), static_cast<float>(text->fontSize), size * 0.5f,
                              _raceBegun);
    }
    // Without a marker on the parent the label still faces the camera, but its place is left
    // alone.
    if (!arenaRoad) return;
    if (text) {
        // rankCar counts from 0, so a car with rankCar 2 reads "3". Comparing with the shown text
        // first keeps the animation from restarting in each frame.
        const std::string place = std::to_string(arenaRoad->rankCar + 1);
        if (text->text() != place) {
            text->SetText(place);
            if (auto* anim = text->gameObject()->GetComponent<engine::Animator>())
                anim->Play("New State");
        }
    }
    if (!huangguan) return;
    // The crown's own active state records which of the two is showing, so the swap happens on a
    // change of lead and not per frame. When rankCar goes from 0 to 1, the text was already set to
    // "2" above before it is shown again.
    const bool crownShown = huangguan->activeSelf();
    if (arenaRoad->rankCar == 0 && !crownShown) {
        huangguan->SetActive(true);
        if (text) text->gameObject()->SetActive(false);
    } else if (arenaRoad->rankCar != 0 && crownShown) {
        huangguan->SetActive(false);
        if (text) text->gameObject()->SetActive(true);
    }
}
