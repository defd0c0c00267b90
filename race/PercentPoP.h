#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Scrollbar;
class Text;
}  // namespace engine
class RaceSession;

// The Level race's progress bar: the share of the course from the start to the final long
// piece's exit that the car has covered.
class PercentPoP : public engine::Component {
    SKID_COMPONENT(PercentPoP)
public:
    engine::Ref<engine::GameObject> play;
    engine::Ref<RaceSession> _gameCtrl;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Scrollbar> scrollbar;
    glm::vec3 playStart{0.0f};
    double totalDistance = 0.0;

    // Whole per cent of `covered` over `total`, capped at 100.
    static int Percent(double covered, double total);

    void Awake() override;
    void Update() override;
};
