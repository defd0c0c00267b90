#include "engine/text/FontLibrary.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/core/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/text/GlyphGrow.h"

namespace engine {
namespace {

constexpr int kPageSize = 1024;
// The cache's bound: four 1024 x 1024 one-channel pages (a megabyte each) hold the glyphs of
// several screens of text in every script the game shows; sixty open face sizes cover the
// menu's and the race's text.
constexpr size_t kMaxPages = 4;
constexpr size_t kMaxOpenSizes = 60;
constexpr int kPadding = 1;  // empty texels between glyphs, so linear filtering never bleeds
// The CJK face's strokes are about 0.07 em wide, Liberation Sans Bold's about 0.13: the bold
// chain thickens it by 0.05 em sideways and somewhat less upwards (its horizontal strokes are
// already the denser ones), so a Chinese, Japanese or Korean caption weighs like a Latin one.
constexpr float kCjkEmbolden = 0.05f;
constexpr float kEmboldenUpShare = 0.6f;

struct Wanted {
    const char* request;                  // what fontconfig is asked for
    std::vector<std::string> acceptable;  // families that count as a match
    bool bold;
    float embolden = 0.0f;  // ems of synthetic bold
};

#ifdef __EMSCRIPTEN__
// The browser has no fonts of its own for the game: the faces ship in the assets' fonts folder
// (from Debian's fonts-liberation2, fonts-wqy-microhei and fonts-dejavu-core; the last two cut
// down to the game's characters by web/subset_fonts.py), one file per request, the same chain of
// faces the desktop asks fontconfig for.
bool findFace(const Wanted& wanted, std::string& family, std::string& path, int& index) {
    struct Shipped {
        const char* request;
        const char* family;
        const char* file;
    };
    static const Shipped shipped[] = {
        {"Arial", "Liberation Sans", "LiberationSans-Regular.ttf"},
        {"Arial:bold", "Liberation Sans", "LiberationSans-Bold.ttf"},
        {"WenQuanYi Micro Hei", "WenQuanYi Micro Hei", "wqy-microhei.ttf"},
        {"DejaVu Sans", "DejaVu Sans", "DejaVuSans.ttf"},
        {"DejaVu Sans:bold", "DejaVu Sans", "DejaVuSans-Bold.ttf"}};
    for (const Shipped& s : shipped) {
        if (std::strcmp(s.request, wanted.request) != 0) continue;
        const std::filesystem::path file = AppPaths::AssetsDir() / "fonts" / s.file;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) return false;
        family = s.family;
        path = file.string();
        index = 0;
        return true;
    }
    return false;
}
#else
// fontconfig always returns some font; only a face of an expected family counts. A match holds
// several family names and lists first the one in the locale's language (under a Chinese locale
// WenQuanYi Micro Hei answers "文泉驿微米黑"), so every name of the match is compared; the face is
// then known by the expected name it matched.
bool findFace(const Wanted& wanted, std::string& family, std::string& path, int& index) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(wanted.request));
    if (!pattern) return false;
    FcPatternAddInteger(pattern, FC_WEIGHT, wanted.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    FcChar8* file = nullptr;
    bool ok = false;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcChar8* name = nullptr;
        for (int i = 0; !ok && FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch;
             ++i) {
            const auto found = std::find(wanted.acceptable.begin(), wanted.acceptable.end(),
                                         reinterpret_cast<const char*>(name));
            if (found == wanted.acceptable.end()) continue;
            ok = true;
            family = *found;
            path = reinterpret_cast<const char*>(file);
            if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        }
    }
    FcPatternDestroy(match);
    return ok;
}
#endif

// A codepoint takes 21 bits; the halo rides above them.
uint64_t glyphKey(int face, int pixelSize, char32_t codepoint, int halo = 0) {
    return (static_cast<uint64_t>(face) << 48) | (static_cast<uint64_t>(pixelSize & 0xFFFF) << 32) |
           (static_cast<uint64_t>(halo & 0xFF) << 24) | (codepoint & 0xFFFFFF);
}

}  // namespace

namespace {
// Stays null until Get has built the library, so IfOpen can ask without creating it.
FontLibrary* g_library = nullptr;
}  // namespace

