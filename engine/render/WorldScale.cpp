#include "engine/render/WorldScale.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderTypes.h"

namespace engine {
namespace {
// Aim below the budget, so a frame a little dearer than the median still fits.
constexpr double kAim = 0.85;
// A frame costing under this share of the budget leaves room to draw sharper.
constexpr double kRoomToGrow = 0.5;
// A second of frames, the first ones after a scene change left out (uploads, first use).
constexpr double kWindowSeconds = 1.0;
constexpr int kLeastSamples = 10;
}  // namespace

void WorldScale::Restart() {
    steps_ = 0;
    windowStart_ = -1.0;
    count_ = 0;
}

void WorldScale::Fix(float scale) {
    scale_ = std::clamp(scale, kLeastWorldScale, 1.0f);
    fixed_ = true;
}

void WorldScale::Sample(double seconds, double now) {
    if (Settled() || !(seconds >= 0.0)) return;
    if (windowStart_ < 0.0) windowStart_ = now;
    if (count_ < static_cast<int>(std::size(samples_)))
        samples_[count_++] = static_cast<float>(seconds);
    if (now - windowStart_ < kWindowSeconds || count_ < kLeastSamples) return;
    Decide();
    ++steps_;
    windowStart_ = now;
    count_ = 0;
}

void WorldScale::Decide() {
    std::nth_element(samples_, samples_ + count_ / 2, samples_ + count_);
    const double median = samples_[count_ / 2];
    if (median <= 0.0) return;
    if (median <= budget_ && (median >= kRoomToGrow * budget_ || scale_ >= 1.0f)) return;
    // Cost follows the pixels: the scale that brings the median to the aim.
    const double wanted = scale_ * std::sqrt(kAim * budget_ / median);
    const float stepped = static_cast<float>(std::floor(wanted / kStep) * kStep);
    scale_ = std::clamp(stepped, kLeastWorldScale, 1.0f);
}

}  // namespace engine
