#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The Level race's captions: "RUN_LEVEL" with the player's level.
class UpdateString : public engine::Component {
    SKID_COMPONENT(UpdateString)
public:
    engine::Ref<engine::Text> runLevel1, runLevel3, runLevel4;
    void Awake() override;
};
