// Every quoted include of the game's folders keeps to the include table of docs/layering.md:
// the table is the rule, and this test reads it, so the two cannot drift apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/layers/IncludeTable.h"
#include "tests/layers/ReservedHeaders.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Calls `visit(file, line number, included path)` for every quoted include in the table's folders.
template <class Visit>
size_t ForEachInclude(const IncludeTable& table, Visit visit) {
    const fs::path root(SKIDLOT_SOURCE_DIR);
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    size_t filesSeen = 0;
    for (const std::string& folder : table.Folders()) {
        if (folder.find('/') != std::string::npos) continue;  // walked with its parent
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file()) continue;
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp" && ext != ".hpp") continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            ++filesSeen;
            std::istringstream lines(ReadFile(entry.path()));
            std::string line;
            int number = 0;
            while (std::getline(lines, line)) {
                ++number;
                std::smatch m;
                if (std::regex_search(line, m, include)) visit(file, number, m[1].str());
            }
        }
    }
    return filesSeen;
}

IncludeTable ProjectTable() {
    const fs::path doc = fs::path(SKIDLOT_SOURCE_DIR) / "docs" / "layering.md";
    std::string error;
    IncludeTable table = IncludeTable::Parse(ReadFile(doc), &error);
    EXPECT_TRUE(error.empty()) << doc << ": " << error;
    return table;
}

}  // namespace

TEST(LayerRules, TheTableReadsTheWayTheDocumentMeansIt) {
    const std::string doc =
        "text before\n"
        "## The include table\n"
        "| folder | may include |\n"
        "|---|---|\n"
        "| `app` | `race` `core` `engine` |\n"
        "| `race` | `core` `engine` |\n"
        "| `core` | `engine` |\n"
        "| `engine` | |\n"
        "| `engine/core` | |\n"
        "\n"
        "## Next section\n"
        "| `lot` | `race` |\n";
    std::string error;
    const IncludeTable table = IncludeTable::Parse(doc, &error);
    ASSERT_TRUE(error.empty()) << error;
    const struct {
        const char* file;
        const char* include;
        bool allowed;
    } cases[] = {
        {"race/Player.cpp", "race/Player.h", true},           // its own folder
        {"race/Player.cpp", "core/EventCenter.h", true},      // a folder below
        {"race/Player.cpp", "app/AppHost.h", false},          // a folder above
        {"core/Formula.cpp", "race/GameType.h", false},       // a folder above
        {"engine/ui/Text.cpp", "engine/core/Time.h", true},   // the engine's own folders
        {"engine/core/Time.cpp", "engine/ui/Text.h", false},  // a subfolder row narrows it
        {"engine/core/Time.cpp", "engine/core/Scene.h", true},
        {"race/Player.cpp", "nlohmann/json.hpp", true},  // not a layer: not judged
        {"lot/Car.cpp", "race/GameType.h", true},        // lot has no row in the table section read
        {"race/racefoo/X.cpp", "raceother/Y.h", true},   // prefixes match whole folder names only
    };
    for (const auto& c : cases) {
        EXPECT_EQ(table.Allows(c.file, c.include), c.allowed) << c.file << " -> " << c.include;
    }
    EXPECT_FALSE(table.Judges("lot/Car.cpp"));
    EXPECT_TRUE(table.Judges("race/Player.cpp"));

    std::string missing;
    IncludeTable::Parse("no table here\n", &missing);
    EXPECT_FALSE(missing.empty());
}

TEST(LayerRules, EveryIncludeOfTheGameKeepsToTheIncludeTable) {
    const IncludeTable table = ProjectTable();
    ASSERT_FALSE(table.Folders().empty());
    std::vector<std::string> broken;
    const size_t filesSeen = ForEachInclude(table, [&](const std::string& file, int number,
                                                       const std::string& inc) {
        if (!table.Allows(file, inc))
            broken.push_back(file + ":" + std::to_string(number) + " includes " + inc + " (" +
                             table.RowFor(file) + " may include " + table.AllowedText(file) + ")");
    });
    EXPECT_GT(filesSeen, 100u);
    std::string list;
    for (const std::string& b : broken) list += "\n  " + b;
    EXPECT_TRUE(broken.empty()) << broken.size()
                                << " includes break docs/layering.md's include table:" << list;
}

