/*
 * Sets the target frame rate on each update from the time since the last input, measured in
 * unscaled time so that a changed time scale does not affect it.
 */
#include "lot/MenuFrameRate.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

void MenuFrameRate::OnEnable() {
    _previousFps = engine::Time::targetFrameRate();
    _lastInput = engine::Time::unscaledTime();
    _lastPointer = engine::Input::mousePosition();
    engine::Time::SetTargetFrameRate(ACTIVE_FPS);
}

void MenuFrameRate::OnDisable() {
    // A saved rate of zero or below is not put back; the last menu rate then stays.
    if (_previousFps > 0) engine::Time::SetTargetFrameRate(_previousFps);
}

void MenuFrameRate::Update() {
    const glm::vec2 pointer = engine::Input::mousePosition();
    const double now = engine::Time::unscaledTime();
    if (engine::Input::anyKeyDown() || engine::Input::GetMouseButton(0) || pointer != _lastPointer)
        _lastInput = now;
    _lastPointer = pointer;
    engine::Time::SetTargetFrameRate(now - _lastInput < IDLE_SECONDS ? ACTIVE_FPS : IDLE_FPS);
}
