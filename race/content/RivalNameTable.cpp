/*
 * Reads the whole name file into memory and cuts it into lines; Parse touches no file, so it works
 * on any text.
 */
#include "race/content/RivalNameTable.h"

#include <fstream>
#include <sstream>

#include "engine/core/AppPaths.h"
#include "engine/core/Log.h"

std::vector<std::string> RivalNameTable::Parse(std::string_view text) {
    std::vector<std::string> names;
    size_t pos = 0;
    // With "A\nB" pos goes 0, 2, 4 and stops past size 3; after a final line feed the extra pass
    // sees an empty line and adds nothing.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty() && line.front() != '#') names.emplace_back(line);
        pos = end + 1;
    }
    return names;
}

std::vector<std::string> RivalNameTable::Load() {
    std::ifstream in(engine::AppPaths::AssetsDir() / PATH, std::ios::binary);
    if (!in) {
        engine::LogError(std::string("cannot read the rival names \"") + PATH + "\"");
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}
