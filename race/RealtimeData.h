#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class RaceSession;

// The live HUD: the distance run (metres towards +z plus towards -x from the start), the people
// rescued, and once per race the notice of a new best Endless distance.
class RealtimeData : public engine::Component {
    SKID_COMPONENT(RealtimeData)
public:
    static constexpr const char* KEY_DISTANCE_RECORD = "DistanceRecord";

    engine::Ref<RaceSession> session;
    engine::Ref<engine::Text> txtDistance;
    engine::Ref<engine::Text> _gotString;
    engine::Ref<engine::GameObject> _freshBest;
    engine::Ref<engine::GameObject> origin;
    engine::Ref<engine::GameObject> playerPlacePos;
    bool _isNotice = false;
    double _oldRecord = 0.0;

    // Whole units along the course from `start` to `car`: floor of each axis, single precision.
    static double Distance(const glm::vec3& start, const glm::vec3& car);
    void UpdatePeopleGoal(int num);
    void _CheckRecord(double newScore);

    void OnEnable() override;
    void Update() override;
};
