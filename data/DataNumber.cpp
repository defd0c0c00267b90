/*
 * Does exact integer arithmetic on decimal texts with GMP, so amounts have no upper limit from a
 * machine type. Texts pass through parse(), which either yields a number or throws, and come back
 * in base 10. WholeText() stands apart and only formats a double.
 */
#include "data/DataNumber.h"

#include <gmpxx.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

// Trim, allow one sign, require digits; base 10 always (base 0 would read "010" as octal).
mpz_class parse(const std::string& raw) {
    size_t begin = raw.find_first_not_of(" \t\r\n");
    size_t end = raw.find_last_not_of(" \t\r\n");
    // A text that is empty or all whitespace has no digits and is refused, not read as zero.
    if (begin == std::string::npos) throw std::invalid_argument("not a number: \"" + raw + "\"");
    std::string text = raw.substr(begin, end - begin + 1);
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        text.erase(0, 1);
    }
    // The sign is gone by now, so a lone "-", "+-5", "1 000" and "1.5" all fail here.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        throw std::invalid_argument("not a number: \"" + raw + "\"");
    mpz_class value;
    try {
        value.set_str(text, 10);
    } catch (const std::invalid_argument&) {
        throw std::invalid_argument("not a number: \"" + raw + "\"");
    }
    return negative ? mpz_class(-value) : value;
}

}  // namespace

std::string DataNumber::Add(const std::string& a, const std::string& b) {
    mpz_class sum = parse(a) + parse(b);
    return sum.get_str(10);
}

std::string DataNumber::Subtract(const std::string& a, const std::string& b) {
    mpz_class difference = parse(a) - parse(b);
    return difference.get_str(10);
}

std::string DataNumber::Canonical(const std::string& text) { return parse(text).get_str(10); }

std::string DataNumber::WholeText(double value) {
    if (!std::isfinite(value)) throw std::invalid_argument("not a finite number");
    char buffer[64];
    // Below 1e18 the value fits a long long, so the cast is defined; it also turns -0.0 into "0".
    if (value == std::floor(value) && std::fabs(value) < 1e18) {
        std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
    } else {
        // Fractions and larger values keep 17 significant digits: 0.5 gives "0.5", but 1e20 gives
        // "1e+20", which parse() would reject.
        std::snprintf(buffer, sizeof buffer, "%.17g", value);
    }
    return buffer;
}
