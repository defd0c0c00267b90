/*
 * Keeps the pet lists in one static asset. Only a non-null result counts as loaded, so after a
 * null one the next call tries again.
 */
#include "core/tuning/PetManager.h"

#include "core/tuning/AssetRequest.h"

std::shared_ptr<DataAsset> PetManager::_petManager;

void PetManager::Read(const nlohmann::json& doc) {
    ReadTemplates(doc, "Pet3DManager", Pet3DManager);
    ReadStrings(doc, "Pet2DManager", Pet2DManager);
}

PetManager* PetManager::GetPetManager() {
    if (!_petManager)
        _petManager = AssetRequest::LoadNow(PATH, [] { return std::make_unique<PetManager>(); });
    return dynamic_cast<PetManager*>(_petManager.get());
}
