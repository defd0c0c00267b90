/*
 * Reads decimal text into GMP integers, prints them back and does exact arithmetic on them. Text
 * passes through TryParse, which trims, takes the sign and checks the digits before GMP sees them;
 * Parse turns a refusal into an exception. Each operator builds a new value and leaves its
 * operands unchanged.
 */
#include "data/BigNumber.h"

#include <algorithm>
#include <stdexcept>

namespace {
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}
}  // namespace

BigNumber::BigNumber(int32_t value) : _value(static_cast<signed long>(value)) {}

bool BigNumber::IsDigitText(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<BigNumber> BigNumber::TryParse(std::string_view text) {
    text = trim(text);
    bool negative = false;
    // One sign is taken at most: "+-5" leaves "-5" and a lone "-" leaves nothing, and the digit
    // check refuses both.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // GMP alone would read inner spaces and, with base 0, leading zeros as octal: validate first.
    if (!IsDigitText(text)) return std::nullopt;
    mpz_class value;
    if (value.set_str(std::string(text), 10) != 0) return std::nullopt;
    // Zero has no sign in GMP, so "-0" comes out as "0".
    if (negative) value = -value;
    return BigNumber(std::move(value));
}

BigNumber BigNumber::Parse(std::string_view text) {
    auto parsed = TryParse(text);
    if (!parsed)
        throw std::invalid_argument("not a whole decimal number: \"" + std::string(text) + "\"");
    return *std::move(parsed);
}

std::string BigNumber::ToString() const { return _value.get_str(10); }

BigNumber operator+(const BigNumber& a, const BigNumber& b) {
    return BigNumber(mpz_class(a._value + b._value));
}
BigNumber operator-(const BigNumber& a, const BigNumber& b) {
    return BigNumber(mpz_class(a._value - b._value));
}
BigNumber operator*(const BigNumber& a, const BigNumber& b) {
    return BigNumber(mpz_class(a._value * b._value));
}

BigNumber operator/(const BigNumber& a, const BigNumber& b) {
    // GMP raises a fatal signal on a zero divisor instead of throwing, so the test has to come
    // first.
    if (sgn(b._value) == 0) throw std::domain_error("BigNumber division by zero");
    mpz_class q;
    // Truncation drops the fraction: -7 / 2 gives -3, not -4.
    mpz_tdiv_q(q.get_mpz_t(), a._value.get_mpz_t(), b._value.get_mpz_t());
    return BigNumber(std::move(q));
}
