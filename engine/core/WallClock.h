#pragma once
#include <cstdint>
#include <string>

namespace engine {

// The game's one wall clock. Every stored time stamp and every calendar day comes from here, so
// the automation driver can move time forward (offline income, daily resets) by one offset.
class WallClock {
public:
    // Whole UTC seconds since 1970-01-01, plus the offset.
    static int64_t NowUnixSeconds();
    // Moves the clock by `seconds` (may be negative) from now on.
    static void Advance(int64_t seconds);
    static void ResetOffset();
    // Holds the clock at its current reading (Advance still moves it) until Thaw(): tests that
    // compare stored times with bounds to the second must not see the real second tick over.
    static void Freeze();
    static void Thaw();
    // The local calendar date of NowUnixSeconds() as "{year}/{month}/{day}", no leading zeros.
    static std::string LocalDateText();
};

}  // namespace engine
