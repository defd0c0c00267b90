#pragma once
#include <string>
#include <string_view>
#include <vector>

// Headers that only a few files may include, read from docs/layering.md lines of the form
//   Only these include `lot/UpdateMainMenu.h`: `lot/MainMenu.cpp` `scenes`.
// Each name after the colon is a file, or a folder whose files all may include the header; the
// header's own source always may.
class ReservedHeaders {
public:
    struct Rule {
        std::string header;
        std::vector<std::string> includers;
    };

    // Every such line of the document; an error names a line that names no header or no file.
    static ReservedHeaders Parse(std::string_view markdown, std::string* error);

    // Whether `file` may include `include` (a header no line reserves may be included by all).
    bool Allows(std::string_view file, std::string_view include) const;
    const std::vector<Rule>& Rules() const { return _rules; }

private:
    std::vector<Rule> _rules;
};
