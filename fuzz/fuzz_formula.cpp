// Formula arithmetic on two texts split from the input at the first line feed: the sum and
// difference are exact and consistent with each other, Multiply agrees with BigNumber's product,
// and the short display form never fails on a number.
#include <stdexcept>
#include <string>

#include "core/Formula.h"
#include "data/BigNumber.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    const size_t cut = text.find('\n');
    const std::string_view a = text.substr(0, cut);
    const std::string_view b =
        cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
    const Formula& formula = Formula::GetInstance();

    const auto x = BigNumber::TryParse(a);
    const auto y = BigNumber::TryParse(b);
    try {
        const std::string sum = formula.NumberAddOrSubCalculation(a, b, true);
        const std::string difference = formula.NumberAddOrSubCalculation(a, b, false);
        FUZZ_CHECK(x && y);
        FUZZ_CHECK(BigNumber::Parse(sum) == *x + *y);
        FUZZ_CHECK(BigNumber::Parse(difference) + *y == *x);
    } catch (const std::invalid_argument&) {
        FUZZ_CHECK(!x || !y);
    }

    const bool digitTexts = BigNumber::IsDigitText(a) && BigNumber::IsDigitText(b);
    try {
        const std::string product = formula.Multiply(a, b);
        FUZZ_CHECK(digitTexts);
        FUZZ_CHECK(product == (BigNumber::Parse(a) * BigNumber::Parse(b)).ToString());
    } catch (const std::invalid_argument&) {
        FUZZ_CHECK(!digitTexts);
    }

    try {
        const std::string shortForm = formula.Conversion(a);
        FUZZ_CHECK(!shortForm.empty() || a.empty());
    } catch (const std::invalid_argument&) {
        // Four characters or more that are no whole number have no short form.
        FUZZ_CHECK(a.size() >= 4 && !BigNumber::IsDigitText(a));
    }
    return 0;
}
