/*
 * Init loads the car lists in the background; GetCarManager never waits and gives null until they
 * are there.
 */
#include "core/tuning/CarManager.h"

std::shared_ptr<AssetRequest> CarManager::_carManager;

void CarManager::Read(const nlohmann::json& doc) {
    ReadTemplates(doc, "Car3DManager", Car3DManager);
    ReadStrings(doc, "Car2DManager", Car2DManager);
}

std::shared_ptr<AssetRequest> CarManager::Init() {
    _carManager = AssetRequest::LoadAsync(PATH, [] { return std::make_unique<CarManager>(); });
    return _carManager;
}

CarManager* CarManager::GetCarManager() {
    // This poll also logs a failed load, if no earlier poll did.
    if (!_carManager || !_carManager->isDone()) return nullptr;
    return dynamic_cast<CarManager*>(_carManager->asset());
}
