#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace spritegen {

// Straight (not premultiplied) colour, components 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

Rgba Hex(uint32_t rgb, float alpha = 1.0f);
Rgba Mix(Rgba a, Rgba b, float t);
// k > 0 lightens towards white, k < 0 darkens towards black.
Rgba Shade(Rgba c, float k);
Rgba WithAlpha(Rgba c, float alpha);

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A shape is a signed distance in pixels (negative inside) with the box it can cover.
struct Shape {
    std::function<float(float, float)> sdf;
    Box bounds;
};

using Paint = std::function<Rgba(float, float)>;

Paint Solid(Rgba c);
Paint Linear(float x0, float y0, Rgba c0, float x1, float y1, Rgba c1);
Paint Radial(float cx, float cy, float radius, Rgba inner, Rgba outer);

// A float RGBA image kept premultiplied so that layers composite without fringes.
class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }

    // Source-over fill; `soft` is the width of the anti-aliased edge (1 = crisp, larger = blurred).
    void Fill(const Shape& shape, const Paint& paint, float soft = 1.0f, float opacity = 1.0f);
    void Fill(const Shape& shape, Rgba color, float soft = 1.0f, float opacity = 1.0f);
    // A soft drop shadow of the shape, offset by (dx, dy).
    void Shadow(const Shape& shape, float dx, float dy, float blur, Rgba color);
    // The shape's outline, `width` pixels wide, centred on its edge.
    void Stroke(const Shape& shape, float width, Rgba color);
    // Paint only where `clip` lies, e.g. stripes on a car body.
    void FillClipped(const Shape& shape, const Shape& clip, Rgba color);

    // Draw another canvas scaled into the box (area-averaged when shrinking).
    void Draw(const Canvas& src, Box dst);
    // Draw premultiplied RGBA8 pixels (a rendered text line) at (x, y).
    void DrawPixels(const uint8_t* rgba, int w, int h, int pitch, int x, int y, Rgba tint);

    // Straight alpha of one pixel, 0..1.
    float AlphaAt(int x, int y) const;
    bool SavePng(const std::string& file) const;

private:
    void _Blend(int x, int y, Rgba c, float coverage);
    void _DrawMagnified(const Canvas& src, Box dst, int x0, int y0, int x1, int y1, float sx,
                        float sy);

    int _width;
    int _height;
    std::vector<float> _px;  // premultiplied r, g, b, a
};

}  // namespace spritegen
