#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Button;
class GameObject;
}  // namespace engine

// The drone gift: a button that flies across the menu ten seconds after the hub starts and then
// every ten minutes; tapping it stops the flight (not the timer) and opens its video popup.
class RandomGift : public engine::Component {
    SKID_COMPONENT(RandomGift)
public:
    static constexpr float FIRST_FLIGHT = 10.0f;
    static constexpr float FLIGHT_PERIOD = 600.0f;

    engine::Ref<engine::Button> giftClick;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> popRandomGift;

    void Start() override;
    void RegisterMethods(engine::Methods& methods) override;
    void Begin();
    void Show();
    void GiftClick();
    void Stop();

private:
    glm::vec3 _ogVector3{0.0f};
};
