/*
 * Scales sprites into square thumbnails and lays them out, eight to a row, on one PNG with a label
 * under each. MakeThumb produces the canvas that a SheetEntry carries; SaveContactSheet then
 * paints background, checkerboard, thumbnail and label in that order, since later layers cover
 * earlier ones. A font that fails to open costs only the labels: the result returned is that of
 * the PNG save alone.
 */
#include "ContactSheet.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdio>

#include "Shapes.h"

namespace spritegen {

namespace {

constexpr int kColumns = 8;
constexpr int kPad = 12;
constexpr int kLabelHeight = 40;
constexpr int kTileWidth = kThumbSize + kPad * 2 + 70;
constexpr int kTileHeight = kThumbSize + kPad + kLabelHeight;

void DrawLabel(Canvas& sheet, TTF_Font* font, const std::string& text, int x, int y, int maxWidth) {
    if (!font || text.empty()) return;
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return;
    // ABGR8888 puts the bytes in R, G, B, A order on little-endian machines, the order DrawPixels
    // reads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return;
    // Text wider than maxWidth is cut at its right end, not shrunk, and the centring offset below
    // becomes 0.
    int w = std::min(rgba->w, maxWidth);
    sheet.DrawPixels(static_cast<const uint8_t*>(rgba->pixels), w, rgba->h, rgba->pitch,
                     x + (maxWidth - w) / 2, y, Hex(0x20263A));
    SDL_FreeSurface(rgba);
}

}  // namespace

Canvas MakeThumb(const Canvas& sprite) {
    Canvas thumb(kThumbSize, kThumbSize);
    float scale =
        std::min(1.0f, static_cast<float>(kThumbSize) / std::max(sprite.Width(), sprite.Height()));
    // Tiny sprites are shown larger so their shape can be judged.
    if (std::max(sprite.Width(), sprite.Height()) < 64) scale = 2.0f;
    // A 360x180 sprite gets scale 0.5 and lands at (0, 45) as 180x90; a 40x20 one is doubled to
    // 80x40 at (50, 70).
    float w = sprite.Width() * scale, h = sprite.Height() * scale;
    float x = (kThumbSize - w) * 0.5f, y = (kThumbSize - h) * 0.5f;
    thumb.Draw(sprite, {x, y, x + w, y + h});
    return thumb;
}

bool SaveContactSheet(const std::vector<SheetEntry>& entries, const std::string& fontFile,
                      const std::string& file) {
    // Rounds up, so 9 entries give (9 + 7) / 8 = 2 rows; with no entries the canvas height is held
    // at 1 pixel.
    int rows = static_cast<int>((entries.size() + kColumns - 1) / kColumns);
    Canvas sheet(kColumns * kTileWidth, std::max(1, rows * kTileHeight));
    sheet.Fill(RoundRectBox(0, 0, sheet.Width(), sheet.Height(), 0), Hex(0xF4F1EA));
    bool ttfOpen = TTF_WasInit() || TTF_Init() == 0;
    TTF_Font* font = ttfOpen ? TTF_OpenFont(fontFile.c_str(), 14) : nullptr;
    if (!font) std::fprintf(stderr, "spritegen: no label font %s\n", fontFile.c_str());
    for (size_t i = 0; i < entries.size(); ++i) {
        int col = static_cast<int>(i % kColumns), row = static_cast<int>(i / kColumns);
        int x = col * kTileWidth + (kTileWidth - kThumbSize) / 2, y = row * kTileHeight + kPad;
        // A checkerboard behind each tile shows where a sprite is transparent.
        for (int cy = 0; cy < kThumbSize; cy += 15) {
            for (int cx = 0; cx < kThumbSize; cx += 15) {
                // The step of 15 divides kThumbSize evenly, so 12 by 12 squares fill the tile
                // without overhang.
                bool dark = ((cx / 15) + (cy / 15)) % 2 == 0;
                sheet.Fill(RoundRectBox(x + cx, y + cy, x + cx + 15, y + cy + 15, 0),
                           dark ? Hex(0xD9D4CA) : Hex(0xE9E5DC));
            }
        }
        sheet.Draw(entries[i].thumb,
                   {static_cast<float>(x), static_cast<float>(y),
                    static_cast<float>(x + kThumbSize), static_cast<float>(y + kThumbSize)});
        DrawLabel(sheet, font, entries[i].label, col * kTileWidth + 4, y + kThumbSize + 4,
                  kTileWidth - 8);
    }
    if (font) TTF_CloseFont(font);
    return sheet.SavePng(file);
}

}  // namespace spritegen
