#pragma once
#include <functional>
#include <optional>

#include "data/EntityGarage.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

// One tile of the garage: a catalogue car's picture on a background that shows whether it is
// locked, unlocked or the racing car. Tapping an unlocked car hands it to the garage's pick.
class CarPlace : public engine::Component {
    SKID_COMPONENT(CarPlace)
public:
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Button> carImage;
    engine::Ref<engine::Image> imgLock;

    void Start() override;
    using PickCallback = std::function<void(const EntityGarage&)>;
    void SetItem(PickCallback onPick, const EntityGarage& entityGarage);
    // Constants::GARAGE_BG_TYPE_*: grey with the lock, yellow, blue; other values change nothing.
    void UpdateBackgroundStatus(int status);
    void OnCarClick();

private:
    std::optional<EntityGarage> _entityGarage;
    PickCallback _onPick;
};
