/*
 * Turns linear progress into eased progress. Evaluate settles both ends itself and passes what
 * lies between to a small set of ease-in shapes. The out and in-out variants are mirrored from
 * those shapes, so editing one of them changes its whole family. Bounce works the other way round:
 * its out shape is written in full and its in shape is the mirror. Nothing here keeps state.
 */
#include "engine/anim/Easing.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

// n is d squared, so the first arc reaches 1 at t = 1/d. The added offsets bring the ends of the
// later arcs back to 1 as well: the second is 0.5/d wide on each side, which gives 0.25 + 0.75.
// Changing one constant alone opens a jump between arcs.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Each half runs the shape at double speed and half height, the second one mirrored, and they meet
// at 0.5. With inQuad, 0.25 gives 0.125 and 0.75 gives 0.875.
float inOut(float t, float (*in)(float)) {
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}
float inQuad(float t) { return t * t; }
float inCubic(float t) { return t * t * t; }
float inQuart(float t) { return t * t * t * t; }
float inSine(float t) { return 1.0f - std::cos(t * kPi * 0.5f); }
// The power alone would give 2^-10, about 0.001, at t = 0, hence the separate zero.
float inExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }
// Negative until t reaches kBack / (kBack + 1), about 0.63, which is the pull back before the
// move.
float inBack(float t) { return t * t * ((kBack + 1.0f) * t - kBack); }
float inElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t;
    return -std::pow(2.0f, 10.0f * t - 10.0f) *
           std::sin((t * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
}
float inBounce(float t) { return 1.0f - outBounce(1.0f - t); }
float out(float t, float (*in)(float)) { return 1.0f - in(1.0f - t); }
}  // namespace

float Evaluate(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return inQuad(t);
        case Ease::OutQuad:
            return out(t, inQuad);
        case Ease::InOutQuad:
            return inOut(t, inQuad);
        case Ease::InCubic:
            return inCubic(t);
        case Ease::OutCubic:
            return out(t, inCubic);
        case Ease::InOutCubic:
            return inOut(t, inCubic);
        case Ease::InQuart:
            return inQuart(t);
        case Ease::OutQuart:
            return out(t, inQuart);
        case Ease::InOutQuart:
            return inOut(t, inQuart);
        case Ease::InSine:
            return inSine(t);
        case Ease::OutSine:
            return out(t, inSine);
        case Ease::InOutSine:
            return inOut(t, inSine);
        case Ease::InExpo:
            return inExpo(t);
        case Ease::OutExpo:
            return out(t, inExpo);
        case Ease::InOutExpo:
            return inOut(t, inExpo);
        case Ease::InBack:
            return inBack(t);
        case Ease::OutBack:
            return out(t, inBack);
        case Ease::InOutBack:
            return inOut(t, inBack);
        case Ease::InElastic:
            return inElastic(t);
        case Ease::OutElastic:
            return out(t, inElastic);
        case Ease::InOutElastic:
            return inOut(t, inElastic);
        case Ease::InBounce:
            return inBounce(t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return inOut(t, inBounce);
    }
    // Reached only by a value that is none of the enumerators; it then moves linearly.
    return t;
}

}  // namespace engine
