#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/tuning/AssetRequest.h"
#include "core/tuning/DataAsset.h"

// Combo digit artwork ("Run/ComboManager"): sprite resource paths. Loaded at boot; nothing shows
// it yet.
class ComboManager : public DataAsset {
public:
    static constexpr const char* PATH = "Run/ComboManager";

    std::vector<std::string> comboNum;
    std::vector<std::string> comboFirstNum;

    void Read(const nlohmann::json& doc) override;

    static std::shared_ptr<AssetRequest> Init();
    // The loaded asset, or null while loading or after a failed load.
    static ComboManager* GetCombo();

private:
    static std::shared_ptr<AssetRequest> _inst;
};
