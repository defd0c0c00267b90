#pragma once
#include <memory>
#include <vector>

#include "core/tuning/AssetRequest.h"
#include "core/tuning/DataAsset.h"

// Track pieces of the Level and Endless races ("Run/VarManager"), loaded in the background at
// boot. Lists are indexed by a track reference's index; see the track builders for which list
// serves which difficulty and orientation.
class VarManager : public DataAsset {
public:
    static constexpr const char* PATH = "Run/VarManager";

    std::vector<ObjectTemplate> forestsLvXPrefab;
    std::vector<ObjectTemplate> trackHorSpecial;
    std::vector<ObjectTemplate> trackHorLevel1;
    std::vector<ObjectTemplate> trackHorLevel2;
    std::vector<ObjectTemplate> trackHorLevel3;
    std::vector<ObjectTemplate> trackVerSpecial;
    std::vector<ObjectTemplate> trackVerLevel1;
    std::vector<ObjectTemplate> trackVerLevel2;
    std::vector<ObjectTemplate> trackVerLevel3;
    std::vector<ObjectTemplate> lastLongTracks;
    std::vector<ObjectTemplate> trackBgs;
    // Element 0 for ordinary devices, element 1 for low-end ones.
    std::vector<ObjectTemplate> forestsEndPrefab;
    int endForestStartIdx = 1000;
    int forestLength = 80;
    int rewardForestCount = 2;
    int rewardForestStartIdx = 2000;

    void Read(const nlohmann::json& doc) override;

    // Starts the background load and keeps the request; the caller may wait on it.
    static std::shared_ptr<AssetRequest> Init();
    // The loaded asset, or null while the load runs or when it failed. Never blocks.
    static VarManager* GetMgr();

private:
    static std::shared_ptr<AssetRequest> _varManager;
};
