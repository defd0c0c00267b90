#pragma once
#include <string>
#include <string_view>

// The short display form of an amount on every coin and diamond label ("1.2K", "35.7AB").
// Amounts of up to 38 digits take the single-precision path that the labels have always used, with
// its rounding; longer amounts, which a float cannot hold, are cut exactly from their digits.
class ShortAmount {
public:
    static std::string Of(std::string_view amount);

private:
    struct Unit {
        size_t minLength;
        const char* name;
        int k;  // the power of 1000 divided out
    };
    static const Unit& _UnitFor(size_t length);
    static std::string _ViaFloat(const std::string& text, const Unit& unit);
    static std::string _Exact(const std::string& text, const Unit& unit);
};
