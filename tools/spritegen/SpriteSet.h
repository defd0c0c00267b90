#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace spritegen {

// What the tests may assume about a sprite's alpha.
enum class AlphaKind {
    Empty,   // every pixel fully transparent
    Cutout,  // a shape on a transparent background: the four corners are clear
    Opaque,  // a full picture: every pixel opaque
};

// Nine-slice borders in pixels (left, top, right, bottom); all zero when the sprite is not sliced.
struct Slice {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct SpriteDef {
    std::string path;  // resource path, e.g. "Car/Car2D/car3"
    int width;
    int height;
    AlphaKind alpha;
    std::function<void(Canvas&)> draw;
    Slice slice{};
};

std::vector<SpriteDef> CarSprites();
// The car of catalogue id `id`, nose up, into a 256 x 256 canvas.
void DrawCar(Canvas& c, int id);
std::vector<SpriteDef> UiSprites();
std::vector<SpriteDef> SceneSprites();
// The race's combo counter digits, and the path of one of them (the leading digit or the rest).
std::vector<SpriteDef> ComboSprites();
std::string ComboDigitPath(bool first, int digit);

}  // namespace spritegen
