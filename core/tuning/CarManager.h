#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/tuning/AssetRequest.h"
#include "core/tuning/DataAsset.h"

// The cars' 3D display models and 2D sprites by catalogue id ("Car/CarManager").
class CarManager : public DataAsset {
public:
    static constexpr const char* PATH = "Car/CarManager";

    std::vector<ObjectTemplate> Car3DManager;
    std::vector<std::string> Car2DManager;  // sprite resource paths

    void Read(const nlohmann::json& doc) override;

    static std::shared_ptr<AssetRequest> Init();
    static CarManager* GetCarManager();

private:
    static std::shared_ptr<AssetRequest> _carManager;
};
