/*
 * Limits safe-area insets by the window size at the time of the call; a later resize leaves the
 * stored insets unchanged.
 */
#include "engine/input/Screen.h"

#include <algorithm>

namespace engine {
namespace {
float edge(float value, int extent) {
    if (!(value > 0.0f)) return 0.0f;  // negatives and not-a-number
    // At height 960, a top of 300 becomes 240.
    return std::min(value, static_cast<float>(extent) * 0.25f);
}
}  // namespace

void Screen::SetSafeArea(const Insets& insets) {
    safeArea_ = {edge(insets.top, height_), edge(insets.right, width_),
                 edge(insets.bottom, height_), edge(insets.left, width_)};
}

}  // namespace engine
