// Writes the race's object-template recipes (track pieces, closing pieces, start roads, the crash
// volume, the finish people, the start scenery), the two track tuning assets that list them, and
// top-down maps of every piece. Usage: trackgen ASSETS_DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "MapImage.h"
#include "Pieces.h"

namespace fs = std::filesystem;
using namespace trackgen;

namespace {

// An error from creating the folders is not looked at here; if the folder is missing, the stream
// fails to open and the result is false.
bool WriteJson(const fs::path& file, const nlohmann::json& doc) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary);
    out << doc.dump(1) << '\n';
    return static_cast<bool>(out);
}

// Collects results across the whole run: once ok is false it stays false, and templates keeps the
// paths in write order for the index.
struct Output {
    fs::path root;
    std::vector<std::string> templates;
    bool ok = true;

    std::string Write(const Template& t) {
        // The write stands left of && so that it still runs after an earlier failure; the other
        // way round, one bad file would skip all later ones.
        ok = WriteJson(root / (t.path + ".json"), ToJson(t.root)) && ok;
        templates.push_back(t.path);
        return t.path;
    }
};

// One list of an asset: pieces 0 to count - 1 of the pool, all built with the same orientation and
// stored under the key `field`.
struct ListSpec {
    const char* field;
    Pool pool;
    int count;
    int orientation;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: trackgen ASSETS_DIR\n");
        return 2;
    }
    Output out;
    out.root = argv[1];
    fs::path maps = out.root / "Review" / "TrackMaps";
    fs::create_directories(maps);

    // Lists of the Level/Endless asset, with more pieces than the course pools draw from.
    const ListSpec varLists[] = {
        {"trackHorLevel1", Pool::Simple, 11, 0},   {"trackVerLevel1", Pool::Simple, 11, 1},
        {"trackHorLevel2", Pool::Middle, 23, 0},   {"trackVerLevel2", Pool::Middle, 23, 1},
        {"trackHorLevel3", Pool::Hard, 12, 0},     {"trackVerLevel3", Pool::Hard, 12, 1},
        {"trackHorSpecial", Pool::Special, 16, 0}, {"trackVerSpecial", Pool::Special, 16, 1},
        {"lastLongTracks", Pool::ForEnd, 12, 1},
    };
    const ListSpec arenaLists[] = {
        {"trackHorLevel", Pool::ArenaLevel, 4, 0},
        {"trackVerLevel", Pool::ArenaLevel, 4, 1},
        {"trackHorSpecial", Pool::ArenaSpecial, 4, 0},
        {"trackVerSpecial", Pool::ArenaSpecial, 4, 1},
        {"lastLongTracks", Pool::ArenaLong, 1, 1},
    };

    // `lists` is generic because the two tables differ in length, and a reference keeps the array
    // type that the range loop needs. `arena` matters only for the closing pieces.
    auto buildAsset = [&](const char* assetName, const auto& lists, bool arena) {
        nlohmann::json asset = nlohmann::json::object();
        for (const ListSpec& spec : lists) {
            std::vector<Picture> pictures;
            nlohmann::json list = nlohmann::json::array();
            for (int i = 0; i < spec.count; ++i) {
                Template t = MakePiece(spec.pool, i, spec.orientation);
                // The same path, without ".json", goes into both this list and the index, so the
                // two always agree.
                list.push_back(out.Write(t));
                Picture pic = DrawMap(t.root, i);
                // Keeps what follows the last slash: "A/B/C" gives "C". Without a slash rfind
                // returns npos, and npos + 1 wraps to 0, which keeps the whole path.
                std::string name = t.path.substr(t.path.rfind('/') + 1);
                out.ok = SavePng(pic, (maps / (name + ".png")).string()) && out.ok;
                // Moved only after SavePng has used the picture; the sheet below needs all of them
                // together.
                pictures.push_back(std::move(pic));
            }
            asset[spec.field] = list;
            out.ok =
                SavePng(Sheet(pictures, 2400),
                        (maps / (std::string(assetName) + "_" + spec.field + ".png")).string()) &&
                out.ok;
        }
        nlohmann::json ends = nlohmann::json::array();
        std::vector<Picture> pictures;
        // The order fixes the array positions: the piece built with low = false is entry 0, the
        // one with low = true entry 1.
        for (bool low : {false, true}) {
            Template t = MakeClosingPiece(low, arena);
            ends.push_back(out.Write(t));
            pictures.push_back(DrawMap(t.root, low ? 1 : 0));
        }
        asset["forestsEndPrefab"] = ends;
        out.ok = SavePng(Sheet(pictures, 2400),
                         (maps / (std::string(assetName) + "_forestsEndPrefab.png")).string()) &&
                 out.ok;
        return asset;
    };

    // The fields added below exist only in this asset; the arena one holds just its piece lists
    // and the closing pieces.
    nlohmann::json var = buildAsset("VarManager", varLists, false);
    var["forestsLvXPrefab"] = nlohmann::json::array();
    var["trackBgs"] = nlohmann::json::array();
    var["endForestStartIdx"] = 1000;
    var["forestLength"] = 80;
    var["rewardForestCount"] = 2;
    var["rewardForestStartIdx"] = 2000;
    out.ok = WriteJson(out.root / "Run" / "VarManager.json", var) && out.ok;
    nlohmann::json arena = buildAsset("ArenaManager", arenaLists, true);
    out.ok = WriteJson(out.root / "Run" / "ArenaManager.json", arena) && out.ok;

    std::vector<Picture> extras;
    // These belong to no asset list, so the path returned by Write is dropped and the index alone
    // names them.
    for (const Template& t : {MakeStartRoad(), MakeRivalStartRoad(), MakeCrashVolume()}) {
        out.Write(t);
        // The size is read before the push, which numbers the maps 0, 1 and 2.
        extras.push_back(DrawMap(t.root, static_cast<int>(extras.size())));
    }
    out.ok = SavePng(Sheet(extras, 2400), (maps / "StartRoads.png").string()) && out.ok;
    for (int type = 0; type < 10; ++type) out.Write(MakeFinishPerson(type));
    for (int v = 0; v < 10; ++v) out.Write(MakeSceneryVariant(v));
    out.Write(MakeSceneryHolder());

    // The index the game's loader registers templates from.
    nlohmann::json index{{"templates", out.templates}};
    out.ok = WriteJson(out.root / "Run" / "Templates.json", index) && out.ok;
    // Failures are reported once, at the end, with exit code 1; wrong usage gives 2.
    if (!out.ok) {
        std::fprintf(stderr, "trackgen: could not write every file\n");
        return 1;
    }
    std::printf("trackgen: %zu templates\n", out.templates.size());
    return 0;
}
