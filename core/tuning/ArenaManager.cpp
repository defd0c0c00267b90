/*
 * The first GetMgr call reads the track lists on the caller's thread and so blocks it; later calls
 * share the cached asset.
 */
#include "core/tuning/ArenaManager.h"

#include "core/tuning/AssetRequest.h"

std::shared_ptr<DataAsset> ArenaManager::_arenaManager;

void ArenaManager::Read(const nlohmann::json& doc) {
    ReadTemplates(doc, "trackHorLevel", trackHorLevel);
    ReadTemplates(doc, "trackHorSpecial", trackHorSpecial);
    ReadTemplates(doc, "trackVerLevel", trackVerLevel);
    ReadTemplates(doc, "trackVerSpecial", trackVerSpecial);
    ReadTemplates(doc, "lastLongTracks", lastLongTracks);
    ReadTemplates(doc, "forestsEndPrefab", forestsEndPrefab);
}

ArenaManager* ArenaManager::GetMgr() {
    if (!_arenaManager)
        _arenaManager =
            AssetRequest::LoadNow(PATH, [] { return std::make_unique<ArenaManager>(); });
    // The cache holds the base type; casting an empty one gives null, so a caller must check the
    // result.
    return dynamic_cast<ArenaManager*>(_arenaManager.get());
}
