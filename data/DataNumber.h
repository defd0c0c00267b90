#pragma once
#include <string>

// Exact sums and differences of amounts written as decimal text (coins and diamonds), for the
// few places where the data layer itself does arithmetic. Amounts are validated strictly: an
// optional sign and digits only; anything else raises std::invalid_argument and nothing is
// stored by the caller.
class DataNumber {
public:
    static std::string Add(const std::string& a, const std::string& b);
    static std::string Subtract(const std::string& a, const std::string& b);
    // The canonical form: no "+", no leading zeros, "0" never negative.
    static std::string Canonical(const std::string& text);
    // A double that holds a whole number, as plain digits ("140", not "140.000000").
    static std::string WholeText(double value);
};
