#pragma once
#include <string>

// The calendar days of the check-in and the daily tasks, stored as the local date text "Y/M/D"
// (no leading zeros), compared so that a clock set back never makes a claimed day due again.
namespace CalendarDay {
// True when `today` is a new day after `last`: the texts differ and today is not earlier than
// last. A text that is no date counts as different, as any other text does.
bool IsNewDay(const std::string& last, const std::string& today);
// The day to store after progress on `today`: today, or the stored day when that is later.
std::string Later(const std::string& stored, const std::string& today);
}  // namespace CalendarDay
