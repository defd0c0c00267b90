#pragma once
#include <optional>

#include "data/EntityParking.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class ParticleEmitter2D;
class Text;
}  // namespace engine
class LotHub;

// One parking slot: shows its row (a car, a closed box or nothing), lets a car be dragged onto
// another slot (move, swap, or merge two equal cars into the next one) or onto a delete zone,
// and opens a box on a tap or six seconds after it is shown.
class ParkingCar : public engine::Component,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
    SKID_COMPONENT(ParkingCar)
public:
    static constexpr const char* TAG = "tag_parking";
    static constexpr const char* TAG_DELETE = "TagParkingDelete";

    engine::Ref<engine::Button> carImage;
    engine::Ref<engine::Image> car1, car2;
    engine::Ref<engine::Image> carLevelBg;
    engine::Ref<engine::Text> carLevel;
    engine::Ref<engine::Text> txtIncome;
    engine::Ref<engine::ParticleEmitter2D> particleSystem;
    engine::Ref<engine::Animator> parkingCarAnimator;

    void Start() override;
    void RegisterMethods(engine::Methods& methods) override;

    void SetParkingData(const EntityParking& entityParking);
    void BoxClick();
    void AnimationCar();
    void Clear();

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    const std::optional<EntityParking>& entityParking() const { return _entityParking; }

private:
    void _ShowCar(int emissionRate);
    void _ShowNothing(const char* sprite);
    void _PutBack();
    void _SetDragSorting(bool onTop);
    LotHub* _Hub();

    std::optional<EntityParking> _entityParking;
    glm::vec3 _startPosition{0.0f};
    engine::Ref<ParkingCar> _targetParkingCar;
    std::optional<EntityParking> _targetEntityParking;
    engine::Ref<engine::GameObject> _parkingDelete;
    engine::Ref<LotHub> _updateMainMenu;
};
