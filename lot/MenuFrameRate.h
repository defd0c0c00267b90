#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

// The menu's drawing rate: the menu changes little on its own (a counter once a second, a few
// slow loops), so it is drawn at IDLE_FPS once the player has left it alone for IDLE_SECONDS, and
// at ACTIVE_FPS from the first touch, key or pointer move on. Logic keeps its fixed step either
// way; only frames are skipped. The rate in force before the menu comes back when it closes.
class MenuFrameRate : public engine::Component {
    SKID_COMPONENT(MenuFrameRate)
public:
    static constexpr int ACTIVE_FPS = 60;
    static constexpr int IDLE_FPS = 20;
    static constexpr double IDLE_SECONDS = 3.0;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int _previousFps = 0;
    double _lastInput = 0.0;
    glm::vec2 _lastPointer{0.0f};
};
