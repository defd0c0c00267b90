/*
 * Caches sprites, texts, audio clips and factory-made assets by resource path in one process-wide
 * store, and reads the files under the assets folder on demand. Each load looks in the cache
 * first, then checks the path, reads the file and remembers the result; a failed load is logged
 * once, not cached, and therefore tried again on the next call. A sprite needs only its picture's
 * size up front: the pixels are handed to the renderer as a callback that decodes them later. The
 * unload methods treat a use count of one as "only the cache holds it". One recursive lock guards
 * the whole store, and sprites are tied to the renderer generation their textures came from.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "engine/audio/AudioClip.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// A registered asset: how to make it, and the instance once made. The type is kept beside the
// pointer because a shared_ptr<void> cannot tell what it points to.
struct AssetEntry {
    // std::type_index has no default constructor, so void stands in until RegisterErased sets the
    // real type; operator[] on the map needs the entry to be default-constructible.
    std::type_index type = std::type_index(typeid(void));
    std::function<std::shared_ptr<void>()> factory;
    std::shared_ptr<void> made;
};

struct Store {
    // Recursive because locked code comes back here on the same thread: a renderer that asks for
    // the pixels at once runs readPicture inside LoadSprite, and readPicture locks again to report
    // a failure.
    std::recursive_mutex lock;  // texts may be read from loader threads
    // Keyed by resource path, or by path plus a "#rows" suffix for the bands LoadSpriteRows makes.
    std::unordered_map<std::string, SpritePtr> sprites;
    uint64_t spritesGeneration = 0;  // the renderer generation the sprites' textures belong to
    // The texture size of the pictures kept smaller than their file for the window they showed in.
    std::unordered_map<std::string, std::pair<int, int>> reduced;
    // Raw file contents keyed by path without extension, shared by LoadText and LoadJson:
    // whichever loads a path first settles the text both return.
    std::unordered_map<std::string, std::string> texts;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
    std::unordered_map<std::string, AssetEntry> assets;
    std::unordered_set<std::string> reported;  // kind + path already logged as missing
    std::unordered_map<std::string, glm::vec4> manifestBorders;
    bool manifestRead = false;
};
// Built on first use, so a call made while other files' globals are still being initialised finds
// a working store.
Store& store() {
    static Store s;
    return s;
}

// The caller must hold the store's lock, since this changes `reported`. The same path missing as
// two kinds gives two log lines; UnloadAll empties the set, after which it is logged again.
void reportMissing(const std::string& kind, const std::string& path,
                   const std::string& detail = {}) {
    Store& s = store();
    if (!s.reported.insert(kind + "\n" + path).second) return;
    LogError("resource not found: " + kind + " \"" + path + "\"" +
             (detail.empty() ? "" : " (" + detail + ")"));
}

// Resource paths are relative and stay inside the assets folder.
bool safePath(const std::string& path) {
    if (path.empty()) return false;
    const fs::path p(path);
    // On Windows "C:x" and "/x" are not absolute, yet joining either to the assets folder would
    // discard part or all of that folder; hence the two root checks.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Compares whole components: "a/../b" is refused while a name such as "a..b" passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

// Binary mode keeps the bytes as they are on disk. An empty file gives an empty string; nullopt
// means it is not a regular file or could not be opened.
std::optional<std::string> readFile(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// "left top right bottom" -> Sprite::border (left, bottom, right, top); false when malformed.
bool parseBorder(std::istream& in, glm::vec4& out) {
    // The text order differs from the vector's: "1 2 3 4" becomes (1, 4, 3, 2). `out` is written
    // only after all four numbers are read and found non-negative, so a failure leaves it
    // untouched.
    float left = 0, top = 0, right = 0, bottom = 0;
    if (!(in >> left >> top >> right >> bottom)) return false;
    if (left < 0 || top < 0 || right < 0 || bottom < 0) return false;
    out = glm::vec4(left, bottom, right, top);
    return true;
}

void readManifest(Store& s) {
    if (s.manifestRead) return;
    // Set before reading, so a missing manifest is not looked for again on each sprite; UnloadAll
    // resets it.
    s.manifestRead = true;
    auto text = readFile(AppPaths::AssetsDir() / "Content" / "sprites.txt");
    if (!text) return;
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        // Fields are split at white space, so a path cannot contain spaces. Width, height and
        // alpha are read only to reach the border behind them. A line that does not parse is
        // skipped, and of two lines for one path the later wins.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string path, alpha;
        int width = 0, height = 0;
        glm::vec4 border;
        if (fields >> path >> width >> height >> alpha && parseBorder(fields, border))
            s.manifestBorders[path] = border;
    }
}
// A picture at least twice the window's size each way (a full-screen background laid out at
// 1080 x 1920 in a smaller window) never shows more pixels than the window has: it is halved while
// it still covers the window, a quarter of the memory per halving. The sprite keeps its size.
// Only big pictures: icons and buttons, often drawn zoomed, stay as they are.
int HalvingsToFit(glm::ivec2& size) {
    // Compared with the longer side, so a 1080 x 1920 picture qualifies and a 512 x 512 one does
    // not.
    constexpr int kBig = 1024;
    if (std::max(size.x, size.y) < kBig) return 0;
    int halvings = 0;
    // Both halves must still cover the window. For 1080 x 1920 in a 500 x 900 window, 540 x 960
    // covers it, but 270 x 480 would not, so the result is one halving. The integer division
    // rounds down as HalveImage does, which keeps `size` equal to the size of the bitmap decoded
    // later.
    while (size.x / 2 >= Screen::width() && size.y / 2 >= Screen::height()) {
        size /= 2;
        ++halvings;
    }
    return halvings;
}

// The width and height a PNG file's header gives, without decoding it; false for a file that
// does not start as a PNG.
bool PngSize(const fs::path& file, glm::ivec2& size) {
    std::ifstream in(file, std::ios::binary);
    // Enough for the 8-byte signature, the first chunk's length and its "IHDR" tag at 12, then the
    // width at 16 and the height at 20.
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    // PNG stores its numbers big-endian: the bytes 0, 0, 4, 56 give 4 * 256 + 56 = 1080. The casts
    // come before the shifts because a byte of 128 or more shifted by 24 would overflow a signed
    // int.
    auto word = [&](int at) {
        return (static_cast<uint32_t>(head[at]) << 24) |
               (static_cast<uint32_t>(head[at + 1]) << 16) |
               (static_cast<uint32_t>(head[at + 2]) << 8) | head[at + 3];
    };
    // 16384 a side. A header beyond it counts as unreadable here, and pictureSize then falls back
    // on decoding the file.
    constexpr uint32_t kLargest = 1u << 14;
    const uint32_t width = word(16), height = word(20);
    if (width == 0 || height == 0 || width > kLargest || height > kLargest) return false;
    size = {static_cast<int>(width), static_cast<int>(height)};
    return true;
}

// A renderer started anew owns none of the old textures: every sprite is read again.
void forgetStaleSprites(Store& s) {
    // The old ids mean nothing to the new renderer, so the sprites are dropped without
    // DestroyTexture. `reduced` goes with them because it describes those textures.
    if (s.spritesGeneration == Renderer::Generation()) return;
    s.sprites.clear();
    s.reduced.clear();
    s.spritesGeneration = Renderer::Generation();
}

// The picture of resource `path` in `file`, halved `halvings` times; empty (and reported) when it
// cannot be read.
Bitmap readPicture(const std::string& path, const fs::path& file, int halvings = 0) {
    Bitmap image = LoadImageFileHalved(file.string(), halvings);
    if (image.Empty()) {
        // A deferred decode runs when the renderer asks for it, outside the LoadSprite call that
        // set it up, so the lock has to be taken here.
        std::lock_guard<std::recursive_mutex> guard(store().lock);
        reportMissing("sprite", path, "unreadable " + file.string());
    }
    return image;
}

// The file of the picture "path.png" of the assets folder and its size, read from its header (or,
// for a file that is not a PNG inside, by decoding it); false, reported, when there is no such
// picture.
bool pictureSize(const std::string& path, fs::path& file, glm::ivec2& size) {
    if (!safePath(path)) {
        reportMissing("sprite", path, "not a path inside the assets folder");
        return false;
    }
    // The extension is appended to the string rather than replaced, so a name with a dot in it,
    // like "icon.v2", becomes "icon.v2.png".
    file = AppPaths::AssetsDir() / (path + ".png");
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        reportMissing("sprite", path, file.string());
        return false;
    }
    if (PngSize(file, size)) return true;
    // This bitmap serves only for its size and is dropped; the texture's callback decodes the file
    // again.
    const Bitmap image = readPicture(path, file);
    size = {image.width, image.height};
    return !image.Empty();
}

// Rows `first` to `last` (not included) of a picture.
Bitmap rowsOf(const Bitmap& image, int first, int last) {
    Bitmap strip;
    // Fewer rows than the band was computed for gives an empty bitmap instead of reading past the
    // pixels.
    if (image.Empty() || last > image.height) return strip;
    strip.width = image.width;
    strip.height = last - first;
    const size_t row = static_cast<size_t>(image.width) * 4;
    strip.rgba.assign(image.rgba.begin() + static_cast<std::ptrdiff_t>(row * first),
                      image.rgba.begin() + static_cast<std::ptrdiff_t>(row * last));
    return strip;
}
}  // namespace

SpritePtr Resources::LoadSprite(const std::string& path) {
    Store& s = store();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    forgetStaleSprites(s);
    if (auto it = s.sprites.find(path); it != s.sprites.end()) {
        // A picture kept small for a smaller window is read again once the window outgrows it.
        auto small = s.reduced.find(path);
        // A texture kept at 540 x 960 serves until the window passes either measure: at 800 x 900
        // the width no longer suffices and the file is read again.
        if (small == s.reduced.end() ||
            (small->second.first >= Screen::width() && small->second.second >= Screen::height()))
            return it->second;
        // Removed here because the new load adds an entry only if it halves again; a leftover one
        // would have the full-size sprite judged by the old small size.
        s.reduced.erase(small);
        s.sprites.erase(it);
    }
    fs::path file;
    glm::ivec2 size;
    if (!pictureSize(path, file, size)) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->path = path;
    // Must come before HalvingsToFit, which shrinks `size` in place: the sprite reports the file's
    // pixels whatever the window, while the texture gets the reduced size.
    sprite->size = size;
    const int halvings = HalvingsToFit(size);
    if (halvings > 0) s.reduced[path] = {size.x, size.y};
    // Decoded when first drawn: the pictures of the pages and popups a player never opens (most
    // of a scene's) cost neither the decoding nor the texture.
    sprite->texture = Renderer::Get().CreateTextureOnFirstDraw(
        size, [path, file, halvings] { return readPicture(path, file, halvings); });
    readManifest(s);
    if (auto it = s.manifestBorders.find(path); it != s.manifestBorders.end())
        sprite->border = it->second;
    // A .border file beside the picture overrides the manifest's border; a malformed one leaves
    // that border standing.
    if (auto sidecar = readFile(AppPaths::AssetsDir() / (path + ".border"))) {
        std::istringstream in(*sidecar);
        glm::vec4 border;
        if (parseBorder(in, border))
            sprite->border = border;
        else
            Log("sprite \"" + path + "\": ignoring a malformed .border file");
    }
    s.sprites[path] = sprite;
    return sprite;
}

SpritePtr Resources::LoadSpriteRows(const std::string& path, float top, float bottom) {
    Store& s = store();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    forgetStaleSprites(s);
    // Three decimals make the key, so bands that agree to a thousandth share one sprite.
    char band[48];
    std::snprintf(band, sizeof band, "#rows %.3f-%.3f", top, bottom);
    const std::string key = path + band;
    if (auto it = s.sprites.find(key); it != s.sprites.end()) return it->second;
    fs::path file;
    glm::ivec2 size;
    if (!pictureSize(path, file, size)) return nullptr;
    // Bands that meet at the same fraction round to the same row, so they neither overlap nor
    // leave a gap: with 1000 rows, 0.25 to 0.5 takes rows 250 to 499.
    const int first = static_cast<int>(std::lround(std::clamp(top, 0.0f, 1.0f) * size.y));
    const int last = static_cast<int>(std::lround(std::clamp(bottom, 0.0f, 1.0f) * size.y));
    if (last <= first) {
        reportMissing("sprite", key, "an empty band of rows");
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->path = path;
    sprite->size = {size.x, last - first};
    // The whole picture is decoded at full size and only the band is kept for the texture, so the
    // default uv covers it. `reduced` gets no entry, and window growth never reloads a band.
    sprite->texture = Renderer::Get().CreateTextureOnFirstDraw(
        sprite->size,
        [path, file, first, last] { return rowsOf(readPicture(path, file), first, last); });
    s.sprites[key] = sprite;
    return sprite;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    Store& s = store();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (auto it = s.texts.find(path); it != s.texts.end()) return it->second;
    if (!safePath(path)) {
        reportMissing("text", path, "not a path inside the assets folder");
        return std::nullopt;
    }
    // .txt wins over .json here; LoadJson tries them the other way round.
    for (const char* ext : {".txt", ".json"}) {
        if (auto text = readFile(AppPaths::AssetsDir() / (path + ext))) {
            s.texts[path] = *text;
            return text;
        }
    }
    reportMissing("text", path, (AppPaths::AssetsDir() / path).string() + ".txt/.json");
    return std::nullopt;
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& path) {
    Store& s = store();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    std::optional<std::string> text;
    if (auto it = s.texts.find(path); it != s.texts.end()) {
        text = it->second;
    } else if (safePath(path)) {
        for (const char* ext : {".json", ".txt"}) {
            if ((text = readFile(AppPaths::AssetsDir() / (path + ext)))) {
                s.texts[path] = *text;
                break;
            }
        }
    }
    if (!text) {
        // A path refused by safePath and one with no file both end here with no text, so the path
        // is checked again to word the log line.
        reportMissing(
            "json", path,
            safePath(path) ? "no .json/.txt file" : "not a path inside the assets folder");
        return std::nullopt;
    }
    // With exceptions off, a syntax error gives a discarded value instead of a throw. Only the
    // text is cached: each call parses it anew and the caller owns the result.
    nlohmann::json value = nlohmann::json::parse(*text, nullptr, false);
    if (value.is_discarded()) {
        reportMissing("json", path, "the text is not valid JSON");
        return std::nullopt;
    }
    return value;
}

std::shared_ptr<AudioClip> Resources::LoadAudioClip(const std::string& path) {
    Store& s = store();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (auto it = s.clips.find(path); it != s.clips.end()) return it->second;
    if (!safePath(path)) {
        reportMissing("audio clip", path, "not a path inside the assets folder");
        return nullptr;
    }
    for (const char* ext : {".wav", ".ogg"}) {
        const fs::path file = AppPaths::AssetsDir() / (path + ext);
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;
        auto clip = AudioClip::LoadFile(file.string());
        // A file that exists but does not load ends the search: an .ogg beside a broken .wav is
        // not tried.
        if (!clip) break;
        s.clips[path] = clip;
        return clip;
    }
    reportMissing("audio clip", path, (AppPaths::AssetsDir() / path).string() + ".wav/.ogg");
    return nullptr;
}

void Resources::RegisterErased(const std::string& path, std::type_index type,
                               ErasedFactory factory) {
    Store& s = store();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    // Registering a path again replaces its type and factory and drops the cached instance, so the
    // next load makes a new one; holders of the old instance keep it.
    AssetEntry& e = s.assets[path];
    e.type = type;
    e.factory = std::move(factory);
    e.made.reset();
}

std::shared_ptr<void> Resources::LoadErased(const std::string& path, std::type_index type,
                                            const char* typeName) {
    Store& s = store();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    auto it = s.assets.find(path);
    if (it == s.assets.end()) {
        reportMissing("asset", path);
        return nullptr;
    }
    // Checked before anything is made or returned, because a void pointer cast to the wrong type
    // would go unnoticed.
    if (it->second.type != type) {
        reportMissing("asset", path, std::string("registered with another type than ") + typeName);
        return nullptr;
    }
    // Runs the factory once and keeps its result. A factory that returned null is run again on the
    // next load. It runs with the lock held, which it may take again on the same thread to load
    // other resources.
    if (!it->second.made && it->second.factory) it->second.made = it->second.factory();
    if (!it->second.made) reportMissing("asset", path, "its factory made nothing");
    return it->second.made;
}

bool Resources::HasAsset(const std::string& path) {
    Store& s = store();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    // Tells only that the path is registered; the factory is not run.
    return s.assets.count(path) != 0;
}

void Resources::UnloadAll() {
    Store& s = store();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    // Textures go before the map is cleared, while their ids are still at hand. A sprite still
    // held elsewhere leaves the cache but keeps its texture, so its holder can go on drawing it.
    for (auto& [path, sprite] : s.sprites)
        if (sprite.use_count() == 1 && sprite->texture != 0)
            Renderer::Get().DestroyTexture(sprite->texture);
    s.sprites.clear();
    s.reduced.clear();
    s.texts.clear();
    s.clips.clear();
    // Instances are dropped but registrations stay, so a later load makes the asset afresh;
    // ClearRegistry removes the registrations too.
    for (auto& [path, entry] : s.assets) entry.made.reset();
    s.reported.clear();
    s.manifestBorders.clear();
    s.manifestRead = false;
}

int Resources::CachedSpriteCount() {
    Store& s = store();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    // Stale sprites are cleared only at the next sprite load, so until then they are counted as
    // none.
    return s.spritesGeneration == Renderer::Generation() ? static_cast<int>(s.sprites.size()) : 0;
}

int Resources::UnloadUnusedSprites(const std::string& prefix,
                                   const std::function<bool(const std::string&)>& keep) {
    Store& s = store();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    int dropped = 0;
    for (auto it = s.sprites.begin(); it != s.sprites.end();) {
        // A reference, not a copy: a copy would raise the use count to 2 and nothing would ever be
        // dropped.
        const SpritePtr& sprite = it->second;
        // The prefix is matched against the cache key, so the row bands of a picture match along
        // with it, and `keep` sees their "#rows" suffix. An empty prefix matches every sprite.
        // `keep` is asked last, only about sprites that would otherwise go.
        if (it->first.compare(0, prefix.size(), prefix) == 0 && sprite && sprite.use_count() == 1 &&
            !(keep && keep(it->first))) {
            // A sprite from an earlier renderer is dropped without a destroy call, as its id does
            // not belong to the present one.
            if (sprite->texture != 0 && s.spritesGeneration == Renderer::Generation())
                Renderer::Get().DestroyTexture(sprite->texture);
            it = s.sprites.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

int Resources::UnloadUnusedAudioClips() {
    Store& s = store();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    int dropped = 0;
    for (auto it = s.clips.begin(); it != s.clips.end();) {
        // A clip someone still holds stays cached, so loading it again shares that instance
        // instead of decoding a second one.
        if (it->second.use_count() == 1) {
            it = s.clips.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

int Resources::UnloadUnusedPictures(int minPixels) {
    Store& s = store();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    int dropped = 0;
    for (auto it = s.sprites.begin(); it != s.sprites.end();) {
        const SpritePtr& sprite = it->second;
        // Measured by the sprite's size, not its texture's: a 1080 x 1920 picture counts as
        // 2,073,600 pixels even when its texture was halved to 540 x 960.
        if (sprite && sprite.use_count() == 1 && sprite->size.x * sprite->size.y >= minPixels) {
            if (sprite->texture != 0 && s.spritesGeneration == Renderer::Generation())
                Renderer::Get().DestroyTexture(sprite->texture);
            it = s.sprites.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

void Resources::ClearRegistry() {
    UnloadAll();
    Store& s = store();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    s.assets.clear();
}

}  // namespace engine
