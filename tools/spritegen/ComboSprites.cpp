// The race's combo counter digits: "UI/combo_num0".."9" for the count and the larger, hotter
// "UI/combo_first_num0".."9" for its leading digit, drawn as rounded seven-segment figures.
#include <array>

#include "Shapes.h"
#include "SpriteSet.h"
#include "Style.h"

namespace spritegen {

using namespace style;

namespace {

// Segments a to g of each digit (a top, b top right, c bottom right, d bottom, e bottom left,
// f top left, g middle).
constexpr std::array<unsigned char, 10> kSegments{0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                  0x6D, 0x7D, 0x07, 0x7F, 0x6F};

Shape Digit(int digit, float w, float h) {
    const float m = w * 0.18f, r = w * 0.09f;
    const float x0 = m, x1 = w - m, y0 = m, y1 = h * 0.5f, y2 = h - m;
    const std::array<std::array<float, 4>, 7> ends{{{x0, y0, x1, y0},
                                                    {x1, y0, x1, y1},
                                                    {x1, y1, x1, y2},
                                                    {x0, y2, x1, y2},
                                                    {x0, y1, x0, y2},
                                                    {x0, y0, x0, y1},
                                                    {x0, y1, x1, y1}}};
    Shape figure;
    bool any = false;
    for (int s = 0; s < 7; ++s) {
        if (!(kSegments[static_cast<size_t>(digit)] & (1u << s))) continue;
        const auto& e = ends[static_cast<size_t>(s)];
        Shape seg = Capsule(e[0], e[1], e[2], e[3], r);
        figure = any ? Unite(figure, seg) : seg;
        any = true;
    }
    return figure;
}

SpriteDef DigitSprite(const std::string& path, int digit, int w, int h, Rgba fill) {
    return {path, w, h, AlphaKind::Cutout, [digit, w, h, fill](Canvas& c) {
                Shape figure = Digit(digit, static_cast<float>(w), static_cast<float>(h));
                c.Shadow(figure, 0, 3, 4, kShadow);
                c.Stroke(figure, w * 0.06f, kInk);
                c.Fill(figure, fill);
            }};
}

}  // namespace

std::vector<SpriteDef> ComboSprites() {
    std::vector<SpriteDef> s;
    for (int d = 0; d <= 9; ++d) {
        s.push_back(DigitSprite(ComboDigitPath(false, d), d, 64, 96, kWhite));
        s.push_back(DigitSprite(ComboDigitPath(true, d), d, 80, 120, kOrange));
    }
    return s;
}

std::string ComboDigitPath(bool first, int digit) {
    return std::string(first ? "UI/combo_first_num" : "UI/combo_num") + std::to_string(digit);
}

}  // namespace spritegen
