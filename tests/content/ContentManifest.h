/*
 * Turns the whitespace-separated lines of sprites.txt and sounds.txt into typed entries for the
 * content tests. Sprites and Clips each give ReadManifest a parser for their own column order, and
 * every call reads the file anew.
 */
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Reads the generated content manifests under the assets folder's "Content/".
namespace content_test {

inline const std::string kAssets = SKIDLOT_TEST_ASSETS_DIR;

struct SpriteEntry {
    std::string path;
    int width = 0, height = 0;
    std::string alpha;  // empty, cutout, opaque
    // Nine-slice borders in pixels; all four are zero for a sprite that is not sliced.
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct ClipEntry {
    std::string path;
    std::string kind;  // effect or loop
    double seconds = 0;
};

template <class Entry, class Parse>
std::vector<Entry> ReadManifest(const std::string& name, Parse parse) {
    // A file that cannot be opened yields an empty list, not an error.
    std::ifstream in(kAssets + "/Content/" + name);
    std::vector<Entry> entries;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Entry e;
        // A line with a missing or malformed field is dropped silently.
        if (parse(fields, e)) entries.push_back(e);
    }
    return entries;
}

inline std::vector<SpriteEntry> Sprites() {
    return ReadManifest<SpriteEntry>("sprites.txt", [](std::istringstream& f, SpriteEntry& e) {
        return static_cast<bool>(f >> e.path >> e.width >> e.height >> e.alpha >> e.left >> e.top >>
                                 e.right >> e.bottom);
    });
}

inline std::vector<ClipEntry> Clips() {
    return ReadManifest<ClipEntry>("sounds.txt", [](std::istringstream& f, ClipEntry& e) {
        return static_cast<bool>(f >> e.path >> e.kind >> e.seconds);
    });
}

}  // namespace content_test