FontLibrary& FontLibrary::Get() {
    // Lives until exit, like the fonts it opens.
    static FontLibrary* library = g_library = new FontLibrary();
    return *library;
}

FontLibrary* FontLibrary::IfOpen() { return g_library; }

FontLibrary::FontLibrary() {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        engine::LogError(std::string("FontLibrary: SDL_ttf failed: ") + TTF_GetError());
        return;
    }
#ifndef __EMSCRIPTEN__
    if (!FcInit()) {
        engine::LogError("FontLibrary: fontconfig failed");
        return;
    }
#endif
    const std::vector<std::string> sans = {"Liberation Sans", "Arial", "Arimo"};
    const std::vector<std::string> cjk = {"WenQuanYi Micro Hei", "Noto Sans CJK SC",
                                          "Noto Sans SC"};
    const std::vector<std::string> dejavu = {"DejaVu Sans"};
    const std::vector<Wanted> regular = {{"Arial", sans, false},
                                         {"WenQuanYi Micro Hei", cjk, false},
                                         {"DejaVu Sans", dejavu, false}};
    const std::vector<Wanted> bold = {{"Arial:bold", sans, true},
                                      {"WenQuanYi Micro Hei", cjk, false, kCjkEmbolden},
                                      {"DejaVu Sans:bold", dejavu, true}};
    auto build = [&](const std::vector<Wanted>& wanted, std::vector<int>& chain) {
        for (const Wanted& w : wanted) {
            Face face;
            face.embolden = w.embolden;
            if (!findFace(w, face.family, face.path, face.index)) {
                engine::Log(std::string("FontLibrary: no font of family \"") + w.request +
                            "\" installed");
                continue;
            }
            auto same = std::find_if(faces_.begin(), faces_.end(), [&](const Face& f) {
                return f.path == face.path && f.index == face.index && f.embolden == face.embolden;
            });
            if (same == faces_.end()) {
                auto file = std::find_if(faces_.begin(), faces_.end(), [&](const Face& f) {
                    return f.path == face.path && f.index == face.index;
                });
                if (file != faces_.end()) {
                    face.file = file->file;
                } else {
                    face.file = static_cast<int>(files_.size());
                    files_.emplace_back();
                }
                faces_.push_back(face);
                same = faces_.end() - 1;
            }
            chain.push_back(static_cast<int>(same - faces_.begin()));
        }
    };
    build(regular, regular_);
    build(bold, bold_);
    if (bold_.empty()) bold_ = regular_;
    if (faces_.empty()) engine::LogError("FontLibrary: no usable font; texts stay empty");
}

TTF_Font* FontLibrary::Open(int face, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 4096);
    const Face& f = faces_[face];
    OpenFile& file = files_[f.file];
    if (file.failed) return nullptr;
    sizes_.insert({face, pixelSize});
    if (!file.font) {
        file.font = TTF_OpenFontIndex(f.path.c_str(), pixelSize, f.index);
        file.size = pixelSize;
        if (!file.font) {
            file.failed = true;
            engine::LogError("FontLibrary: cannot open " + f.path + ": " + TTF_GetError());
        }
        return file.font;
    }
    // Setting the size computes the same metrics as opening at it, and forgets the face's
    // glyph images; text asks for one size at a time, and its glyphs are kept in the atlas.
    if (file.size != pixelSize) {
        if (TTF_SetFontSize(file.font, pixelSize) != 0) {
            engine::LogError("FontLibrary: cannot set " + f.path + " to " +
                             std::to_string(pixelSize) + " pixels: " + TTF_GetError());
            return nullptr;
        }
        file.size = pixelSize;
    }
    return file.font;
}

int FontLibrary::OpenFaceCount() const {
    int open = 0;
    for (const OpenFile& file : files_) open += file.font != nullptr;
    return open;
}

bool FontLibrary::Provides(int face, char32_t codepoint) {
    if (face < 0 || face >= static_cast<int>(faces_.size())) return false;
    // Whether a face has a character does not depend on the size, so the key uses size 0 and the
    // test opens the face at 32. The answers outlive TrimCache and CloseFonts, since only the
    // face's file decides them.
    const uint64_t key = glyphKey(face, 0, codepoint);
    auto it = provides_.find(key);
    if (it != provides_.end()) return it->second;
    TTF_Font* font = Open(face, 32);
    const bool provided = font && TTF_GlyphIsProvided32(font, codepoint) != 0;
    provides_[key] = provided;
    return provided;
}

