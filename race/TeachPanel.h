#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The guided race's four hints: press and hold now, let go now, do not press on the straight,
// do not let go in the turn.
class TeachPanel : public engine::Component {
    SKID_COMPONENT(TeachPanel)
public:
    engine::Ref<engine::GameObject> down, up, notDown, notUP;
};
