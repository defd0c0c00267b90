/*
 * Orders date texts by their numbers, so that 9/30 comes before 10/1 within a year, which plain
 * text comparison would reverse.
 */
#include "data/CalendarDay.h"

#include <charconv>
#include <optional>
#include <tuple>

namespace {

using Day = std::tuple<int, int, int>;

// Needs exactly three integers separated by slashes, with nothing after them. Ranges are not
// checked, so a month of 13 still parses.
std::optional<Day> parse(const std::string& text) {
    int parts[3] = {0, 0, 0};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 3; ++i) {
        const auto [next, ec] = std::from_chars(at, end, parts[i]);
        if (ec != std::errc() || next == at) return std::nullopt;
        at = next;
        if (i < 2) {
            if (at == end || *at != '/') return std::nullopt;
            ++at;
        }
    }
    if (at != end) return std::nullopt;
    return Day{parts[0], parts[1], parts[2]};
}

}  // namespace

namespace CalendarDay {

bool IsNewDay(const std::string& last, const std::string& today) {
    if (last == today) return false;
    const auto a = parse(last), b = parse(today);
    return !a || !b || *b > *a;
}

// An unreadable text on either side yields `today`, which replaces a damaged stored day.
std::string Later(const std::string& stored, const std::string& today) {
    const auto a = parse(stored), b = parse(today);
    return a && b && *a > *b ? stored : today;
}

}  // namespace CalendarDay
