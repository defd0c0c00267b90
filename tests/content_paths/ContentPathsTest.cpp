// Every resource path the game names must resolve in the built assets folder or the template
// registry: string literals handed to the loaders, resource-looking literals anywhere in the code,
// paths built from a literal prefix and an id (expanded over the ids the game can produce), and
// the paths inside the race content's own files. A miss names the source file, its line and the
// path, so a renamed sprite or a generator that stopped writing a file is caught at build time
// instead of as a white square or a silent sound in the game.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/AppPaths.h"
#include "engine/core/Templates.h"
#include "platform/PlatformChoice.h"
#include "race/content/CarModels.h"
#include "scenes/GameScenes.h"

namespace fs = std::filesystem;

namespace {

enum class Kind { Sprite, Audio, Text, Tuning, Template, Any };

const char* KindName(Kind k) {
    switch (k) {
        case Kind::Sprite:
            return "sprite (.png)";
        case Kind::Audio:
            return "audio clip (.wav/.ogg)";
        case Kind::Text:
            return "text (.txt/.json)";
        case Kind::Tuning:
            return "tuning asset (.json, or a file named in full)";
        case Kind::Template:
            return "object template";
        case Kind::Any:
            return "resource";
    }
    return "";
}

// A path the game names, and where.
struct Named {
    std::string path;
    Kind kind;
    std::string where;  // "lot/UpdateMainMenu.cpp:185"
};

const fs::path& Assets() {
    static const fs::path dir = SKIDLOT_TEST_ASSETS_DIR;
    return dir;
}

bool HasFile(const std::string& path, std::initializer_list<const char*> extensions) {
    std::error_code ec;
    for (const char* ext : extensions)
        if (fs::is_regular_file(Assets() / (path + ext), ec)) return true;
    return false;
}

bool Resolves(const std::string& path, Kind kind) {
    switch (kind) {
        case Kind::Sprite:
            return HasFile(path, {".png"});
        case Kind::Audio:
            return HasFile(path, {".wav", ".ogg"});
        case Kind::Text:
            return HasFile(path, {".txt", ".json"});
        case Kind::Tuning:
            return HasFile(path, {".json", ""});
        case Kind::Template:
            return engine::Templates::Has(path);
        case Kind::Any:
            return engine::Templates::Has(path) ||
                   HasFile(path, {".png", ".wav", ".ogg", ".txt", ".json", ".gltf", ""});
    }
    return false;
}

void ExpectResolves(const std::vector<Named>& named) {
    for (const Named& n : named)
        EXPECT_TRUE(Resolves(n.path, n.kind))
            << n.where << ": the " << KindName(n.kind) << " \"" << n.path
            << "\" does not resolve in " << Assets().string() << " or the template registry";
}

// A source file with its comments blanked out (line breaks kept), so that examples written in
// comments ("I18N/<language>.txt") are not taken for paths.
struct Source {
    std::string name;  // relative to the source folder
    std::string code;

    int LineOf(size_t offset) const {
        return 1 + static_cast<int>(
                       std::count(code.begin(), code.begin() + static_cast<long>(offset), '\n'));
    }
    std::string Where(size_t offset) const { return name + ":" + std::to_string(LineOf(offset)); }
};

std::string WithoutComments(const std::string& text) {
    std::string out = text;
    enum { Code, Line, Block, Str, Chr } state = Code;
    for (size_t i = 0; i < out.size(); ++i) {
        const char c = out[i], next = i + 1 < out.size() ? out[i + 1] : '\0';
        switch (state) {
            case Code:
                if (c == '/' && next == '/')
                    state = Line, out[i] = ' ';
                else if (c == '/' && next == '*')
                    state = Block, out[i] = ' ';
                else if (c == '"')
                    state = Str;
                else if (c == '\'')
                    state = Chr;
                break;
            case Line:
                if (c == '\n')
                    state = Code;
                else
                    out[i] = ' ';
                break;
            case Block:
                if (c == '*' && next == '/')
                    out[i] = out[i + 1] = ' ', ++i, state = Code;
                else if (c != '\n')
                    out[i] = ' ';
                break;
            case Str:
            case Chr:
                if (c == '\\')
                    ++i;
                else if ((state == Str && c == '"') || (state == Chr && c == '\''))
                    state = Code;
                break;
        }
    }
    return out;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::vector<Source>& GameSources() {
    static const std::vector<Source> sources = [] {
        std::vector<Source> out;
        const fs::path root = SKIDLOT_SOURCE_DIR;
        for (const char* folder : {"core", "lot", "race", "daily", "scenes"}) {
            for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
                const std::string ext = entry.path().extension().string();
                if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
                out.push_back({fs::relative(entry.path(), root).generic_string(),
                               WithoutComments(ReadAll(entry.path()))});
            }
        }
        std::sort(out.begin(), out.end(),
                  [](const Source& a, const Source& b) { return a.name < b.name; });
        return out;
    }();
    return sources;
}

// The top folders of the assets that the game loads by path.
const std::string kResourceRoot =
    "(?:UI|Car|CarFbx|Music|Sound|Prefabs|Run|AndroidTextureBG|Pet|Matreial|Review)/";

template <class F>
void ForEachMatch(const std::string& pattern, F&& f) {
    const std::regex rx(pattern);
    for (const Source& s : GameSources())
        for (auto it = std::sregex_iterator(s.code.begin(), s.code.end(), rx);
             it != std::sregex_iterator(); ++it)
            f(s, *it);
}

// A tuning asset class (core/tuning/X.h with its PATH) that nothing loads: no source but its own
// calls X::Init, so its path names nothing the game reads.
bool NeverLoadedTuning(const Source& s) {
    const fs::path file(s.name);
    if (file.parent_path() != "core/tuning" || file.extension() != ".h") return false;
    const std::string stem = file.stem().string(), init = stem + "::Init()";
    return std::none_of(GameSources().begin(), GameSources().end(), [&](const Source& other) {
        return fs::path(other.name).stem() != stem && other.code.find(init) != std::string::npos;
    });
}

class ContentPathsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::AppPaths::SetAssetsDir(Assets());
        // The same registry the game starts with: menu, race, arena and tutorial templates, the
        // race recipes and the car models.
        RegisterGameScenes();
        InstallPlatformSide(ShowMenuNotice);
    }
};

