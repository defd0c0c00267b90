#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/tuning/DataAsset.h"

// Pet models and sprites ("Pet/PetManager"), loaded on first use and then kept.
class PetManager : public DataAsset {
public:
    static constexpr const char* PATH = "Pet/PetManager";

    std::vector<ObjectTemplate> Pet3DManager;
    std::vector<std::string> Pet2DManager;  // sprite resource paths

    void Read(const nlohmann::json& doc) override;

    static PetManager* GetPetManager();

private:
    static std::shared_ptr<DataAsset> _petManager;
};
