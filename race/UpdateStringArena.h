#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The Arena race's captions: "RUN_LEVEL" with the speed-mode level.
class UpdateStringArena : public engine::Component {
    SKID_COMPONENT(UpdateStringArena)
public:
    engine::Ref<engine::Text> runLevel1, runLevel3, runLevel4;
    void Awake() override;
};
