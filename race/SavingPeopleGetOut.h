#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

// A rescued person at the finish: walks from the car to its place around it over two seconds.
class SavingPeopleGetOut : public engine::Component {
    SKID_COMPONENT(SavingPeopleGetOut)
public:
    glm::vec3 _finishing{0.0f};
    float speed = 0.5f;
    float flyingPercent = 0.0f;

    void SetFinishingPos(const glm::vec3& pos) { _finishing = pos; }
    void Update() override;
};
