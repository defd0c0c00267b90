/*
 * Shows one car on a garage tile and passes taps on to the garage. SetItem stores the car with its
 * callback and loads the picture, while UpdateBackgroundStatus changes only the look. Start
 * connects the button to OnCarClick.
 */
#include "lot/CarPlace.h"

#include <utility>

#include "core/Constants.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void CarPlace::Start() {
    if (carImage) carImage->onClick.AddListener([this] { OnCarClick(); });
}

void CarPlace::SetItem(PickCallback onPick, const EntityGarage& entityGarage) {
    _onPick = std::move(onPick);
    _entityGarage = entityGarage;
    if (!carImage) return;
    if (auto* image = carImage->gameObject()->GetComponent<engine::Image>())
        image->SetSprite(
            engine::Resources::LoadSprite("Car/Car2D/car" + std::to_string(entityGarage.Id())));
}

void CarPlace::UpdateBackgroundStatus(int status) {
    const char* sprite = nullptr;
    bool locked = false;
    switch (status) {
        case Constants::GARAGE_BG_TYPE_NORMAL:
            sprite = "UI/UI_garage_icon_show_gray";
            locked = true;
            break;
        case Constants::GARAGE_BG_TYPE_SELECTED:
            sprite = "UI/UI_garage_icon_show_yellow";
            break;
        case Constants::GARAGE_BG_TYPE_UNLOCK:
            sprite = "UI/UI_garage_icon_show_blue";
            break;
        default:
            // Leaves before anything is touched, so sprite is set whenever the code below runs.
            return;
    }
    if (background) background->SetSprite(engine::Resources::LoadSprite(sprite));
    if (imgLock) imgLock->gameObject()->SetActive(locked);
}

void CarPlace::OnCarClick() {
    // The lock state comes from the copy stored by SetItem, not from the background shown, so a
    // newly unlocked car needs another SetItem before it can be picked.
    if (!_entityGarage || _entityGarage->IsLocked() != 0 || !_onPick) return;
    _onPick(*_entityGarage);
}
