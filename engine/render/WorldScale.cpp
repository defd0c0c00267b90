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
// Paced gaps within this share over the budget are frames on time (the display's own jitter);
// at 60 Hz a frame that missed its refresh shows as a gap of two.
constexpr double kPacedSlack = 1.1;
}  // namespace

void WorldScale::Restart() {
    if (probing_) scale_ = heldScale_;  // a step up still on trial is not kept
    steps_ = 0;
    windowStart_ = -1.0;
    count_ = 0;
    settled_ = false;
    probing_ = false;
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
    if (paced_)
        DecidePaced();
    else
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
    scale_ = ScaleAiming(median);
}

float WorldScale::ScaleAiming(double frameSeconds) const {
    // Cost follows the pixels: the scale that brings a frame of this cost to the aim.
    const double wanted = scale_ * std::sqrt(kAim * budget_ / frameSeconds);
    const float stepped = static_cast<float>(std::floor(wanted / kStep) * kStep);
    return std::clamp(stepped, kLeastWorldScale, 1.0f);
}

void WorldScale::DecidePaced() {
    std::sort(samples_, samples_ + count_);
    const int kept = count_ - count_ / 10;
    double sum = 0.0;
    for (int i = 0; i < kept; ++i) sum += samples_[i];
    const double gap = sum / kept;
    if (gap <= kPacedSlack * budget_) {
        heldScale_ = scale_;
        probing_ = false;
        // One step sharper, if a measured second is left to judge it.
        if (scale_ < 1.0f && steps_ + 2 <= kMostSteps) {
            scale_ = std::min(1.0f, scale_ + kStep);
            probing_ = true;
        } else {
            settled_ = true;
        }
        return;
    }
    if (probing_) {  // the step up missed: back to the scale that held, for the race
        scale_ = heldScale_;
        probing_ = false;
        settled_ = true;
        return;
    }
    scale_ = ScaleAiming(gap);
}

}  // namespace engine
