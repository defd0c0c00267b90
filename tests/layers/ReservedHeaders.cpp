/*
 * Turns the reserving lines of a markdown document into rules and answers include queries from
 * them. Parse stores one rule per matching line; Allows then compares paths purely as text, so its
 * arguments must be spelled as the document spells them.
 */
#include "tests/layers/ReservedHeaders.h"

#include <sstream>

namespace {

// Ends with the backtick that opens the header's name, which is why Parse subtracts one to land on
// it.
constexpr std::string_view kLead = "Only these include `";

// The names between backticks in `text`, in order.
std::vector<std::string> Quoted(std::string_view text) {
    std::vector<std::string> names;
    for (size_t open = text.find('`'); open != std::string_view::npos;
         open = text.find('`', open)) {
        const size_t close = text.find('`', open + 1);
        // An unpaired backtick ends the scan; names already collected are kept.
        if (close == std::string_view::npos) break;
        names.emplace_back(text.substr(open + 1, close - open - 1));
        open = close + 1;
    }
    return names;
}

bool SameOrWithin(std::string_view file, std::string_view name) {
    if (file == name) return true;
    // The strict size test keeps the index below in range, and the slash stops `scenes` from
    // matching "scenes2/A.cpp" while "scenes/A.cpp" passes.
    return file.size() > name.size() && file.compare(0, name.size(), name) == 0 &&
           file[name.size()] == '/';
}

// "lot/UpdateMainMenu.h" -> "lot/UpdateMainMenu.cpp": the header's own source.
std::string SourceOf(std::string_view header) {
    const size_t dot = header.rfind('.');
    return std::string(header.substr(0, dot)) + ".cpp";
}

}  // namespace

ReservedHeaders ReservedHeaders::Parse(std::string_view markdown, std::string* error) {
    ReservedHeaders out;
    std::istringstream lines{std::string(markdown)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const size_t lead = line.find(kLead);
        if (lead == std::string::npos) continue;
        const size_t headerStart = lead + kLead.size() - 1;
        const size_t headerEnd = line.find('`', headerStart + 1);
        const size_t colon =
            headerEnd == std::string::npos ? std::string::npos : line.find(':', headerEnd);
        Rule rule;
        if (colon != std::string::npos) {
            rule.header = line.substr(headerStart + 1, headerEnd - headerStart - 1);
            rule.includers = Quoted(std::string_view(line).substr(colon + 1));
        }
        // A missing closing backtick or colon leaves the rule empty and lands here too; one bad
        // line discards the rules read before it.
        if (rule.header.empty() || rule.includers.empty()) {
            if (error) *error = "line " + std::to_string(number) + " names no header or no file";
            return ReservedHeaders{};
        }
        out._rules.push_back(std::move(rule));
    }
    return out;
}

bool ReservedHeaders::Allows(std::string_view file, std::string_view include) const {
    for (const Rule& rule : _rules) {
        if (include != rule.header) continue;
        if (file == rule.header || file == SourceOf(rule.header)) return true;
        for (const std::string& name : rule.includers)
            if (SameOrWithin(file, name)) return true;
        // The first rule for a header decides; a later line naming the same header is not
        // consulted.
        return false;
    }
    return true;
}
