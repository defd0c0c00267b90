#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The Endless race's caption: "RUN_BEST" with the best Endless distance ("DistanceRecord", whole
// metres and "m"), the same record the "New best!" notice beneath it is about. Hidden while there
// is no record yet.
class UpdateStringUnlimited : public engine::Component {
    SKID_COMPONENT(UpdateStringUnlimited)
public:
    engine::Ref<engine::Text> bestScore;
    void Awake() override;
};
