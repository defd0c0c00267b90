#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The include table of docs/layering.md: each row names a folder (a layer, or a subfolder that
// narrows its layer's row) and the folders its files may include besides their own. A file's
// row is the longest folder that holds it; an include is judged only when its path starts with
// a folder the table names.
class IncludeTable {
public:
    // Reads the first table after the heading "## The include table". An error names what is
    // missing or malformed; the table is then empty.
    static IncludeTable Parse(std::string_view markdown, std::string* error);

    bool Judges(std::string_view file) const { return !RowFor(file).empty(); }
    bool Allows(std::string_view file, std::string_view include) const;
    // The row's folder for a file, or "" when no row holds it.
    std::string RowFor(std::string_view file) const;
    std::string AllowedText(std::string_view file) const;
    std::vector<std::string> Folders() const;

private:
    static bool Within(std::string_view path, std::string_view folder);
    std::map<std::string, std::vector<std::string>> _rows;
};
