#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The Endless race's caption: "RUN_BEST" with the player's best rescued-people count.
class UpdateStringUnlimited : public engine::Component {
    SKID_COMPONENT(UpdateStringUnlimited)
public:
    engine::Ref<engine::Text> bestScore;
    void Awake() override;
};
