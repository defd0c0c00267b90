/*
 * Shapes, gradients and other images are painted onto a float RGBA canvas that is saved as a PNG.
 * A shape is a signed distance function, negative inside, plus a bounding box; a paint maps a
 * position to a colour. Shadows, strokes and clipped fills wrap the distance function in a new one
 * and hand it to Fill. All drawing ends in _Blend, which takes straight colours and stores
 * premultiplied ones, so code that reads pixels back divides by alpha.
 */
#include "Canvas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

namespace spritegen {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

// Takes 0xRRGGBB and ignores the top byte: 0xff8000 becomes 1, 0.502, 0.
Rgba Hex(uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
            alpha};
}

// Clamping t here is what gives the gradients flat colour beyond their ends.
Rgba Mix(Rgba a, Rgba b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Positive k moves towards white, negative towards black, and alpha stays: k = -0.25 leaves 75% of
// each colour channel.
Rgba Shade(Rgba c, float k) {
    Rgba target = k > 0 ? Rgba{1, 1, 1, c.a} : Rgba{0, 0, 0, c.a};
    return Mix(c, target, std::fabs(k));
}

Rgba WithAlpha(Rgba c, float alpha) { return {c.r, c.g, c.b, alpha}; }

Paint Solid(Rgba c) {
    return [c](float, float) { return c; };
}

// Projects the point onto the line between the two ends. From (0,0) to (10,0), x = 2.5 gives 25 /
// 100 = 0.25 whatever y is. The minimum length avoids dividing by zero when both ends coincide.
Paint Linear(float x0, float y0, Rgba c0, float x1, float y1, Rgba c1) {
    float dx = x1 - x0, dy = y1 - y0;
    float len2 = std::max(dx * dx + dy * dy, 1e-6f);
    return [=](float x, float y) { return Mix(c0, c1, ((x - x0) * dx + (y - y0) * dy) / len2); };
}

Paint Radial(float cx, float cy, float radius, Rgba inner, Rgba outer) {
    return [=](float x, float y) { return Mix(inner, outer, std::hypot(x - cx, y - cy) / radius); };
}

Canvas::Canvas(int width, int height)
    : _width(width), _height(height), _px(static_cast<size_t>(width) * height * 4, 0.0f) {}

// Source-over blending. White at half coverage on an empty pixel stores 0.5 in all four channels.
// There is no range check, so callers must clip x and y to the canvas first.
void Canvas::_Blend(int x, int y, Rgba c, float coverage) {
    float a = Clamp01(c.a * coverage);
    if (a <= 0.0f) return;
    float* p = &_px[(static_cast<size_t>(y) * _width + x) * 4];
    float keep = 1.0f - a;
    p[0] = c.r * a + p[0] * keep;
    p[1] = c.g * a + p[1] * keep;
    p[2] = c.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

// Coverage falls from 1 to 0 across a band `soft` wide, centred on the edge: with soft 2, a
// distance of 0 gives 0.5 and 0.5 gives 0.25. The scan stays within the grown bounds, so bounds
// smaller than the shape would cut it off.
void Canvas::Fill(const Shape& shape, const Paint& paint, float soft, float opacity) {
    soft = std::max(soft, 0.01f);
    int x0 = std::max(0, static_cast<int>(std::floor(shape.bounds.x0 - soft - 1)));
    int y0 = std::max(0, static_cast<int>(std::floor(shape.bounds.y0 - soft - 1)));
    int x1 = std::min(_width, static_cast<int>(std::ceil(shape.bounds.x1 + soft + 1)));
    int y1 = std::min(_height, static_cast<int>(std::ceil(shape.bounds.y1 + soft + 1)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Distance and paint are sampled at the pixel centre, in canvas coordinates.
            float fx = x + 0.5f, fy = y + 0.5f;
            float d = shape.sdf(fx, fy);
            float coverage = Clamp01(0.5f - d / soft);
            if (coverage <= 0.0f) continue;
            _Blend(x, y, paint(fx, fy), coverage * opacity);
        }
    }
}

void Canvas::Fill(const Shape& shape, Rgba color, float soft, float opacity) {
    Fill(shape, Solid(color), soft, opacity);
}

// Sampling at x - dx moves the shape by +dx, and the bounds must move with it. The blur is the
// soft edge width, so it reaches half that distance outwards. Draw the shadow before its shape, or
// it will cover it.
void Canvas::Shadow(const Shape& shape, float dx, float dy, float blur, Rgba color) {
    Shape moved{
        [s = shape.sdf, dx, dy](float x, float y) { return s(x - dx, y - dy); },
        {shape.bounds.x0 + dx, shape.bounds.y0 + dy, shape.bounds.x1 + dx, shape.bounds.y1 + dy}};
    Fill(moved, color, blur);
}

// The absolute distance less half the width is negative in a band on both sides of the edge. A
// width of 4 covers distances -2 to 2, so the bounds grow by 2.
void Canvas::Stroke(const Shape& shape, float width, Rgba color) {
    float h = width * 0.5f;
    Shape ring{
        [s = shape.sdf, h](float x, float y) { return std::fabs(s(x, y)) - h; },
        {shape.bounds.x0 - h, shape.bounds.y0 - h, shape.bounds.x1 + h, shape.bounds.y1 + h}};
    Fill(ring, color);
}

// The larger of two distances is negative only inside both shapes. The overlap cannot leave
// `shape`, so its bounds are enough.
void Canvas::FillClipped(const Shape& shape, const Shape& clip, Rgba color) {
    Shape both{
        [a = shape.sdf, b = clip.sdf](float x, float y) { return std::max(a(x, y), b(x, y)); },
        shape.bounds};
    Fill(both, color);
}

void Canvas::Draw(const Canvas& src, Box dst) {
    // Source pixels per destination pixel, so values below 1 mean enlarging. Unless both axes
    // enlarge, the covered source pixels are averaged.
    float sx = src._width / (dst.x1 - dst.x0);
    float sy = src._height / (dst.y1 - dst.y0);
    int x0 = std::max(0, static_cast<int>(dst.x0)), x1 = std::min(_width, static_cast<int>(dst.x1));
    int y0 = std::max(0, static_cast<int>(dst.y0)),
        y1 = std::min(_height, static_cast<int>(dst.y1));
    if (sx < 1.0f && sy < 1.0f) {
        _DrawMagnified(src, dst, x0, y0, x1, y1, sx, sy);
        return;
    }
    for (int y = y0; y < y1; ++y) {
        int v0 = std::clamp(static_cast<int>((y - dst.y0) * sy), 0, src._height - 1);
        int v1 = std::max(v0 + 1, static_cast<int>((y + 1 - dst.y0) * sy));
        v1 = std::min(v1, src._height);
        for (int x = x0; x < x1; ++x) {
            int u0 = std::clamp(static_cast<int>((x - dst.x0) * sx), 0, src._width - 1);
            // Takes at least one source column. Shrinking 100 columns to 40 from x 0 gives sx 2.5,
            // so x = 1 averages columns 2 to 4.
            int u1 =
                std::min(std::max(u0 + 1, static_cast<int>((x + 1 - dst.x0) * sx)), src._width);
            float acc[4] = {0, 0, 0, 0};
            int n = 0;
            for (int v = v0; v < v1; ++v) {
                for (int u = u0; u < u1; ++u) {
                    const float* p = &src._px[(static_cast<size_t>(v) * src._width + u) * 4];
                    for (int k = 0; k < 4; ++k) acc[k] += p[k];
                    ++n;
                }
            }
            // A fully transparent patch is skipped, as the division by alpha below needs a value
            // above zero.
            if (n == 0 || acc[3] <= 0.0f) continue;
            float a = acc[3] / n;
            // Averaging premultiplied values keeps transparent pixels from darkening edges. One
            // opaque red and one clear pixel give 0.5 red at alpha 0.5, which divides back to pure
            // red.
            _Blend(x, y, {acc[0] / n / a, acc[1] / n / a, acc[2] / n / a, a}, 1.0f);
        }
    }
}

void Canvas::_DrawMagnified(const Canvas& src, Box dst, int x0, int y0, int x1, int y1, float sx,
                            float sy) {
    // Bilinear sampling of the premultiplied pixels keeps enlarged edges smooth.
    auto at = [&src](int u, int v, int k) {
        // Neighbours beyond the border repeat the edge pixel.
        u = std::clamp(u, 0, src._width - 1);
        v = std::clamp(v, 0, src._height - 1);
        return src._px[(static_cast<size_t>(v) * src._width + u) * 4 + k];
    };
    for (int y = y0; y < y1; ++y) {
        // The half-pixel shifts line up pixel centres. At double size the first row gives 0.25 -
        // 0.5 = -0.25; floor turns that into row -1 with weight 0.75 for row 0, where a plain cast
        // would give a negative weight.
        float fv = (y + 0.5f - dst.y0) * sy - 0.5f;
        int v = static_cast<int>(std::floor(fv));
        float tv = fv - v;
        for (int x = x0; x < x1; ++x) {
            float fu = (x + 0.5f - dst.x0) * sx - 0.5f;
            int u = static_cast<int>(std::floor(fu));
            float tu = fu - u;
            float p[4];
            for (int k = 0; k < 4; ++k) {
                float top = at(u, v, k) * (1 - tu) + at(u + 1, v, k) * tu;
                float bottom = at(u, v + 1, k) * (1 - tu) + at(u + 1, v + 1, k) * tu;
                p[k] = top * (1 - tv) + bottom * tv;
            }
            if (p[3] <= 0.0f) continue;
            _Blend(x, y, {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]}, 1.0f);
        }
    }
}

// Uses the alpha byte of the source as coverage and takes the colour from `tint`; the source's own
// colours are ignored. Pitch is in bytes per row, and pixels off the canvas are skipped.
void Canvas::DrawPixels(const uint8_t* rgba, int w, int h, int pitch, int x, int y, Rgba tint) {
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            int px = x + i, py = y + j;
            if (px < 0 || py < 0 || px >= _width || py >= _height) continue;
            float a = rgba[j * pitch + i * 4 + 3] / 255.0f;
            _Blend(px, py, tint, a);
        }
    }
}

// Both coordinates must lie on the canvas, as nothing is clipped here.
float Canvas::AlphaAt(int x, int y) const {
    return _px[(static_cast<size_t>(y) * _width + x) * 4 + 3];
}

bool Canvas::SavePng(const std::string& file) const {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return false;
    auto* out = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const float* p = &_px[(static_cast<size_t>(y) * _width + x) * 4];
            // Rows are stepped by the surface's pitch, which may be wider than the pixels.
            uint8_t* q = out + y * surface->pitch + x * 4;
            float a = Clamp01(p[3]);
            auto byte = [](float v) {
                return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
            };
            q[3] = byte(a);
            // Alpha that rounds to 0 is written as clear black, which also avoids dividing by zero
            // below.
            if (q[3] == 0) {
                q[0] = q[1] = q[2] = 0;
                continue;
            }
            // PNG stores straight alpha, so the premultiplied colour is divided back.
            q[0] = byte(p[0] / a);
            q[1] = byte(p[1] / a);
            q[2] = byte(p[2] / a);
        }
    }
    bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace spritegen
