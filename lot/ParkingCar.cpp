/*
 * Draws one slot of the lot from its parking row and turns a drag into a change of rows.
 * SetParkingData keeps a copy of the row and picks the picture; BoxClick later turns a box row
 * into a car row. During a drag the trigger callbacks note the slot or delete zone being touched,
 * and OnEndDrag acts on those notes, writes the outcome to DBParking and redraws through
 * SetParkingData. OnBeginDrag has to run first, because a drop puts the slot back at the position
 * saved there.
 */
#include "lot/ParkingCar.h"

#include "core/AnalyticsHelper.h"
#include "core/Constants.h"
#include "core/Formula.h"
#include "core/MusicControl.h"
#include "data/DBGarage.h"
#include "data/DBParking.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/effects/ParticleEmitter2D.h"
#include "engine/resources/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Collider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "lot/LotHub.h"

namespace {
engine::SpritePtr sprite(const std::string& path) { return engine::Resources::LoadSprite(path); }
bool isBox(int type) {
    return type == Constants::PARKING_TYPE_BOX || type == Constants::PARKING_TYPE_BOX2;
}
}  // namespace

void ParkingCar::Start() {
    if (carImage) carImage->onClick.AddListener([this] { BoxClick(); });
    _Hub();
}

// Climbs from the grandparent and caches what it finds. While nothing is found the search is
// repeated on the next call, so callers must accept null.
LotHub* ParkingCar::_Hub() {
    if (!_updateMainMenu) {
        engine::GameObject* parent = gameObject()->parent();
        engine::GameObject* grandparent = parent ? parent->parent() : nullptr;
        if (grandparent) _updateMainMenu = grandparent->GetComponentInParent<LotHub>();
    }
    return _updateMainMenu.get();
}

void ParkingCar::RegisterMethods(engine::Methods& methods) {
    // Invoke in SetParkingData asks for BoxClick by this name, so the two strings must match.
    methods.Add("BoxClick", [this] { BoxClick(); });
    methods.Add("AnimationCar", [this] { AnimationCar(); });
    methods.Add("Clear", [this] { Clear(); });
}

// The image object stays active with another sprite, so the button on it can still take the tap
// that opens a box.
void ParkingCar::_ShowNothing(const char* carSprite) {
    if (carImage)
        if (auto* image = carImage->gameObject()->GetComponent<engine::Image>())
            image->SetSprite(sprite(carSprite));
    if (particleSystem) particleSystem->gameObject()->SetActive(false);
    if (carLevelBg) carLevelBg->SetSprite(sprite("UI/img_trans"));
    if (carLevel) carLevel->SetText("");
    if (txtIncome) {
        txtIncome->SetText("");
        txtIncome->gameObject()->SetActive(false);
    }
}

// Reads the stored row unchecked, so _entityParking must be set before the call. It also switches
// back on the particles and income text that _ShowNothing turned off.
void ParkingCar::_ShowCar(int emissionRate) {
    const EntityParking& row = *_entityParking;
    if (carImage)
        if (auto* image = carImage->gameObject()->GetComponent<engine::Image>())
            image->SetSprite(sprite("Car/Car2D/car" + std::to_string(row.CarId())));
    if (particleSystem) {
        particleSystem->gameObject()->SetActive(true);
        particleSystem->SetEmissionRate(static_cast<float>(emissionRate));
    }
    if (carLevelBg) carLevelBg->SetSprite(sprite("UI/UI_btn_level"));
    if (carLevel) carLevel->SetText(std::to_string(row.Level()));
    if (txtIncome) {
        txtIncome->gameObject()->SetActive(true);
        txtIncome->SetText(Formula::GetInstance().Conversion(row.Income()));
    }
}

void ParkingCar::SetParkingData(const EntityParking& entityParking) {
    _entityParking = entityParking;
    const int type = entityParking.ParkingType();
    if (isBox(type)) {
        _ShowNothing(type == Constants::PARKING_TYPE_BOX ? "UI/UI_pop_gift1" : "UI/UI_pop_gift2");
        // A tap does not cancel this timer; if the box is already open by then, BoxClick finds a
        // car row and returns.
        Invoke("BoxClick", 6.0f);
    } else if (type == Constants::PARKING_TYPE_EMPTY) {
        _ShowNothing("UI/img_trans");
    } else {
        // Integer division, so neighbouring cars can share a rate: cars 4 and 5 both give 3, car 6
        // gives 4.
        _ShowCar((entityParking.CarId() + 2) / 2);
    }
}

void ParkingCar::BoxClick() {
    if (!_entityParking || !isBox(_entityParking->ParkingType())) return;
    // For car 5 the rate is 6 here against 3 from SetParkingData, and it lasts until the slot is
    // next redrawn.
    _ShowCar(_entityParking->CarId() + 1);
    _entityParking->SetParkingType(Constants::PARKING_TYPE_CAR);
    DBParking::GetInstance().UpdateParking(_entityParking->ParkingId(), _entityParking->CarId(),
                                           Constants::PARKING_TYPE_CAR);
}

void ParkingCar::AnimationCar() {
    if (!carImage) return;
    auto* image = carImage->gameObject()->GetComponent<engine::Image>();
    if (!image) return;
    if (car1) car1->SetSprite(image->sprite());
    if (car2) car2->SetSprite(image->sprite());
}

