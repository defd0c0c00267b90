#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class Player;

// Dark tyre marks on the road behind the rear wheels while the car drifts (its drift smoke "gas"
// shows). The marks are a fixed ring of flat strips, one per rear wheel every half unit of travel; the oldest
// is taken up again for the next, so a long race never piles them up.
class TyreMarks : public engine::Component {
    SKID_COMPONENT(TyreMarks)
public:
    static constexpr int MARKS = 240;          // strips in the ring (two per step, one per wheel)
    static constexpr float STEP = 0.5f;        // units of travel between strips
    static constexpr float HALF_TRACK = 0.8f;  // the rear wheels' distance from the middle
    static constexpr float REAR = -1.4f;       // the rear axle behind the car's centre

    engine::Ref<Player> player;

    // Marks laid so far (the ring holds at most MARKS of them).
    int Laid() const { return _laid; }

    void Start() override;
    void LateUpdate() override;

private:
    void _Lay(engine::GameObject* anima, const glm::vec3& travel);
    engine::Ref<engine::GameObject> _root;
    std::vector<engine::Ref<engine::GameObject>> _marks;
    engine::Ref<engine::GameObject> _gas;
    glm::vec3 _last{0.0f};
    bool _drawing = false;
    int _laid = 0;
};
