/*
 * Turns a Markdown table into a map from each folder to the folders its files may include, then
 * judges single includes against that map. Parse fills the map and the other methods only read it.
 * RowFor and Allows match paths through Within, so a folder counts only as a whole path segment.
 */
#include "tests/layers/IncludeTable.h"

#include <regex>
#include <sstream>

IncludeTable IncludeTable::Parse(std::string_view markdown, std::string* error) {
    IncludeTable table;
    std::istringstream lines{std::string(markdown)};
    std::string line;
    bool inSection = false;
    bool inTable = false;
    const std::regex name("`([^`]+)`");
    while (std::getline(lines, line)) {
        if (line.rfind("## ", 0) == 0) {
            if (inSection) break;
            inSection = line == "## The include table";
            continue;
        }
        if (!inSection) continue;
        // Text between the heading and the table is skipped; the first line after the table that
        // has no leading bar ends the reading.
        if (line.rfind("|", 0) != 0) {
            if (inTable) break;
            continue;
        }
        inTable = true;
        // "| `folder` | `a` `b` |": the first cell is the folder, the second what it may include.
        const size_t second = line.find('|', 1);
        if (second == std::string::npos) continue;
        const std::string first = line.substr(1, second - 1);
        const std::string rest = line.substr(second + 1);
        std::smatch m;
        if (!std::regex_search(first, m, name)) continue;  // the header and its rule line
        // Indexing creates the row even when the second cell is empty, which leaves the folder
        // only its own files among judged includes.
        std::vector<std::string>& allowed = table._rows[m[1].str()];
        for (auto it = std::sregex_iterator(rest.begin(), rest.end(), name);
             it != std::sregex_iterator(); ++it)
            allowed.push_back((*it)[1].str());
    }
    if (table._rows.empty() && error) *error = "no rows under a heading \"## The include table\"";
    return table;
}

bool IncludeTable::Within(std::string_view path, std::string_view folder) {
    // The length test comes first to keep the index in range. `race` holds `race/X.cpp`, but not
    // `racefoo/X.cpp`.
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

std::string IncludeTable::RowFor(std::string_view file) const {
    std::string best;
    for (const auto& [folder, allowed] : _rows) {
        if (Within(file, folder) && folder.size() > best.size()) best = folder;
    }
    return best;
}

bool IncludeTable::Allows(std::string_view file, std::string_view include) const {
    const std::string row = RowFor(file);
    if (row.empty()) return true;
    bool judged = false;
    for (const auto& [folder, allowed] : _rows) {
        if (Within(include, folder)) judged = true;
    }
    if (!judged) return true;
    if (Within(include, row)) return true;
    // With an empty row `engine/core`, `engine/core/Time.cpp` may not include `engine/ui/Text.h`:
    // the row `engine` makes it judged, and nothing here admits it.
    for (const std::string& folder : _rows.at(row)) {
        if (Within(include, folder)) return true;
    }
    return false;
}

std::string IncludeTable::AllowedText(std::string_view file) const {
    const std::string row = RowFor(file);
    std::string text = row.empty() ? "" : row;
    if (!row.empty()) {
        for (const std::string& folder : _rows.at(row)) text += ", " + folder;
    }
    return text;
}

std::vector<std::string> IncludeTable::Folders() const {
    std::vector<std::string> folders;
    for (const auto& [folder, allowed] : _rows) folders.push_back(folder);
    return folders;
}
