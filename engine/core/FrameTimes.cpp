#include "engine/core/FrameTimes.h"

#include <chrono>
#include <ctime>
#include <optional>

namespace engine {
namespace {
using Clock = std::chrono::steady_clock;
struct Mark {
    Clock::time_point wall;
    double cpuMs;
};
std::optional<Mark> g_last;
std::vector<FrameTimes::Gap> g_gaps;
// A run that never takes its gaps keeps at most this many (an hour at 60 frames a second).
constexpr size_t kMaxGaps = 216000;

double processCpuMs() {
    timespec t{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) return 0.0;
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
}  // namespace

void FrameTimes::MarkFrame() {
    const Mark now{Clock::now(), processCpuMs()};
    if (g_last && g_gaps.size() < kMaxGaps)
        g_gaps.push_back(
            {std::chrono::duration<double, std::milli>(now.wall - g_last->wall).count(),
             now.cpuMs - g_last->cpuMs});
    g_last = now;
}

std::vector<FrameTimes::Gap> FrameTimes::Take() {
    std::vector<Gap> gaps;
    gaps.swap(g_gaps);
    g_last.reset();
    return gaps;
}

}  // namespace engine
