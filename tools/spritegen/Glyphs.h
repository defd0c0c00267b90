#pragma once

#include "Canvas.h"

// Flat one-colour pictograms drawn into a square of side `s` centred at (cx, cy); the icon
// sprites put them on discs and buttons.
namespace spritegen::glyph {

void Speaker(Canvas& c, float cx, float cy, float s, Rgba color, bool on);
void Share(Canvas& c, float cx, float cy, float s, Rgba color);
void Shop(Canvas& c, float cx, float cy, float s, Rgba color, Rgba accent);
void Calendar(Canvas& c, float cx, float cy, float s, Rgba color, Rgba accent);
void Clipboard(Canvas& c, float cx, float cy, float s, Rgba color, Rgba accent);
void Trophy(Canvas& c, float cx, float cy, float s, Rgba color);
void Garage(Canvas& c, float cx, float cy, float s, Rgba color, Rgba accent);
void Wheel(Canvas& c, float cx, float cy, float s, Rgba color, Rgba accent);
void Play(Canvas& c, float cx, float cy, float s, Rgba color);
void Infinity(Canvas& c, float cx, float cy, float s, Rgba color);
void Flag(Canvas& c, float cx, float cy, float s, Rgba color, Rgba accent);
void Camera(Canvas& c, float cx, float cy, float s, Rgba color);
void Trash(Canvas& c, float cx, float cy, float s, Rgba color, Rgba slots);

}  // namespace spritegen::glyph
