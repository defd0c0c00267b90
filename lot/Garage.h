#pragma once
#include <optional>
#include <vector>

#include "data/EntityGarage.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class CarPlace;
class GetI18N;
class IMenuHub;

// The garage page "GarageRootCanvas": a tile per catalogue car, the racing car turning above the
// list with its level, property and parking income. Reads the database afresh each time it opens.
class Garage : public engine::Component {
    SKID_COMPONENT(Garage)
public:
    engine::Ref<engine::GameObject> carList;
    engine::Ref<engine::GameObject> car3DRoot;
    engine::Ref<GetI18N> textLevel, textFangZhiJiangLi;

    void Start() override;
    void OnEnable() override;
    void RegisterMethods(engine::Methods& methods) override;

    void Init();
    void UpdateStatus();
    void ItemClickCallback(const EntityGarage& entityGarage);
    void CloseGarage();

    // The tile state at `index` for the best unlocked car and the racing car.
    static int TileStatus(int index, int maxUnlockCarId, int usingCarId);

    const std::vector<engine::Ref<CarPlace>>& tiles() const { return _carPlaceList; }

private:
    std::vector<engine::Ref<CarPlace>> _carPlaceList;
    std::optional<EntityGarage> _entityUsingCar, _entityMaxUnlockCar;
    std::vector<EntityGarage> _garageList;
    engine::Ref<IMenuHub> _updateMainMenu;
};
