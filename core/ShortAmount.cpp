#include "core/ShortAmount.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "data/BigNumber.h"

namespace {
// From "AC" on a unit starts one digit below its power of 1000 (21 digits for 1000^7), so a
// 21-digit amount reads 0.1AC to 0.9AC. "AK+" keeps the power of "AK".
constexpr size_t kFloatLimit = 39;  // a float overflows at about 3.4e38
}  // namespace

const ShortAmount::Unit& ShortAmount::_UnitFor(size_t length) {
    static const std::array<Unit, 16> units{{{4, "K", 1},
                                             {7, "M", 2},
                                             {10, "B", 3},
                                             {13, "T", 4},
                                             {16, "AA", 5},
                                             {19, "AB", 6},
                                             {21, "AC", 7},
                                             {24, "AD", 8},
                                             {27, "AE", 9},
                                             {30, "AF", 10},
                                             {33, "AG", 11},
                                             {36, "AH", 12},
                                             {39, "AI", 13},
                                             {42, "AJ", 14},
                                             {45, "AK", 15},
                                             {48, "AK+", 15}}};
    const Unit* chosen = &units.front();
    for (const Unit& unit : units) {
        if (length >= unit.minLength) chosen = &unit;
    }
    return *chosen;
}

std::string ShortAmount::Of(std::string_view amount) {
    if (amount.size() < 4) return std::string(amount);
    auto number = BigNumber::TryParse(amount);
    if (!number)
        throw std::invalid_argument("Conversion needs a whole number, got \"" +
                                    std::string(amount) + "\"");
    // Work on the canonical text, so that padding or a "+" never changes the unit.
    const std::string text = number->ToString();
    if (text.size() < 4) return text;
    const Unit& unit = _UnitFor(text.size());
    return text.size() < kFloatLimit ? _ViaFloat(text, unit) : _Exact(text, unit);
}

std::string ShortAmount::_ViaFloat(const std::string& text, const Unit& unit) {
    const float q0 = std::strtof(text.c_str(), nullptr);
    const float power = static_cast<float>(std::pow(1000.0, unit.k));
    const float q = q0 / power;
    std::array<char, 64> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), q,
                                       std::chars_format::general, 7);
    const std::string formatted(buffer.data(), written.ptr);
    const size_t dot = formatted.find('.');
    // One digit after the point is kept. A whole value keeps all its digits: q can round up to
    // 1000 (999999999999 gives q = 1000), and cutting that to three characters would show 100B.
    const std::string kept = dot != std::string::npos ? formatted.substr(0, dot + 2) : formatted;
    return kept + unit.name;
}

std::string ShortAmount::_Exact(const std::string& text, const Unit& unit) {
    const bool negative = text.front() == '-';
    const std::string digits = negative ? text.substr(1) : text;
    const long intLength =
        static_cast<long>(digits.size()) - 3L * unit.k;  // digits before the point
    std::string shown;
    if (intLength >= 7) {
        // Seven significant digits all lie before the point: show the whole part as it is.
        shown = digits.substr(0, static_cast<size_t>(intLength));
    } else {
        // Round to seven significant digits, half up, as the float path's formatting would.
        std::string kept = digits.substr(0, 7);
        long pointAt = intLength;
        if (digits[7] >= '5') {
            size_t i = kept.size();
            while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
            if (i == 0) {
                kept = "1000000";
                ++pointAt;
            } else {
                ++kept[i - 1];
            }
        }
        if (pointAt <= 0) {
            shown = "0." + std::string(static_cast<size_t>(-pointAt), '0') + kept;
        } else {
            shown = kept.substr(0, static_cast<size_t>(pointAt)) + "." +
                    kept.substr(static_cast<size_t>(pointAt));
        }
        while (shown.back() == '0') shown.pop_back();
        if (shown.back() == '.') shown.pop_back();
        const size_t dot = shown.find('.');
        if (dot != std::string::npos) shown.resize(std::min(shown.size(), dot + 2));
    }
    return (negative ? "-" : "") + shown + unit.name;
}
