#pragma once

namespace engine {

// The edges of the window a notch, a rounded corner or the system's bars cover, in the same
// pixels as the window's size (a phone's browser tells them; a desktop window has none).
struct ScreenInsets {
    float top = 0.0f, right = 0.0f, bottom = 0.0f, left = 0.0f;
    bool operator==(const ScreenInsets& o) const {
        return top == o.top && right == o.right && bottom == o.bottom && left == o.left;
    }
};

// The size of the window's drawing area in pixels. The window loop keeps it in step (a Resized
// event pushed through Input::Push does it); the UI maps its 1080 x 1920 layout onto it.
class Screen {
public:
    using Insets = ScreenInsets;

    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int width, int height) {
        if (width > 0 && height > 0) {
            width_ = width;
            height_ = height;
        }
    }
    static const Insets& safeArea() { return safeArea_; }
    // Negative or not-a-number edges count as none; together they never cover more than half the
    // window each way, so a wrong value cannot squeeze the game away.
    static void SetSafeArea(const Insets& insets);

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
    static inline Insets safeArea_{};
};

}  // namespace engine
