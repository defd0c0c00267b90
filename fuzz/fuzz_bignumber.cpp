// BigNumber parsing: whatever the text, TryParse either refuses it or yields a value whose
// canonical text parses back to the same value, and Parse agrees with TryParse.
#include <stdexcept>
#include <string>

#include "data/BigNumber.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    const auto parsed = BigNumber::TryParse(text);
    bool threw = false;
    try {
        (void)BigNumber::Parse(text);
    } catch (const std::invalid_argument&) {
        threw = true;
    }
    FUZZ_CHECK(threw == !parsed.has_value());
    if (!parsed) return 0;

    const std::string canonical = parsed->ToString();
    FUZZ_CHECK(!canonical.empty());
    const std::string_view digits =
        canonical[0] == '-' ? std::string_view(canonical).substr(1) : std::string_view(canonical);
    FUZZ_CHECK(BigNumber::IsDigitText(digits));
    FUZZ_CHECK(digits.size() == 1 || digits[0] != '0');
    FUZZ_CHECK(canonical != "-0");
    const auto again = BigNumber::TryParse(canonical);
    FUZZ_CHECK(again && *again == *parsed);
    return 0;
}
