// The localisation parser: any bytes give a table without throwing; every key is non-empty and
// holds no "=" or line feed, and every text is free of them too.
#include <string>

#include "core/I18N.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    const I18N::ParseResult parsed = I18N::Parse(text);
    for (const auto& [key, value] : parsed.entries) {
        FUZZ_CHECK(!key.empty());
        FUZZ_CHECK(key.find_first_of("=\n") == std::string::npos);
        FUZZ_CHECK(value.find_first_of("=\n") == std::string::npos);
    }
    // A parsed table never holds more entries than the text has lines.
    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    FUZZ_CHECK(parsed.entries.size() <= lines);
    // Format is fed translated patterns; it must cope with any of them.
    for (const auto& [key, value] : parsed.entries) (void)I18N::Format(value, {"1", "2"});
    return 0;
}