int FontLibrary::FaceFor(char32_t codepoint, bool bold) {
    const std::vector<int>& chain = bold ? bold_ : regular_;
    if (chain.empty()) return -1;
    for (int face : chain)
        if (Provides(face, codepoint)) return face;
    return chain.front();
}

float FontLibrary::EmboldenOf(int face) const {
    return face >= 0 && face < static_cast<int>(faces_.size()) ? faces_[face].embolden : 0.0f;
}

const std::string& FontLibrary::FamilyOf(int face) const {
    static const std::string none;
    return face >= 0 && face < static_cast<int>(faces_.size()) ? faces_[face].family : none;
}

FontLibrary::FaceMetrics FontLibrary::Metrics(int face, int pixelSize) {
    TTF_Font* font = face >= 0 ? Open(face, pixelSize) : nullptr;
    if (!font) return {};
    // SDL_ttf gives the descent as a negative number below the baseline; it is turned positive
    // here, -7 becoming 7.
    return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
            static_cast<float>(TTF_FontLineSkip(font))};
}

FontLibrary::FaceMetrics FontLibrary::LineMetrics(int pixelSize, bool bold) {
    const std::vector<int>& chain = bold ? bold_ : regular_;
    return chain.empty() ? FaceMetrics{} : Metrics(chain.front(), pixelSize);
}

float FontLibrary::Kerning(int face, int pixelSize, char32_t left, char32_t right) {
    TTF_Font* font = face >= 0 ? Open(face, pixelSize) : nullptr;
    return font ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, left, right)) : 0.0f;
}

float FontLibrary::MeasureAdvance(char32_t codepoint, int pixelSize, bool bold) {
    const int face = FaceFor(codepoint, bold);
    return face < 0 ? 0.0f : GlyphOf(face, pixelSize, codepoint).advance;
}

const FontLibrary::Glyph& FontLibrary::GlyphOf(int face, int pixelSize, char32_t codepoint) {
    static const Glyph empty;
    if (face < 0 || face >= static_cast<int>(faces_.size())) return empty;
    const uint64_t key = glyphKey(face, pixelSize, codepoint);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    Glyph glyph;
    TTF_Font* font = Open(face, pixelSize);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (font && TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &advance) == 0)
        glyph.advance =
            static_cast<float>(advance) + faces_[face].embolden * static_cast<float>(pixelSize);
    return glyphs_.emplace(key, glyph).first->second;
}

void FontLibrary::CheckRenderer() {
    if (atlasGeneration_ != Renderer::Generation()) {
        // Textures of a replaced renderer are gone; start the atlas again in the new one.
        pages_.clear();
        // The metrics stay, since they do not depend on the renderer; only the bitmap has to be
        // made again when the glyph is next drawn.
        for (auto& [key, glyph] : glyphs_) {
            glyph.rendered = false;
            glyph.texture = 0;
        }
        atlasGeneration_ = Renderer::Generation();
    }
}

void FontLibrary::TrimCache() {
    CheckRenderer();
    if (pages_.size() <= kMaxPages && sizes_.size() <= kMaxOpenSizes) return;
    for (const Page& page : pages_) Renderer::Get().DestroyTexture(page.texture);
    pages_.clear();
    glyphs_.clear();
    CloseFonts();
    ++flushes_;
}

void FontLibrary::CloseFonts() {
    for (OpenFile& file : files_) {
        if (file.font) TTF_CloseFont(file.font);
        file.font = nullptr;
        file.size = 0;
    }
    sizes_.clear();
}

