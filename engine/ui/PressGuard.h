#pragma once
#include "engine/core/Component.h"

namespace engine {

class GameObject;

// A screen that waits for the finger: below this object the pointer system accepts only presses
// that began `seconds` or more after the object last became active. A finger still tapping at
// what was there before (a race's steering taps when a result screen opens over it) presses
// nothing, and a press held from before the screen appeared clicks nothing when it lifts over a
// button. The guard counts unscaled time, so it runs out while a screen has frozen the game
// (time scale 0).
//
//   press begins                           | below the guard
//   ---------------------------------------+----------------------------------------------
//   before the object became active        | nothing: no press feedback, no click
//   within `seconds` after it did          | nothing (the press is swallowed where it lands)
//   `seconds` or more after                | as anywhere else (see EventSystem.h)
//
// Keys and code that press a button directly (Button::Press) are not guarded: they are
// deliberate.
class PressGuard : public Component {
    SKID_COMPONENT(PressGuard)
public:
    float seconds = 0.5f;

    void OnEnable() override;

    // Whether every active guard at or above `object` accepts a press begun at unscaled time
    // `pressTime`; true for no object.
    static bool Accepts(const GameObject* object, double pressTime);

private:
    double acceptsFrom_ = 0.0;
};

}  // namespace engine
