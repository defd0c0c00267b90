#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderTypes.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Renderer;

// The operating system's fonts through fontconfig, with a per-character fallback chain:
// Liberation Sans (Arial's metric twin; Latin, Cyrillic, Greek), then WenQuanYi Micro Hei (Han,
// kana, Hangul), then DejaVu Sans. The bold chain starts with Liberation Sans Bold; the CJK face
// has no bold of its own, so the bold chain draws it emboldened (its strokes thickened to about the
// weight of Liberation Sans Bold). Glyph bitmaps are cached in shared atlas textures made through
// Renderer::Get(), each also with a halo (the glyph grown on every side) for outlines.
class FontLibrary {
public:
    // Metrics of one glyph of one face at one pixel size, and where its bitmap lies once drawn.
    struct Glyph {
        float advance = 0.0f;
        bool rendered = false;   // bitmap looked for (it may be empty: spaces)
        TextureId texture = 0;   // 0: nothing to draw
        glm::vec2 offset{0.0f};  // of the bitmap's top-left from the pen on the baseline
        glm::vec2 size{0.0f};    // bitmap pixels
        glm::vec2 uv0{0.0f}, uv1{0.0f};
    };
    struct FaceMetrics {
        float ascent = 0.0f, descent = 0.0f, lineSkip = 0.0f;
    };

    static FontLibrary& Get();
    // The library when something has opened it already, else null: a scene switch closes its
    // fonts without starting fontconfig for a run that never showed text.
    static FontLibrary* IfOpen();

    // False when no face at all could be found (then text measures zero and draws nothing).
    bool Available() const { return !faces_.empty(); }

    // The face of the chain that provides `codepoint` (the first face when none does); -1 when
    // there are no faces.
    int FaceFor(char32_t codepoint, bool bold);
    bool Provides(int face, char32_t codepoint);
    // The family the face was found as, in its English name whatever the locale.
    const std::string& FamilyOf(int face) const;

    float MeasureAdvance(char32_t codepoint, int pixelSize, bool bold = false);
    // Metrics of the chain's first face: the shared baseline and line height of a text.
    FaceMetrics LineMetrics(int pixelSize, bool bold);
    FaceMetrics Metrics(int face, int pixelSize);
    float Kerning(int face, int pixelSize, char32_t left, char32_t right);
    // Metrics only; `WithBitmap` also places the bitmap into an atlas.
    const Glyph& GlyphOf(int face, int pixelSize, char32_t codepoint);
    // `halo` > 0: the glyph grown by that many pixels on every side (an outline drawn in one
    // quad under the glyph); its offset and size are those of the grown bitmap.
    const Glyph& GlyphWithBitmap(int face, int pixelSize, char32_t codepoint, int halo = 0);
    // How much the face is thickened, in ems (0: drawn as designed).
    float EmboldenOf(int face) const;
    static constexpr int kMaxHalo = 8;

    // Call before a frame lays out its text. Text drawn at ever new sizes (a label scaled by an
    // animation, a name plate nearing the camera) fills atlas pages and opens the faces at new
    // sizes; past a bound the whole cache starts again, and the frame draws what it needs anew.
    void TrimCache();
    // Closes every open face, keeping the glyphs already measured and drawn: an open face holds
    // its file's tables, its shaping data and a cache of the glyph images it drew. A face opens
    // again when text needs it. Called when a scene goes.
    void CloseFonts();
    int AtlasPageCount() const { return static_cast<int>(pages_.size()); }
    // Face and size pairs text has used since the faces were last closed.
    int OpenSizeCount() const { return static_cast<int>(sizes_.size()); }
    // Font files open: one for every size text asks of it.
    int OpenFaceCount() const;
    long long Flushes() const { return flushes_; }

private:
    FontLibrary();
    ~FontLibrary() = default;
    struct Face {
        std::string family, path;
        int index = 0;
        float embolden = 0.0f;  // ems added to the strokes' width (a synthetic bold)
        int file = 0;           // its open file in files_ (faces of one file share it)
    };
    // A font file opened once and set to the size last asked of it: a file opened anew for
    // every size held its tables, its shaping data and its glyph image cache once per size.
    struct OpenFile {
        TTF_Font* font = nullptr;
        int size = 0;
        bool failed = false;  // could not be opened: said once, not tried again
    };
    struct Page {
        TextureId texture = 0;
        int shelfY = 0, shelfHeight = 0, cursorX = 0;
    };

    TTF_Font* Open(int face, int pixelSize);
    void Place(Glyph& glyph, const Bitmap& bitmap);
    void CheckRenderer();

    std::vector<Face> faces_;
    std::vector<int> regular_, bold_;  // chains, indices into faces_
    std::vector<OpenFile> files_;
    std::set<std::pair<int, int>> sizes_;  // face, pixel size
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, bool> provides_;
    std::vector<Page> pages_;
    uint64_t atlasGeneration_ = 0;  // the renderer generation the pages belong to
    long long flushes_ = 0;
};

}  // namespace engine
