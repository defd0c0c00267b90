#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// A tap target of the guided race that swings an object between a yaw of 0 and -90 degrees.
class ClickRotate : public engine::Component {
    SKID_COMPONENT(ClickRotate)
public:
    int _dir = 1;
    engine::Ref<engine::GameObject> player;

    void Run90();
    void SetDir(int dir) { _dir = dir; }
    void RegisterMethods(engine::Methods& methods) override;
};
