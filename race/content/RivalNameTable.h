#pragma once
#include <string>
#include <string_view>
#include <vector>

// The rivals' display names: "Run/CarNames.txt" in the assets folder, one UTF-8 name per line, in
// table order. Blank lines and lines starting with "#" are skipped, a carriage return before the
// line feed is dropped.
class RivalNameTable {
public:
    static constexpr const char* PATH = "Run/CarNames.txt";

    // The names of the file; empty (with a log line) when it cannot be read.
    static std::vector<std::string> Load();
    static std::vector<std::string> Parse(std::string_view text);
};
