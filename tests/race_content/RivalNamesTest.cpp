/*
 * Checks the shipped table of rival names and the parser for its text format. The table test
 * decodes each name to code points, checks its length and characters, and tallies the names by the
 * script that ScriptOf finds. The parser test works on a short text in memory and needs no assets.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/AppPaths.h"
#include "engine/text/Utf8.h"
#include "race/content/RivalNameTable.h"

namespace {

enum class Script { Latin, Chinese, Korean, Cyrillic, Kana, Mixed, None };

// The letter scripts of a name; digits, spaces and symbols count for none.
Script ScriptOf(const std::u32string& name) {
    // A set, so repeated letters of one script count once: a name with Latin and Chinese letters
    // holds two entries and comes out as Mixed.
    std::set<Script> seen;
    for (char32_t c : name) {
        if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'))
            seen.insert(Script::Latin);
        else if (c >= 0x4E00 && c <= 0x9FFF)
            seen.insert(Script::Chinese);
        else if (c >= 0xAC00 && c <= 0xD7A3)
            seen.insert(Script::Korean);
        else if (c >= 0x0400 && c <= 0x04FF)
            seen.insert(Script::Cyrillic);
        else if (c >= 0x3040 && c <= 0x30FF)
            seen.insert(Script::Kana);
    }
    if (seen.empty()) return Script::None;
    return seen.size() == 1 ? *seen.begin() : Script::Mixed;
}

}  // namespace

TEST(RivalNamesTest, TheTableHasTheScriptMixLengthsAndNoRepeats) {
    engine::AppPaths::SetAssetsDir(SKIDLOT_TEST_ASSETS_DIR);
    std::vector<std::string> names = RivalNameTable::Load();
    ASSERT_EQ(names.size(), 282u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    std::map<Script, int> counts;
    for (const auto& n : names) {
        // Lengths are counted in code points and not in bytes: 小明 has 2 code points but takes 6
        // bytes in UTF-8.
        std::u32string cps = engine::DecodeUtf8(n);
        EXPECT_GE(cps.size(), 2u) << n;
        EXPECT_LE(cps.size(), 16u) << n;
        // U+FFFD is the Unicode replacement character, the usual mark left where bytes could not
        // be decoded.
        EXPECT_EQ(cps.find(U'\uFFFD'), std::u32string::npos) << n;
        EXPECT_EQ(n.find_first_of("\r\t"), std::string::npos) << n;
        counts[ScriptOf(cps)]++;
    }
    EXPECT_EQ(counts[Script::Latin], 171);
    EXPECT_EQ(counts[Script::Chinese], 65);
    EXPECT_EQ(counts[Script::Korean], 13);
    EXPECT_EQ(counts[Script::Cyrillic], 9);
    EXPECT_EQ(counts[Script::Kana], 6);
    EXPECT_EQ(counts[Script::Mixed], 18);
    // The counts add up to all 282 names, so changing one name for another of a different script
    // breaks two of them.
    EXPECT_EQ(counts[Script::None], 0);
}

TEST(RivalNamesTest, ParseSkipsCommentsBlankLinesAndCarriageReturns) {
    // The comment and the blank line vanish, Ace_1 loses its carriage return, and the last name
    // counts even without a line break after it.
    auto names = RivalNameTable::Parse("# header\nAce_1\r\n\n小明\nlast");
    EXPECT_EQ(names, (std::vector<std::string>{"Ace_1", "小明", "last"}));
}
