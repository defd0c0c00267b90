#pragma once

#include "Canvas.h"
#include "Shapes.h"

// The one look of the menu: flat colours, rounded shapes, a darker lip under raised faces and a
// soft shadow below everything that floats.
namespace spritegen::style {

inline const Rgba kInk = Hex(0x2B3A67);  // outlines and dark glyphs
inline const Rgba kWhite = Hex(0xFFFFFF);
inline const Rgba kShadow = Hex(0x1B2340, 0.35f);
inline const Rgba kGreen = Hex(0x43C85A);
inline const Rgba kYellow = Hex(0xFFC234);
inline const Rgba kBlue = Hex(0x3E9BFF);
inline const Rgba kRed = Hex(0xFF5A5F);
inline const Rgba kGrey = Hex(0xAEB6C4);
inline const Rgba kSlate = Hex(0x66718A);  // disabled buttons: dark enough under white captions
inline const Rgba kOrange = Hex(0xFF8C3A);
inline const Rgba kPurple = Hex(0x9A6BFF);
inline const Rgba kCream = Hex(0xFFF7E8);
inline const Rgba kGold = Hex(0xFFC83D);
inline const Rgba kCyan = Hex(0x48D6F5);

// A raised rounded face with a darker lip `lip` pixels deep and a soft shadow; `face` is the top.
void Raised(Canvas& c, Box face, float radius, Rgba color, float lip = 8.0f);
// A raised round disc (icon buttons).
void Disc(Canvas& c, float cx, float cy, float r, Rgba color);
// A framed panel: soft shadow, rim colour, inner fill.
void Panel(Canvas& c, Box box, float radius, Rgba fill, Rgba rim, float rimWidth);

void Coin(Canvas& c, float cx, float cy, float r);
void Diamond(Canvas& c, float cx, float cy, float r);
void Gift(Canvas& c, Box box, Rgba body, Rgba ribbon);
void Lock(Canvas& c, float cx, float cy, float size, Rgba body);
void Check(Canvas& c, float cx, float cy, float size, Rgba color, float width);
void Cross(Canvas& c, float cx, float cy, float size, Rgba color, float width);
void Sparkle(Canvas& c, float cx, float cy, float r, Rgba color);

}  // namespace spritegen::style