// Literal arguments of the loaders and of the layout helpers that load a sprite.
TEST_F(ContentPathsTest, LiteralsHandedToTheLoadersResolve) {
    const struct {
        const char* call;
        Kind kind;
    } loaders[] = {
        {R"re(LoadSprite\(\s*"([^"]+)"\s*[,)])re", Kind::Sprite},
        {R"re(LoadAudioClip\(\s*"([^"]+)"\s*[,)])re", Kind::Audio},
        {R"re(Load(?:Text|Json)\(\s*"([^"]+)"\s*[,)])re", Kind::Text},
        {R"re(Instantiate\(\s*"([^"]+)"\s*[,)])re", Kind::Template},
        {R"re(\b(?:Picture|SpriteButton|TextButton)\(\s*[^,;]+,\s*[^,;]+,\s*"([^"]+)"\s*[,)])re",
         Kind::Sprite},
        {R"re(\bAddImage\(\s*[^,;]+,\s*"([^"]+)"\s*[,)])re", Kind::Sprite},
        {R"re(\bPATH\s*=\s*"([^"]+)")re", Kind::Tuning},
    };
    std::vector<Named> named;
    for (const auto& loader : loaders)
        ForEachMatch(loader.call, [&](const Source& s, const std::smatch& m) {
            if (loader.kind == Kind::Tuning && NeverLoadedTuning(s)) return;
            named.push_back({m[1].str(), loader.kind, s.Where(static_cast<size_t>(m.position(1)))});
        });
    // The walk itself must see the calls it is meant to check.
    const auto seen = [&](const std::string& path) {
        return std::any_of(named.begin(), named.end(),
                           [&](const Named& n) { return n.path == path; });
    };
    ASSERT_TRUE(seen("Prefabs/FlyText") && seen("UI/btn_close") && seen("Run/VarManager"))
        << "the source walk found none of the known loader calls";
    ExpectResolves(named);
}

// Any complete resource path written in the code, wherever it is kept (constants, tables,
// helper arguments), resolves as some kind of resource.
TEST_F(ContentPathsTest, EveryResourceLiteralInTheCodeResolves) {
    std::vector<Named> named;
    ForEachMatch("\"(" + kResourceRoot + R"re([^"\\\s]*)"(\s*\+)?)re", [&](const Source& s,
                                                                           const std::smatch& m) {
        const std::string path = m[1].str();
        if (m[2].matched || path.back() == '/') return;  // a prefix: see the next test
        if (NeverLoadedTuning(s)) return;
        named.push_back({path, Kind::Any, s.Where(static_cast<size_t>(m.position(1)))});
    });
    ASSERT_FALSE(named.empty());
    ExpectResolves(named);
}

std::vector<int> CarIds() {
    std::vector<int> ids;
    sqlite3* db = nullptr;
    const std::string file = (Assets() / "DB.db").string();
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "select ID from GARAGE order by ID", -1, &st, nullptr) ==
            SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) ids.push_back(sqlite3_column_int(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return ids;
}

std::vector<std::string> Numbers(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(std::to_string(i));
    return out;
}

std::vector<std::string> JsonStrings(const std::string& asset, const std::string& key) {
    std::vector<std::string> out;
    const auto doc = nlohmann::json::parse(ReadAll(Assets() / (asset + ".json")), nullptr, false);
    if (doc.is_object() && doc.contains(key) && doc[key].is_array())
        for (const auto& v : doc[key])
            if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

// Paths built as a literal prefix plus an id or a name: each prefix the code uses, with the
// values the game can put after it.
TEST_F(ContentPathsTest, PathsBuiltFromAPrefixResolveOverTheirWholeRange) {
    std::vector<std::string> carIds;
    for (int id : CarIds()) carIds.push_back(std::to_string(id));
    ASSERT_FALSE(carIds.empty()) << "no car ids in " << (Assets() / "DB.db").string();
    std::vector<std::string> backgrounds;  // the six sceneries, ten variants each
    for (int b = 0; b <= 5; ++b)
        for (int v = 0; v <= 9; ++v)
            backgrounds.push_back(std::to_string(b) + "-" + std::to_string(v));
    std::vector<std::string> modelNames(CarModels::ModelNames().begin(),
                                        CarModels::ModelNames().end());

    struct Range {
        Kind kind;
        std::function<std::vector<std::string>(const Source&)> values;
    };
    const std::map<std::string, Range> ranges = {
        {"Car/Car2D/car", {Kind::Sprite, [&](const Source&) { return carIds; }}},
        {"Car/Car3D/car", {Kind::Template, [&](const Source&) { return carIds; }}},
        {"CarFbx/", {Kind::Template, [&](const Source&) { return modelNames; }}},
        {"AndroidTextureBG/BG", {Kind::Sprite, [&](const Source&) { return backgrounds; }}},
        {"Run/People/Person", {Kind::Template, [](const Source&) { return Numbers(0, 9); }}},
        {"Music/",
         {Kind::Audio, [](const Source&) { return JsonStrings("Run/MusicManager", "musicName"); }}},
        // The menu's effects: the clip names given to its source("field", "clip") helper.
        {"Sound/",
         {Kind::Audio,
          [](const Source& s) {
              std::vector<std::string> clips;
              const std::regex call(R"re(\bsource\(\s*"[^"]*",\s*"([^"]+)"\s*\))re");
              for (auto it = std::sregex_iterator(s.code.begin(), s.code.end(), call);
                   it != std::sregex_iterator(); ++it)
                  clips.push_back((*it)[1].str());
              return clips;
          }}},
    };

    std::vector<Named> named;
    ForEachMatch(R"re((?:"|std::string\(")()re" + kResourceRoot + R"re([^"\\\s]*)"\)?\s*\+)re",
                 [&](const Source& s, const std::smatch& m) {
                     const std::string prefix = m[1].str();
                     const std::string where = s.Where(static_cast<size_t>(m.position(1)));
                     auto range = ranges.find(prefix);
                     if (range == ranges.end()) {
                         ADD_FAILURE() << where << ": the path prefix \"" << prefix
                                       << "\" has no known range of values; add it to this test";
                         return;
                     }
                     const std::vector<std::string> values = range->second.values(s);
                     EXPECT_FALSE(values.empty())
                         << where << ": no values found for \"" << prefix << "\"";
                     for (const std::string& v : values)
                         named.push_back({prefix + v, range->second.kind, where});
                 });
    ASSERT_FALSE(named.empty());
    ExpectResolves(named);
}

// The race content's own files (tuning assets, template recipes) name templates, sprites and
// clips too.
TEST_F(ContentPathsTest, PathsInsideTheRaceContentResolve) {
    const std::regex resource("^" + kResourceRoot + R"re([^\s]*[^/\s]$)re");
    std::vector<Named> named;
    std::function<void(const nlohmann::json&, const std::string&)> walk =
        [&](const nlohmann::json& v, const std::string& file) {
            if (v.is_string()) {
                const std::string s = v.get<std::string>();
                if (!std::regex_match(s, resource)) return;
                Kind kind = Kind::Any;
                if (s.rfind("Run/", 0) == 0) kind = Kind::Template;
                if (s.rfind("Sound/", 0) == 0 || s.rfind("Music/", 0) == 0) kind = Kind::Audio;
                if (s.rfind("UI/", 0) == 0 || s.rfind("AndroidTextureBG/", 0) == 0)
                    kind = Kind::Sprite;
                named.push_back({s, kind, file});
            } else if (v.is_structured()) {
                for (const auto& child : v) walk(child, file);
            }
        };
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Assets() / "Run")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        ++files;
        const auto doc = nlohmann::json::parse(ReadAll(entry.path()), nullptr, false);
        const std::string name = fs::relative(entry.path(), Assets()).generic_string();
        EXPECT_FALSE(doc.is_discarded()) << name << " is not valid JSON";
        if (!doc.is_discarded()) walk(doc, name);
    }
    ASSERT_GT(files, 0) << "no race content in " << (Assets() / "Run").string();
    ExpectResolves(named);
}

}  // namespace
