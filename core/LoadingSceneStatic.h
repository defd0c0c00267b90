#pragma once
#include <memory>

#include "engine/core/Component.h"

class AssetRequest;

// The asset preload splash: starts the three tuning loads, and once all three are done opens
// scene 5 (the main menu).
class LoadingSceneStatic : public engine::Component {
    SKID_COMPONENT(LoadingSceneStatic)
public:
    void Start() override;

private:
    engine::Routine _WaitForAssets();
    std::shared_ptr<AssetRequest> _var, _combo, _music;
};
