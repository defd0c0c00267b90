#include "engine/core/FrameTimes.h"

#include <chrono>
#include <optional>

namespace engine {
namespace {
using Clock = std::chrono::steady_clock;
std::optional<Clock::time_point> g_last;
std::vector<double> g_gaps;
// A run that never takes its gaps keeps at most this many (an hour at 60 frames a second).
constexpr size_t kMaxGaps = 216000;
}  // namespace

void FrameTimes::MarkFrame() {
    const Clock::time_point now = Clock::now();
    if (g_last && g_gaps.size() < kMaxGaps)
        g_gaps.push_back(std::chrono::duration<double, std::milli>(now - *g_last).count());
    g_last = now;
}

std::vector<double> FrameTimes::Take() {
    std::vector<double> gaps;
    gaps.swap(g_gaps);
    g_last.reset();
    return gaps;
}

}  // namespace engine
