/*
 * Checks DecodeUtf8 against a table of byte strings, from one-byte to four-byte sequences and
 * malformed input.
 */
#include <gtest/gtest.h>

#include "engine/text/Utf8.h"

TEST(Utf8, DecodesEveryLengthAndReplacesMalformedBytes) {
    struct Case {
        std::string text;
        std::u32string expected;
    };
    // Each rejected byte gives its own U+FFFD, so ED A0 80 gives three; a valid byte after a
    // broken sequence, such as the A, is kept.
    const Case cases[] = {
        {"", U""},
        {"Ab", U"Ab"},
        {"\xD0\x9F\xD1\x80", U"Пр"},
        {"\xE4\xBD\xA0\xE5\xA5\xBD", U"你好"},
        {"\xF0\x9F\x9A\x97", U"\U0001F697"},
        {"a\xFFz", U"a\uFFFDz"},                  // invalid lead byte
        {"\xE4\xBD", U"\uFFFD\uFFFD"},            // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong "/"
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
        {"\xE4"
         "A",
         U"\uFFFDA"},  // continuation missing
    };
    for (const Case& c : cases) EXPECT_EQ(engine::DecodeUtf8(c.text), c.expected) << c.text;
}