const FontLibrary::Glyph& FontLibrary::GlyphWithBitmap(int face, int pixelSize, char32_t codepoint,
                                                       int halo) {
    CheckRenderer();
    const Glyph& metrics = GlyphOf(face, pixelSize, codepoint);
    if (face < 0 || face >= static_cast<int>(faces_.size())) return metrics;
    halo = std::clamp(halo, 0, kMaxHalo);
    auto it = glyphs_.find(glyphKey(face, pixelSize, codepoint, halo));
    if (it == glyphs_.end()) {
        Glyph grown;
        grown.advance = metrics.advance;
        it = glyphs_.emplace(glyphKey(face, pixelSize, codepoint, halo), grown).first;
    }
    Glyph& glyph = it->second;
    if (glyph.rendered) return glyph;
    glyph.rendered = true;
    TTF_Font* font = Open(face, pixelSize);
    if (!font || codepoint == U' ' || codepoint == U'\t') return glyph;
    SDL_Surface* rendered =
        TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return glyph;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return glyph;
    // The surface is a cell of the face's height with the baseline at its ascent; keep only the
    // inked part.
    SDL_LockSurface(rgba);
    auto alphaAt = [&](int x, int y) {
        return static_cast<const uint8_t*>(
            rgba->pixels)[static_cast<size_t>(y) * rgba->pitch + x * 4 + 3];
    };
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 >= x0) {
        Coverage ink;
        ink.width = x1 - x0 + 1;
        ink.height = y1 - y0 + 1;
        ink.alpha.reserve(static_cast<size_t>(ink.width) * ink.height);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) ink.alpha.push_back(alphaAt(x, y));
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &advance);
        const float cellLeft = static_cast<float>(std::min(minx, 0));
        glm::vec2 offset{cellLeft + static_cast<float>(x0),
                         static_cast<float>(y0 - TTF_FontAscent(font))};
        const float embolden = faces_[face].embolden * static_cast<float>(pixelSize);
        if (embolden > 0.0f) {
            const int before = ink.height;
            ink = Embolden(ink, embolden, embolden * kEmboldenUpShare);
            offset.y -= static_cast<float>(ink.height - before);
        }
        if (halo > 0) {
            ink = Halo(ink, halo);
            offset -= glm::vec2(static_cast<float>(halo));
        }
        Bitmap bitmap;
        bitmap.width = ink.width;
        bitmap.height = ink.height;
        bitmap.rgba.reserve(ink.alpha.size() * 4);
        for (uint8_t a : ink.alpha) bitmap.rgba.insert(bitmap.rgba.end(), {255, 255, 255, a});
        glyph.offset = offset;
        glyph.size = {static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
        Place(glyph, bitmap);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return glyph;
}

// Shelf packing into 1024 x 1024 pages; a new page when the last one is full.
void FontLibrary::Place(Glyph& glyph, const Bitmap& bitmap) {
    const int w = bitmap.width + kPadding, h = bitmap.height + kPadding;
    // The padding counts, so 1023 pixels is the longest side that fits; above that the texture
    // stays 0.
    if (w > kPageSize || h > kPageSize) return;  // larger than a page: not drawn
    Page* page = pages_.empty() ? nullptr : &pages_.back();
    // A full row closes the shelf, and the next one starts below its tallest glyph. The open shelf
    // may still grow in height, because nothing lies below it yet.
    if (page && page->cursorX + w > kPageSize) {
        page->shelfY += page->shelfHeight;
        page->shelfHeight = 0;
        page->cursorX = 0;
    }
    if (!page || page->shelfY + h > kPageSize) {
        pages_.push_back({Renderer::Get().CreateCoverageTexture(kPageSize, kPageSize), 0, 0, 0});
        page = &pages_.back();
    }
    // The empty texel lies at a glyph's left and top. On a fresh page a glyph of 10 x 12 pixels
    // gets x 1, y 1, moves cursorX to 11 and makes the shelf 13 high; the next one starts at x 12.
    const int x = page->cursorX + kPadding, y = page->shelfY + kPadding;
    Renderer::Get().UpdateTexture(page->texture, x, y, bitmap);
    page->cursorX += w;
    page->shelfHeight = std::max(page->shelfHeight, h);
    glyph.texture = page->texture;
    glyph.uv0 = glm::vec2(x, y) / static_cast<float>(kPageSize);
    glyph.uv1 = glm::vec2(x + bitmap.width, y + bitmap.height) / static_cast<float>(kPageSize);
}

}  // namespace engine
