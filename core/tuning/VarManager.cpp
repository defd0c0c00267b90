/*
 * Fills the track lists and forest numbers from JSON and shares them through one static request.
 * Init must come first; until its load is done GetMgr answers null, so callers have to check the
 * pointer each time.
 */
#include "core/tuning/VarManager.h"

std::shared_ptr<AssetRequest> VarManager::_varManager;

void VarManager::Read(const nlohmann::json& doc) {
    ReadTemplates(doc, "forestsLvXPrefab", forestsLvXPrefab);
    ReadTemplates(doc, "trackHorSpecial", trackHorSpecial);
    ReadTemplates(doc, "trackHorLevel1", trackHorLevel1);
    ReadTemplates(doc, "trackHorLevel2", trackHorLevel2);
    ReadTemplates(doc, "trackHorLevel3", trackHorLevel3);
    ReadTemplates(doc, "trackVerSpecial", trackVerSpecial);
    ReadTemplates(doc, "trackVerLevel1", trackVerLevel1);
    ReadTemplates(doc, "trackVerLevel2", trackVerLevel2);
    ReadTemplates(doc, "trackVerLevel3", trackVerLevel3);
    ReadTemplates(doc, "lastLongTracks", lastLongTracks);
    ReadTemplates(doc, "trackBgs", trackBgs);
    ReadTemplates(doc, "forestsEndPrefab", forestsEndPrefab);
    ReadInt(doc, "endForestStartIdx", endForestStartIdx);
    ReadInt(doc, "forestLength", forestLength);
    ReadInt(doc, "rewardForestCount", rewardForestCount);
    ReadInt(doc, "rewardForestStartIdx", rewardForestStartIdx);
}

// A second call replaces the kept request, and GetMgr then answers null until the new load is
// done, even if the earlier one had finished.
std::shared_ptr<AssetRequest> VarManager::Init() {
    _varManager = AssetRequest::LoadAsync(PATH, [] { return std::make_unique<VarManager>(); });
    return _varManager;
}

VarManager* VarManager::GetMgr() {
    if (!_varManager || !_varManager->isDone()) return nullptr;
    // dynamic_cast passes a null asset through as null, so a finished request without an asset
    // needs no extra test.
    return dynamic_cast<VarManager*>(_varManager->asset());
}