TEST(LayerRules, AReservedHeaderReadsTheWayTheDocumentMeansIt) {
    const std::string doc =
        "text before\n"
        "- Only these include `lot/Hub.h`: `lot/Menu.cpp` `lot/Menu.h` `scenes`.\n"
        "Only these include `race/Core.h`: `race/content`\n";
    std::string error;
    const ReservedHeaders reserved = ReservedHeaders::Parse(doc, &error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(reserved.Rules().size(), 2u);
    const struct {
        const char* file;
        const char* include;
        bool allowed;
    } cases[] = {
        {"lot/Menu.cpp", "lot/Hub.h", true},          // a file on the list
        {"lot/Menu.h", "lot/Hub.h", true},            // its header too
        {"lot/Hub.cpp", "lot/Hub.h", true},           // the header's own source
        {"scenes/menu/Page.cpp", "lot/Hub.h", true},  // within a listed folder
        {"lot/Garage.cpp", "lot/Hub.h", false},       // a page of the same folder
        {"daily/CheckIn.cpp", "lot/Hub.h", false},    // another folder
        {"scenesx/Page.cpp", "lot/Hub.h", false},     // folder names match whole names only
        {"lot/Garage.cpp", "lot/HubFriend.h", true},  // not reserved
        {"race/content/A.cpp", "race/Core.h", true}, {"race/Player.cpp", "race/Core.h", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reserved.Allows(c.file, c.include), c.allowed) << c.file << " -> " << c.include;
    }

    for (const char* bad :
         {"Only these include `lot/Hub.h`:\n", "Only these include `lot/Hub.h\n"}) {
        std::string badError;
        EXPECT_TRUE(ReservedHeaders::Parse(bad, &badError).Rules().empty()) << bad;
        EXPECT_FALSE(badError.empty()) << bad;
    }
}

// The menu's pages reach the hub through core/menu's contract; only the few files that
// docs/layering.md lists include the hub's concrete header.
TEST(LayerRules, OnlyTheListedFilesIncludeAReservedHeader) {
    const fs::path doc = fs::path(SKIDLOT_SOURCE_DIR) / "docs" / "layering.md";
    std::string error;
    const ReservedHeaders reserved = ReservedHeaders::Parse(ReadFile(doc), &error);
    ASSERT_TRUE(error.empty()) << doc << ": " << error;
    bool hubReserved = false;
    for (const ReservedHeaders::Rule& rule : reserved.Rules())
        hubReserved = hubReserved || rule.header == "lot/UpdateMainMenu.h";
    ASSERT_TRUE(hubReserved) << doc << " lists no includers of lot/UpdateMainMenu.h";

    std::vector<std::string> broken;
    ForEachInclude(
        ProjectTable(), [&](const std::string& file, int number, const std::string& inc) {
            if (!reserved.Allows(file, inc))
                broken.push_back(file + ":" + std::to_string(number) + " includes " + inc);
        });
    std::string list;
    for (const std::string& b : broken) list += "\n  " + b;
    EXPECT_TRUE(broken.empty()) << broken.size()
                                << " includes of headers docs/layering.md reserves:" << list;
}

// The game's folders never ask which platform they run on: the choice lives in app/, platform/
// and the engine's platform parts (docs/layering.md).
TEST(LayerRules, NoGameFolderAsksWhichPlatformItRunsOn) {
    const fs::path root(SKIDLOT_SOURCE_DIR);
    std::vector<std::string> found;
    for (const char* folder : {"core", "data", "lot", "race", "daily", "scenes"}) {
        ASSERT_TRUE(fs::is_directory(root / folder)) << folder;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file()) continue;
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            if (ReadFile(entry.path()).find("__EMSCRIPTEN__") != std::string::npos)
                found.push_back(fs::relative(entry.path(), root).generic_string());
        }
    }
    std::string list;
    for (const std::string& f : found) list += "\n  " + f;
    EXPECT_TRUE(found.empty()) << "platform tests in game folders:" << list;
}
