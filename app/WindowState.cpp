/*
 * Carries a window's geometry from one run to the next through the settings store. Loading reads
 * the stored values, drops those out of range, and passes the rest with the current display bounds
 * to a fitting step that touches neither store nor window. Saving takes the geometry from a live
 * window and writes just the parts that are set. Store exceptions are logged and go no further, so
 * a failed read gives default geometry and a failed write lets the caller carry on.
 */
#include "app/WindowState.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

using engine::SettingsStore;

engine::Window::Options WindowState::Fit(engine::Window::Options base, const Geometry& stored,
                                         const std::vector<glm::ivec4>& displays) {
    engine::Window::Options options = base;
    if (stored.width > 0 && stored.height > 0) {
        options.width = stored.width;
        options.height = stored.height;
    }
    options.width = std::max(options.width, MIN_WIDTH);
    options.height = std::max(options.height, MIN_HEIGHT);
    options.minWidth = MIN_WIDTH;
    options.minHeight = MIN_HEIGHT;
    options.fullscreen = stored.fullscreen;
    options.positioned = stored.positioned;
    options.x = stored.x;
    options.y = stored.y;
    // With no display list there is nothing to fit against, so the stored place goes through
    // unchecked.
    if (displays.empty()) return options;

    const glm::ivec4* display = nullptr;
    if (stored.positioned) {
        // The centre is taken from the size before it is shrunk to a display. The upper edges are
        // exclusive, so a centre on the border of two adjoining displays belongs to one of them.
        const int cx = stored.x + options.width / 2;
        const int cy = stored.y + options.height / 2;
        for (const glm::ivec4& d : displays)
            if (cx >= d.x && cx < d.x + d.z && cy >= d.y && cy < d.y + d.w) {
                display = &d;
                break;
            }
    }
    const bool keepPlace = display != nullptr;
    if (!display) display = &displays.front();
    const glm::ivec4& d = *display;
    // Shrinking has to come before the clamps below: std::clamp needs its upper bound not to be
    // under its lower one, which holds once the window is no larger than the display.
    options.width = std::min(options.width, d.z);
    options.height = std::min(options.height, d.w);
    if (!stored.positioned) return options;  // centred by the window system
    if (!keepPlace) {
        options.x = d.x + (d.z - options.width) / 2;
        options.y = d.y + (d.w - options.height) / 2;
    }
    // On a display (0, 0, 1920, 1080), a 540x1200 window stored at (1600, 100) has its centre at
    // (1870, 700) and keeps that display. Its height becomes 1080, x is clamped to 1920 - 540 =
    // 1380 and y to 0.
    options.x = std::clamp(options.x, d.x, d.x + d.z - options.width);
    options.y = std::clamp(options.y, d.y, d.y + d.w - options.height);
    return options;
}

WindowState::Geometry WindowState::Read() {
    Geometry g;
    try {
        SettingsStore& store = SettingsStore::Instance();
        const int64_t w = store.GetInt(KEY_WIDTH, 0);
        const int64_t h = store.GetInt(KEY_HEIGHT, 0);
        // Anything outside a sane range is a damaged value: the defaults serve instead.
        if (w >= MIN_WIDTH && h >= MIN_HEIGHT && w <= 16384 && h <= 16384) {
            g.width = static_cast<int>(w);
            g.height = static_cast<int>(h);
        }
        // The default lies outside the limit, so a missing coordinate fails the same test as a
        // damaged one. Both must pass, or the window counts as having no position.
        const int64_t x = store.GetInt(KEY_X, INT64_MIN);
        const int64_t y = store.GetInt(KEY_Y, INT64_MIN);
        constexpr int64_t LIMIT = 1 << 20;
        if (x > -LIMIT && x < LIMIT && y > -LIMIT && y < LIMIT) {
            g.positioned = true;
            g.x = static_cast<int>(x);
            g.y = static_cast<int>(y);
        }
        g.fullscreen = store.GetInt(KEY_FULLSCREEN, 0) != 0;
    } catch (const std::exception& e) {
        engine::LogError(std::string("window state not read: ") + e.what());
        // Returns fresh defaults instead of g, so values read before the exception are not used by
        // halves.
        return {};
    }
    return g;
}

void WindowState::Write(const Geometry& g) {
    try {
        SettingsStore& store = SettingsStore::Instance();
        store.SetInt(KEY_FULLSCREEN, g.fullscreen ? 1 : 0);
        // A size or position that is not set is skipped, which leaves the values of an earlier
        // save in the store.
        if (g.width > 0 && g.height > 0) {
            store.SetInt(KEY_WIDTH, g.width);
            store.SetInt(KEY_HEIGHT, g.height);
        }
        if (g.positioned) {
            store.SetInt(KEY_X, g.x);
            store.SetInt(KEY_Y, g.y);
        }
    } catch (const std::exception& e) {
        engine::LogError(std::string("window state not saved: ") + e.what());
    }
}

engine::Window::Options WindowState::Load(engine::Window::Options base) {
    return Fit(std::move(base), Read(), engine::Window::DisplayBounds());
}

void WindowState::Save(const engine::Window& window) {
    if (window.IsHeadless()) return;
    Geometry g;
    g.fullscreen = window.IsFullscreen();
    if (!g.fullscreen) {
        const glm::ivec2 size = window.WindowSize();
        const glm::ivec2 position = window.WindowPosition();
        g.width = size.x;
        g.height = size.y;
        g.x = position.x;
        g.y = position.y;
        g.positioned = true;
    }
    Write(g);
}
