/*
 * Builds waits whose end is fixed at the call: at time 10, a wait of 2 seconds ends at 12.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {

WaitUntil WaitSeconds(float seconds) {
    const double end = Time::time() + seconds;
    return WaitUntil{[end] { return Time::time() >= end - 1e-9; }};
}

WaitUntil WaitFrames(int frames) {
    const int64_t end = Time::frameCount() + frames;
    return WaitUntil{[end] { return Time::frameCount() >= end; }};
}

}  // namespace engine
