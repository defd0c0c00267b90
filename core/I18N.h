#pragma once
#include <array>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The table of every user-visible text, in the language the player chose on the settings page,
// else the operating system's. Built from the file "I18N/<language>.txt" in the assets folder on
// first use, and again when the player chooses another language.
class I18N {
public:
    // The seven table files; every other language reads "English".
    static constexpr std::array<std::string_view, 7> LANGUAGES{
        "English", "ChineseSimplified", "Japanese", "Korean", "Portuguese", "Russian", "Spanish"};

    static I18N& GetInst();

    // The settings-store key of the player's choice: one of LANGUAGES, absent to follow the
    // system's language.
    static constexpr const char* KEY_LANGUAGE = "language";
    // The stored choice, or empty when the system's language is followed (so is a stored value
    // that names no table).
    static std::string ChosenLanguage();
    // Stores `language` (empty: follow the system) and rebuilds the table in it at once; texts
    // already shown keep their language until their screen is built again.
    static void ChooseLanguage(std::string_view language);

    // The text of `key`, or nothing when the table lacks it.
    std::optional<std::string> GetValue(std::string_view key) const;

    // The one way the game reads a text it shows: the entry of `key` in the player's table with
    // every "\n" (backslash and n) made a line break, or the key itself when the table lacks it,
    // so that a gap in a table shows rather than stays blank. With `args`, its placeholders
    // {0}, {1}, ... filled (Format).
    static std::string Text(std::string_view key);
    static std::string Text(std::string_view key, std::initializer_list<std::string_view> args);
    // Every "\n" (backslash and n) of a table's text as a line break.
    static std::string ExpandLineBreaks(std::string_view text);
    const std::string& Language() const { return _language; }

    // The language name for the system's language setting (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
    static std::string GetUserLanguage();
    // The language name for one locale name such as "pt_BR.UTF-8", "zh_TW" or "zh-Hans".
    static std::string LanguageForLocale(std::string_view locale);
    static std::filesystem::path FilePath(std::string_view language);

    // A table file's entries: "KEY=text" lines. Lines without "=" or without a key are skipped,
    // text after a second "=" is dropped, a carriage return before the line feed is not part of
    // the text, and of a repeated key the first entry counts. Every skip is named in `problems`.
    struct ParseResult {
        std::map<std::string, std::string, std::less<>> entries;
        std::vector<std::string> problems;
    };
    static ParseResult Parse(std::string_view fileText);

    // Fills the placeholders {0}, {1}, ... of a localised pattern; other braces stay as they are.
    static std::string Format(std::string_view pattern,
                              std::initializer_list<std::string_view> args);

    // A table of `language` read from `fileText` (GetInst reads the language's file).
    I18N(std::string language, std::string_view fileText);

private:
    std::string _language;
    std::map<std::string, std::string, std::less<>> _dictionary;
};
