#include <gtest/gtest.h>

#include "data/CalendarDay.h"

// The day comparison of the check-in and the daily tasks: a different date text is a new day,
// unless it is earlier than the last claimed one (a clock set back).
TEST(CalendarDayTest, ADayBeforeTheLastClaimIsNeverANewDay) {
    const struct {
        const char* last;
        const char* today;
        bool newDay;
        const char* later;
    } cases[] = {
        {"2024/5/3", "2024/5/3", false, "2024/5/3"},
        {"2024/5/3", "2024/5/4", true, "2024/5/4"},
        {"2024/5/4", "2024/5/3", false, "2024/5/4"},   // the clock went back a day
        {"2024/5/9", "2024/5/10", true, "2024/5/10"},  // compared as numbers, not as texts
        {"2024/12/31", "2025/1/1", true, "2025/1/1"},
        {"2025/1/1", "2024/12/31", false, "2025/1/1"},
        {"2999/1/1", "2024/5/3", false, "2999/1/1"},
        {"", "2024/5/3", true, "2024/5/3"},         // never claimed
        {"garbage", "2024/5/3", true, "2024/5/3"},  // no date: as any other text
        {"2024/5", "2024/5/3", true, "2024/5/3"},
        {"2024/5/3/1", "2024/5/3", true, "2024/5/3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CalendarDay::IsNewDay(c.last, c.today), c.newDay) << c.last << " -> " << c.today;
        EXPECT_EQ(CalendarDay::Later(c.last, c.today), c.later) << c.last << " -> " << c.today;
    }
}
