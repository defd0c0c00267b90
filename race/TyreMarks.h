#pragma once
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class Player;

// Dark tyre marks on the road behind the rear wheels while the car drifts (its drift smoke "gas"
// shows). The marks are a fixed ring of flat strips, one per rear wheel every half unit of travel,
// each stretched from where that wheel was at the last strip to where it is now, so a wheel's trail
// has no gaps even while the body swings round; the oldest strip is taken up again for the next, so
// a long race never piles them up.
class TyreMarks : public engine::Component {
    SKID_COMPONENT(TyreMarks)
public:
    static constexpr int MARKS = 240;          // strips in the ring (two per step, one per wheel)
    static constexpr float STEP = 0.5f;        // units of travel between strips
    static constexpr float HALF_TRACK = 0.8f;  // the rear wheels' distance from the middle
    static constexpr float REAR = -1.4f;       // the rear axle behind the car's centre
    static constexpr float STRIP_LENGTH = 0.62f;  // a strip's length before it is stretched

    engine::Ref<Player> player;

    // Marks laid so far (the ring holds at most MARKS of them).
    int Laid() const { return _laid; }

    void Start() override;
    void LateUpdate() override;

private:
    // Where the rear wheels touch the road now (left, right).
    std::array<glm::vec3, 2> _Wheels(engine::GameObject* anima) const;
    void _Lay(engine::GameObject* anima);
    engine::Ref<engine::GameObject> _root;
    std::vector<engine::Ref<engine::GameObject>> _marks;
    engine::Ref<engine::GameObject> _gas;
    glm::vec3 _last{0.0f};
    std::array<glm::vec3, 2> _lastWheels{};
    bool _drawing = false;
    int _laid = 0;
};