void ParkingCar::Clear() {
    _targetParkingCar.reset();
    _targetEntityParking.reset();
    _parkingDelete.reset();
}

void ParkingCar::_SetDragSorting(bool onTop) {
    // A dragged car draws above the other slots without changing the slots' order, which is
    // the order the hub binds them in.
    if (auto* canvas = gameObject()->GetComponent<engine::Canvas>()) {
        canvas->SetOverrideSorting(onTop);
        canvas->SetSortingOrder(onTop ? 10 : 0);
    }
}

void ParkingCar::OnBeginDrag(engine::PointerEventData&) {
    _startPosition = gameObject()->localPosition();
}

// Boxes and empty slots stay where they are. A car is raised and moved only when the pointer can
// be projected onto its rectangle; otherwise it keeps its last position.
void ParkingCar::OnDrag(engine::PointerEventData& eventData) {
    if (!_entityParking || _entityParking->ParkingType() != Constants::PARKING_TYPE_CAR) return;
    auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    glm::vec3 world;
    if (rect && engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(
                    rect, eventData.position, world)) {
        _SetDragSorting(true);
        gameObject()->SetPosition(world);
    }
}

void ParkingCar::_PutBack() {
    gameObject()->SetLocalPosition(_startPosition);
    _SetDragSorting(false);
}

void ParkingCar::OnEndDrag(engine::PointerEventData&) {
    LotHub* hub = _Hub();
    MusicControl* music = hub ? hub->GetMusicControl() : nullptr;
    DBParking& parking = DBParking::GetInstance();
    ParkingCar* target = _targetParkingCar.get();
    if (target && _targetEntityParking && _entityParking) {
        const EntityParking a = *_entityParking;
        // This is the copy noted by the last OnTriggerStay2D, not a fresh read at the drop.
        const EntityParking b = *_targetEntityParking;
        const bool bothCars = a.ParkingType() == Constants::PARKING_TYPE_CAR &&
                              b.ParkingType() == Constants::PARKING_TYPE_CAR;
        // Unless both rows hold the same car, they trade car and type while each keeps its own id.
        // Car 3 dragged from slot 1 onto empty slot 2 leaves slot 1 empty and puts car 3 in slot
        // 2.
        if (a.CarId() != b.CarId() || !bothCars) {
            parking.UpdateParking(a.ParkingId(), b.CarId(), b.ParkingType());
            parking.UpdateParking(b.ParkingId(), a.CarId(), a.ParkingType());
            SetParkingData(parking.GetParkingById(a.ParkingId()));
            target->SetParkingData(parking.GetParkingById(b.ParkingId()));
            _PutBack();
            if (music) music->SyntheticVehicle();
        } else {
            // Has to run before the target is redrawn, or car1 and car2 would show the merged car
            // instead of the two going into it.
            target->AnimationCar();
            // Two cars numbered 4 look up car 5. No result means there is nothing to merge into,
            // so no row is written and the dragged car goes back.
            std::optional<EntityGarage> next = DBGarage::GetInstance().GetCarById(a.CarId() + 1);
            if (next) {
                EntityParking emptied = parking.UpdateParkingEmpty(a.ParkingId());
                parking.UpdateParking(b.ParkingId(), next->Id(), Constants::PARKING_TYPE_CAR);
                EntityParking merged = parking.GetParkingById(b.ParkingId());
                SetParkingData(emptied);
                target->SetParkingData(merged);
                _PutBack();
                if (hub) hub->UpdateAfterSyntheticCar(*next);
                if (target->parkingCarAnimator) target->parkingCarAnimator->SetTrigger("Play");
                if (music) music->SyntheticVehicle();
                if (hub && hub->TeachingShowing()) {
                    engine::SettingsStore::Instance().SetInt("first", 1);
                    hub->UpdateTeaching();
                }
            } else {
                _PutBack();
            }
        }
    }
    if (_parkingDelete && _entityParking) {
        AnalyticsHelper::AddAnalyticsTrackEvent("首页_垃圾桶使用");
        SetParkingData(parking.UpdateParkingEmpty(_entityParking->ParkingId()));
        _PutBack();
        if (hub) hub->CalculatedIncome();
        if (music) music->DeleteCar();
    }
    // Also covers a drop that touched nothing. Clearing the notes last keeps the next drag from
    // acting on this one's target.
    _PutBack();
    Clear();
}

void ParkingCar::OnTriggerStay2D(engine::Collider2D* other) {
    engine::GameObject* o = other ? other->gameObject() : nullptr;
    // A slot recognises itself by object name, so slots need distinct names or they would ignore
    // each other as targets.
    if (!o || o->name() == gameObject()->name()) return;
    if (o->CompareTag(TAG)) {
        if (auto* slot = o->GetComponent<ParkingCar>()) {
            _targetParkingCar = slot;
            _targetEntityParking = slot->entityParking();
        }
    }
    if (o->CompareTag(TAG_DELETE)) _parkingDelete = o;
}

void ParkingCar::OnTriggerExit2D(engine::Collider2D* other) {
    engine::GameObject* o = other ? other->gameObject() : nullptr;
    if (!o || o->name() == gameObject()->name()) return;
    // Leaving any other collider drops all the notes; one that is still touched is noted again by
    // its next OnTriggerStay2D.
    Clear();
}
