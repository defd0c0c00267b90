/*
 * Serves wall time as a base, either the live system clock or a held reading, plus one shared
 * offset; the date text is derived from that same sum.
 */
#include "engine/core/WallClock.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {
int64_t g_offset = 0;
bool g_frozen = false;
int64_t g_frozenAt = 0;

int64_t RealUnixSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

int64_t WallClock::NowUnixSeconds() {
    return (g_frozen ? g_frozenAt : RealUnixSeconds()) + g_offset;
}

void WallClock::Freeze() {
    // Held without the offset, since NowUnixSeconds adds it: frozen at 1000, Advance(60) reads
    // 1060.
    g_frozenAt = RealUnixSeconds();
    g_frozen = true;
}
void WallClock::Thaw() { g_frozen = false; }

void WallClock::Advance(int64_t seconds) { g_offset += seconds; }
void WallClock::ResetOffset() { g_offset = 0; }

std::string WallClock::LocalDateText() {
    std::time_t t = static_cast<std::time_t>(NowUnixSeconds());
    std::tm local{};
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 give "2024/1/".
    return std::to_string(local.tm_year + 1900) + "/" + std::to_string(local.tm_mon + 1) + "/" +
           std::to_string(local.tm_mday);
}

}  // namespace engine
