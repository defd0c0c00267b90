/*
 * Checks the translation tables from three sides: the rules for choosing a language and parsing a
 * table, the shipped table files, and the one table shared by the program. The rules are tested
 * with texts and environment variables set here. The files are compared with the English table,
 * which serves as the reference for keys and placeholders. The shared table outlives a single
 * test, so its tests choose a language explicitly and use a data folder of their own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "core/I18N.h"
#include "engine/core/AppPaths.h"
#include "engine/storage/SettingsStore.h"

namespace {
// Reads the raw bytes of a shipped table, without newline conversion, straight from the test
// assets and not through the path functions of the program. A missing file gives an empty string,
// which the tests notice as missing keys.
std::string readTable(std::string_view language) {
    std::ifstream in(
        std::filesystem::path(SKIDLOT_TEST_ASSETS_DIR) / "I18N" / (std::string(language) + ".txt"),
        std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Collects the distinct numbered placeholders of a text. Being a set, it ignores order and
// repetition, so "{1}/{0}/{1}" equals "{0} {1}" and a translation may rearrange its sentence.
std::set<std::string> placeholders(const std::string& text) {
    std::set<std::string> found;
    static const std::regex placeholder(R"(\{[0-9]+\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
         it != std::sregex_iterator(); ++it) {
        found.insert(it->str());
    }
    return found;
}

// Sets the four language variables for one test and puts the old values back afterwards.
class LanguageEnvironment {
public:
    // A null argument removes the variable, while "" sets it to an empty value; the tests need
    // both cases. The environment belongs to the whole process, so only one of these objects
    // should be alive at a time.
    LanguageEnvironment(const char* language, const char* all, const char* messages,
                        const char* lang) {
        const char* values[] = {language, all, messages, lang};
        for (int i = 0; i < 4; ++i) {
            const char* old = std::getenv(kNames[i]);
            // Copied into a string because the pointer from getenv may no longer be valid after
            // setenv or unsetenv.
            _saved[i] = old ? std::optional<std::string>(old) : std::nullopt;
            if (values[i]) {
                setenv(kNames[i], values[i], 1);
            } else {
                unsetenv(kNames[i]);
            }
        }
    }
    // Runs on every way out of the scope, also when an ASSERT returns early. A variable that did
    // not exist before is removed, not left empty.
    ~LanguageEnvironment() {
        for (int i = 0; i < 4; ++i) {
            if (_saved[i]) {
                setenv(kNames[i], _saved[i]->c_str(), 1);
            } else {
                unsetenv(kNames[i]);
            }
        }
    }

private:
    // The order must match the values array in the constructor, since both are walked with the
    // same index.
    static constexpr const char* kNames[4] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> _saved[4];
};

// The keys that the game's features look up by name.
const char* const kGameKeys[] = {
    "BG_UNLOCK",
    "CHECK_IN_DAY_TITLE",
    "FANG_ZHI_SHOU_YI",
    "GARAGE_CAR_PROPERTY",
    "GOLD_STORE_NO_CAR",
    "GOLD_STORE_NO_DIAMOND",
    "GOLD_STORE_NO_GOLD",
    "GOLD_STORE_PROPS_EARNING",
    "GOLD_STORE_PROPS_LEVEL",
    "GOLD_STORE_STAT_UNLOCK",
    "GOLD_STORE_SUCCESS_BUY",
    "GOLD_STORE_SUCCESS_RECEIVE",
    "MAIN_MENU_TXT_LEVEL",
    "NO_AD_THIS_TIME",
    "PLAY_GAMES_SUPPORT",
    "RUN_BEST",
    "RUN_LEVEL",
    "SHARE_GAMEOVER",
    "SHARE_MAINMENU",
    "SHARE_NEWCAR",
    "TASK_STATE_ALREADY",
    "TASK_STATE_COMPLETE",
    "TASK_STATE_NO",
    "TURNTABLE_GET_DIAMOND",
    "TURNTABLE_NUMBER",
    "TURNTABLE_TIME",
    "UNLOCK_NEW_CAR_LEVEL",
    "UNLOCK_NEW_CAR_PROPERTY",
};
}  // namespace

// Only the language part decides, whatever encoding or "@" suffix follows; Chinese is the
// exception. Plain zh, CN, SG and Hans get the simplified table, while TW, HK and Hant fall back
// to English, as does any language without a table.
TEST(I18N, MapsSystemLocalesToTheSevenTables) {
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh", "ChineseSimplified"},
        {"zh_SG", "ChineseSimplified"},
        {"zh-Hans-CN", "ChineseSimplified"},
        {"zh_TW.UTF-8", "English"},
        {"zh_HK", "English"},
        {"zh-Hant", "English"},
        {"ja_JP.UTF-8", "Japanese"},
        {"ko_KR.eucKR", "Korean"},
        {"pt_BR", "Portuguese"},
        {"pt_PT.UTF-8", "Portuguese"},
        {"ru_RU.UTF-8", "Russian"},
        {"es_ES@euro", "Spanish"},
        {"es_MX", "Spanish"},
        {"fr_FR.UTF-8", "English"},
        {"en_US.UTF-8", "English"},
        {"C", "English"},
        {"POSIX", "English"},
        {"", "English"},
        {"de", "English"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(I18N::LanguageForLocale(c.locale), c.language) << c.locale;
}

TEST(I18N, ReadsTheLanguageVariablesInGlibcOrder) {
    {
        // LANGUAGE wins over LC_ALL and may hold a list, of which the first entry, ru_RU, is taken
        // here.
        LanguageEnvironment env("ru_RU:en_US", "ja_JP.UTF-8", nullptr, "ko_KR.UTF-8");
        EXPECT_EQ(I18N::GetUserLanguage(), "Russian");
    }
    {
        // Variables that are set but empty are passed over like missing ones, so LC_MESSAGES
        // decides.
        LanguageEnvironment env("", "", "ja_JP.UTF-8", "ko_KR.UTF-8");
        EXPECT_EQ(I18N::GetUserLanguage(), "Japanese");
    }
    {
        LanguageEnvironment env(nullptr, nullptr, nullptr, "es_AR.UTF-8");
        EXPECT_EQ(I18N::GetUserLanguage(), "Spanish");
    }
    {
        LanguageEnvironment env(nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(I18N::GetUserLanguage(), "English");
    }
}

TEST(I18N, ParsesKeyTextLinesAndSurvivesMalformedOnes) {
    // One text with every oddity: a byte order mark that must not become part of the first key,
    // both kinds of line ending, a second "=" that ends the value ("A=b=c" gives "b"), a repeated
    // key whose first text stays, and a last line without a line feed. The blank line is skipped
    // without being counted as a problem.
    const auto parsed = I18N::Parse(
        "\xEF\xBB\xBF"
        "A=b=c\r\n"
        "NO_EQUALS_HERE\n"
        "\n"
        "=orphan text\n"
        "TWO_LINES=first\\nsecond\r\n"
        "A=again\n"
        "EMPTY=\n"
        "LAST=no line feed");
    // "EMPTY" stays as a key with an empty text, unlike a key that is absent. The \\n is a
    // backslash and an n, not a line break.
    const std::map<std::string, std::string, std::less<>> expected{
        {"A", "b"}, {"TWO_LINES", "first\\nsecond"}, {"EMPTY", ""}, {"LAST", "no line feed"}};
    EXPECT_EQ(parsed.entries, expected);
    ASSERT_EQ(parsed.problems.size(), 3u);  // the line without "=", the orphan text, the repeated A
    // Lines are counted from 1, and the byte order mark does not shift the count.
    EXPECT_NE(parsed.problems[0].find("line 2"), std::string::npos);
    EXPECT_NE(parsed.problems[2].find("A"), std::string::npos);
}

TEST(I18N, TableLooksUpKeysAndKeepsEscapedLineBreaks) {
    const I18N table("English", "HELLO=Hello {0}\nBREAK=one\\ntwo");
    EXPECT_EQ(table.GetValue("HELLO"), "Hello {0}");
    EXPECT_EQ(table.GetValue("BREAK"), "one\\ntwo");
    // A missing key gives an empty optional, so callers can tell it from an empty text.
    EXPECT_FALSE(table.GetValue("MISSING"));
    EXPECT_FALSE(I18N("English", "").GetValue("HELLO"));
}

TEST(I18N, FormatFillsNumberedPlaceholders) {
    EXPECT_EQ(I18N::Format("Lv.{0} {1}", {"31", "155%"}), "Lv.31 155%");
    EXPECT_EQ(I18N::Format("{1}/{0}/{1}", {"a", "b"}), "b/a/b");
    // A number without an argument, a name, empty braces and a lone brace all stay in the text as
    // they are, with no failure.
    EXPECT_EQ(I18N::Format("{2} {x} {} {", {"a"}), "{2} {x} {} {");
}

TEST(I18N, EnglishTableHasEveryKeyTheGameAsksFor) {
    const auto english = I18N::Parse(readTable("English"));
    // front() is evaluated only when the check fails, so it is never called on an empty list.
    EXPECT_TRUE(english.problems.empty()) << english.problems.front();
    for (const char* key : kGameKeys) {
        auto found = english.entries.find(key);
        // Must be an ASSERT: the next line dereferences the iterator.
        ASSERT_NE(found, english.entries.end()) << key;
        EXPECT_FALSE(found->second.empty()) << key;
    }
}

TEST(I18N, EveryTableTranslatesEveryEnglishKeyWithTheSamePlaceholders) {
    const auto english = I18N::Parse(readTable("English"));
    ASSERT_FALSE(english.entries.empty());
    for (std::string_view language : I18N::LANGUAGES) {
        const auto table = I18N::Parse(readTable(language));
        EXPECT_TRUE(table.problems.empty()) << language << ": " << table.problems.front();
        // Equal size, together with finding every English key below, proves that the two sets of
        // keys are the same.
        EXPECT_EQ(table.entries.size(), english.entries.size())
            << language << " has a different set of keys";
        for (const auto& [key, text] : english.entries) {
            auto found = table.entries.find(key);
            ASSERT_NE(found, table.entries.end()) << language << " lacks " << key;
            EXPECT_FALSE(found->second.empty()) << language << " " << key;
            // A translation that lost "{0}" would silently drop a value, and one with an extra
            // number would show the braces to the player.
            EXPECT_EQ(placeholders(found->second), placeholders(text)) << language << " " << key;
        }
    }
}

// A data folder of its own, so the shared table never reads the player's settings store.
class SharedTable : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "skidlot-i18n-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer itself, so the string has to be writable and
        // _root is taken from it only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        engine::AppPaths::SetAssetsDir(SKIDLOT_TEST_ASSETS_DIR);
        engine::AppPaths::SetDataDir(_root);
    }
    void TearDown() override {
        // The store is closed before its folder is deleted, so that it does not carry on with
        // files that are gone.
        engine::SettingsStore::Instance().Close();
        // With an error code remove_all does not throw, so a failed clean-up can't break the
        // teardown.
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    std::filesystem::path _root;
};

TEST_F(SharedTable, ReadsTheSystemLanguageFile) {
    LanguageEnvironment env("fr_FR", nullptr, nullptr, nullptr);
    // Rebuilds the shared table from the variables set above; otherwise it could still hold the
    // language of an earlier test. French has no table, hence English.
    I18N::ChooseLanguage("");
    I18N& table = I18N::GetInst();
    EXPECT_EQ(&table, &I18N::GetInst());
    EXPECT_EQ(table.Language(), "English");
    EXPECT_EQ(table.GetValue("NO_AD_THIS_TIME"),
              I18N::Parse(readTable("English")).entries.at("NO_AD_THIS_TIME"));
}

// The player's choice wins over the system's language at once, is stored, and an empty choice
// (or a stored name of no table) follows the system again.
TEST_F(SharedTable, TheChosenLanguageIsAppliedAtOnceAndStored) {
    LanguageEnvironment env("es_ES", nullptr, nullptr, nullptr);
    // Taken before the change and used to the end: references held elsewhere must see the new
    // language without asking again.
    I18N& table = I18N::GetInst();
    I18N::ChooseLanguage("Russian");
    EXPECT_EQ(&table, &I18N::GetInst()) << "rebuilt in place";
    EXPECT_EQ(table.Language(), "Russian");
    EXPECT_EQ(table.GetValue("NO_AD_THIS_TIME"),
              I18N::Parse(readTable("Russian")).entries.at("NO_AD_THIS_TIME"));
    EXPECT_EQ(engine::SettingsStore::Instance().GetString(I18N::KEY_LANGUAGE), "Russian");
    EXPECT_EQ(I18N::ChosenLanguage(), "Russian");

    I18N::ChooseLanguage("");
    EXPECT_EQ(table.Language(), "Spanish");
    // An empty choice removes the key instead of storing an empty name.
    EXPECT_FALSE(engine::SettingsStore::Instance().Has(I18N::KEY_LANGUAGE));

    // Written directly to the store, past ChooseLanguage, to stand for a stored name that has no
    // table. Reading it back counts as no choice, and choosing it leads to the system language,
    // Spanish.
    engine::SettingsStore::Instance().SetString(I18N::KEY_LANGUAGE, "Klingon");
    EXPECT_EQ(I18N::ChosenLanguage(), "");
    I18N::ChooseLanguage("Klingon");
    EXPECT_EQ(table.Language(), "Spanish");
}
