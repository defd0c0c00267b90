#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/tuning/AssetRequest.h"
#include "core/tuning/DataAsset.h"

// Background templates and their materials ("Run/BGManager"); loadable, unused by the race.
class BGManager : public DataAsset {
public:
    static constexpr const char* PATH = "Run/BGManager";

    std::vector<ObjectTemplate> bG;
    std::vector<std::string> bGMaterial;  // material resource paths

    void Read(const nlohmann::json& doc) override;

    static std::shared_ptr<AssetRequest> Init();
    static BGManager* GetMgr();

private:
    static std::shared_ptr<AssetRequest> _bGManager;
};
