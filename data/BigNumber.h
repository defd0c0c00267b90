#pragma once
#include <gmpxx.h>

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// An exact integer of any size, carried through the game as canonical decimal text: digits, an
// optional leading "-", no leading zeros, no exponent ("0" for zero). Coin balances, prices and
// incomes outgrow every machine integer, so they never pass through one.
class BigNumber {
public:
    BigNumber() = default;
    explicit BigNumber(int32_t value);

    // Accepts surrounding white space and one leading "+" or "-" before the digits; anything else
    // (inner spaces, an exponent, a decimal point, an empty text) is refused.
    static std::optional<BigNumber> TryParse(std::string_view text);
    // As TryParse, but throws std::invalid_argument naming the text.
    static BigNumber Parse(std::string_view text);
    // True for a non-empty run of the characters 0 to 9 and nothing else.
    static bool IsDigitText(std::string_view text);

    std::string ToString() const;

    friend BigNumber operator+(const BigNumber& a, const BigNumber& b);
    friend BigNumber operator-(const BigNumber& a, const BigNumber& b);
    friend BigNumber operator*(const BigNumber& a, const BigNumber& b);
    // Quotient truncated toward zero; throws std::domain_error on a zero divisor.
    friend BigNumber operator/(const BigNumber& a, const BigNumber& b);
    friend bool operator==(const BigNumber& a, const BigNumber& b) {
        return cmp(a._value, b._value) == 0;
    }
    friend std::strong_ordering operator<=>(const BigNumber& a, const BigNumber& b) {
        return cmp(a._value, b._value) <=> 0;
    }

private:
    explicit BigNumber(mpz_class value) : _value(std::move(value)) {}
    mpz_class _value;
};
