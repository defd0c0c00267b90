#pragma once
#include <glm/glm.hpp>

#include "engine/platform/PlatformEvent.h"

namespace engine {

// Pointer and key state for the current tick, fed by a queue of platform events. The window and
// the automation driver Push events at any time; BeginTick (run by the UI system at the start of
// each tick, before UI events) applies the queued ones. A press and its release never land in the
// same tick: the release waits in the queue for the next tick, so every press is seen as "down"
// by at least one tick, however fast it was.
//
// Pointer: one primary pointer (mouse button 0 or the first touch), in window pixels, origin
// top-left. Buttons other than 0 are never down.
// Taps: TapDown() is true in the tick the pointer goes down or Space or Enter is pressed (key
// repeats excluded); Tap() while either is held. The race steers with them. Esc is "back":
// BackDown().
class Input {
public:
    static void Push(const PlatformEvent& event);
    // Applies queued events; called once per tick by the UI system (and by tests).
    static void BeginTick();
    // Forgets all state and queued events (tests, scene restarts).
    static void Reset();

    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 mousePosition() { return pointer_; }

    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);
    static bool anyKeyDown();

    static bool TapDown();
    static bool Tap();
    static bool BackDown() { return GetKeyDown(Key::Escape); }

private:
    static constexpr int kKeys = static_cast<int>(Key::F11) + 1;
    static bool Apply(const PlatformEvent& e);
    static inline glm::vec2 pointer_{0.0f};
    static inline bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
    static inline bool keyHeld_[kKeys] = {}, keyDown_[kKeys] = {}, keyUp_[kKeys] = {};
    static inline bool anyKeyDown_ = false;
};

}  // namespace engine
