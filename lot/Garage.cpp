/*
 * Fills the garage page from the database and keeps it in step with the car the player picks. Each
 * opening runs Init, which reads the cars and binds them to the tiles, and then UpdateStatus,
 * which redraws the tiles, the 3D model and the texts from what Init cached. A tap on a tile comes
 * back through ItemClickCallback, which saves the choice, reads it again and redraws.
 */
#include "lot/Garage.h"

#include "core/Constants.h"
#include "core/Formula.h"
#include "core/GetI18N.h"
#include "core/I18N.h"
#include "core/menu/IMenuHub.h"
#include "core/menu/PageActions.h"
#include "data/BigNumber.h"
#include "data/DBGarage.h"
#include "data/DBPlayer.h"
#include "engine/core/GameObject.h"
#include "lot/CarDisplayModel.h"
#include "lot/CarPlace.h"

void Garage::Start() { _updateMainMenu = PageActions::FindHub(this); }

void Garage::OnEnable() {
    Init();
    UpdateStatus();
}

void Garage::RegisterMethods(engine::Methods& methods) {
    methods.Add("CloseGarage", [this] { CloseGarage(); });
    methods.Add("UpdateStatus", [this] { UpdateStatus(); });
}

void Garage::Init() {
    DBGarage& garage = DBGarage::GetInstance();
    _entityUsingCar = garage.GetUsingCar();
    _entityMaxUnlockCar = garage.GetMaxUnlockCar();
    _garageList = garage.GetGarage();
    _carPlaceList.clear();
    if (!carList) return;
    for (engine::GameObject* child : carList->children())
        if (auto* tile = child->GetComponent<CarPlace>()) _carPlaceList.emplace_back(tile);
    // The tiles keep this callback, so it holds a Ref and tests it before each use instead of
    // capturing a bare this.
    engine::Ref<Garage> self(this);
    auto pick = [self](const EntityGarage& car) {
        if (self) self->ItemClickCallback(car);
    };
    for (size_t i = 0; i < _carPlaceList.size() && i < _garageList.size(); ++i)
        _carPlaceList[i]->SetItem(pick, _garageList[i]);
}

// The selected state is tested last so that it wins over the other two. With best car 4 and racing
// car 2, tile 5 is normal, tile 4 unlocked and tile 2 selected.
int Garage::TileStatus(int index, int maxUnlockCarId, int usingCarId) {
    int status = index > maxUnlockCarId ? Constants::GARAGE_BG_TYPE_NORMAL
                                        : Constants::GARAGE_BG_TYPE_UNLOCK;
    if (index == usingCarId) status = Constants::GARAGE_BG_TYPE_SELECTED;
    return status;
}

void Garage::UpdateStatus() {
    // UpdateStatus can also be called by name, so it loads the cars itself if Init has not done
    // so.
    if (!_entityUsingCar || !_entityMaxUnlockCar) Init();
    const EntityGarage& using_ = *_entityUsingCar;
    // The tile's position is compared with car ids, so the tiles must stand in id order, starting
    // at 0.
    for (size_t i = 0; i < _carPlaceList.size(); ++i)
        if (_carPlaceList[i])
            _carPlaceList[i]->UpdateBackgroundStatus(
                TileStatus(static_cast<int>(i), _entityMaxUnlockCar->Id(), using_.Id()));

    if (car3DRoot) {
        engine::GameObject::DestroyChildren(car3DRoot.get());
        CarDisplayModel::Create(car3DRoot.get(), using_.Id());
    }
    if (textLevel)
        textLevel->SetText(
            I18N::Text("GARAGE_CAR_PROPERTY", {std::to_string(using_.Level()), using_.Property()}));
    if (textFangZhiJiangLi) {
        const std::string income = BigNumber::Parse(using_.Income()).ToString();
        textFangZhiJiangLi->SetText(
            I18N::Text("FANG_ZHI_SHOU_YI", {Formula::GetInstance().Conversion(income)}));
    }
}

void Garage::ItemClickCallback(const EntityGarage& entityGarage) {
    PageActions::ClickSound(_updateMainMenu.get());
    // The choice is stored before GetUsingCar reads it back; UpdateStatus draws from that cached
    // copy, not from the tapped car.
    DBPlayer::GetInstance().UpdateUsingCar(entityGarage.Id());
    _entityUsingCar = DBGarage::GetInstance().GetUsingCar();
    UpdateStatus();
    if (_updateMainMenu) _updateMainMenu->UpdateCar();
}

void Garage::CloseGarage() {
    PageActions::ClickSound(_updateMainMenu.get());
    gameObject()->SetActive(false);
}
