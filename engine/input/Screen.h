#pragma once

namespace engine {

// The size of the window's drawing area in pixels. The window loop keeps it in step (a Resized
// event pushed through Input::Push does it); the UI maps its 1080 x 1920 layout onto it.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int width, int height) {
        if (width > 0 && height > 0) {
            width_ = width;
            height_ = height;
        }
    }

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
};

}  // namespace engine
