/*
 * Init starts the load and GetMgr polls it, giving null before Init, during the load and after a
 * failure.
 */
#include "core/tuning/BGManager.h"

std::shared_ptr<AssetRequest> BGManager::_bGManager;

void BGManager::Read(const nlohmann::json& doc) {
    ReadTemplates(doc, "bG", bG);
    ReadStrings(doc, "bGMaterial", bGMaterial);
}

std::shared_ptr<AssetRequest> BGManager::Init() {
    // A repeated Init replaces the earlier request and its asset.
    _bGManager = AssetRequest::LoadAsync(PATH, [] { return std::make_unique<BGManager>(); });
    return _bGManager;
}

BGManager* BGManager::GetMgr() {
    if (!_bGManager || !_bGManager->isDone()) return nullptr;
    return dynamic_cast<BGManager*>(_bGManager->asset());
}
