#include "engine/platform/Window.h"

#include <SDL2/SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <dlfcn.h>
#include <link.h>
#endif

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/platform/AreaCopy.h"

namespace engine {
namespace {

Key mapKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_F11:
            return Key::F11;
        default:
            return Key::Unknown;
    }
}

// Without a display SDL would probe Wayland and X11 first and fail; the offscreen driver gives
// an EGL context on Mesa instead.
void chooseVideoDriver(bool headless) {
#ifdef __EMSCRIPTEN__
    return;  // the browser's canvas is the one display
#endif
    if (std::getenv("SDL_VIDEODRIVER")) return;
    const bool noDisplay = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
    if (headless || noDisplay) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

// Mesa's software driver starts a drawing thread per core and wakes them all for every frame it
// ends. A phone-sized window needs few: with four, a race draws at the same rate for less
// processor time in all (22 against 26 ms a frame on 15 cores), and a still menu, whose frames
// are a few small changed areas, spends less of its time waking threads. Hardware drivers never
// read the setting; a value the player set stays.
void limitSoftwareDrawingThreads() {
#ifndef __EMSCRIPTEN__
    setenv("LP_NUM_THREADS", "4", 0);
#endif
}

// Mesa unloads its driver at exit; pinning the libraries loaded with the context keeps the
// driver's own exit-time allocations attributable (the leak checker names them instead of
// reporting unknown code). Costs nothing: they would stay loaded until exit anyway.
void pinLoadedLibraries() {
#ifndef __EMSCRIPTEN__
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0] != '\0')
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

struct ContextKind {
    int profile, major, minor;
    bool gles;
};

}  // namespace

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<Window> Window::Create(const Options& options) {
    std::unique_ptr<Window> window(new Window());
    if (!window->Open(options)) return nullptr;
    return window;
}

std::unique_ptr<Window> Window::CreateHeadless(int width, int height) {
    Options options;
    options.width = width;
    options.height = height;
    options.resizable = false;
    options.headless = true;
    return Create(options);
}

bool Window::Open(const Options& options) {
    headless_ = options.headless;
    chooseVideoDriver(headless_);
    limitSoftwareDrawingThreads();
    // Touch arrives as finger events; SDL's mouse copies of them and touch copies of the mouse
    // would double every tap.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::LogError(std::string("Window: SDL video failed: ") + SDL_GetError());
        return false;
    }
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (headless_) flags |= SDL_WINDOW_HIDDEN;
    if (options.resizable && !headless_) flags |= SDL_WINDOW_RESIZABLE;

#ifdef __EMSCRIPTEN__
    // The browser's WebGL 2 is OpenGL ES 3.0; the canvas is drawn at the screen's pixel density.
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    const ContextKind kinds[] = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
#else
    const ContextKind kinds[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
                                 {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
#endif
    for (const ContextKind& kind : kinds) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // A headless frame is drawn into the renderer's own framebuffer, which has its depth
        // buffer; a window's may be drawn straight into its back buffer (KeepsBackBuffer).
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, headless_ ? 0 : 24);
        const int x = options.positioned ? options.x : SDL_WINDOWPOS_CENTERED;
        const int y = options.positioned ? options.y : SDL_WINDOWPOS_CENTERED;
        window_ =
            SDL_CreateWindow(options.title.c_str(), x, y, options.width, options.height, flags);
        if (!window_) continue;
        context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            gles_ = kind.gles;
            break;
        }
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!window_ || !context_) {
        engine::LogError(std::string("Window: no OpenGL 3.3 or ES 3.0 context: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    if (options.minWidth > 0 && options.minHeight > 0)
        SDL_SetWindowMinimumSize(window_, options.minWidth, options.minHeight);
    pinLoadedLibraries();
    // Vsync is a wish: many drivers (and every headless one) refuse it.
    if (!headless_ && SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
    if (!headless_) areaCopy_ = AreaCopy::For(window_, gles_);
    headlessSize_ = {options.width, options.height};
    if (options.fullscreen) ToggleFullscreen();
    return true;
}

void Window::PollEvents(std::vector<PlatformEvent>& out) {
    const glm::ivec2 windowSize = WindowSize();
    const glm::ivec2 drawable = DrawableSize();
    // Pointer positions are given in drawable pixels, the space the frame is drawn in.
    const glm::vec2 toDrawable = windowSize.x > 0 && windowSize.y > 0
                                     ? glm::vec2(drawable) / glm::vec2(windowSize)
                                     : glm::vec2(1.0f);
#ifdef __EMSCRIPTEN__
    // The page measures the screen's safe area (a notch, the home bar) in CSS pixels, the
    // window's own; the UI keeps its bands inside it. A desktop window has none.
    const auto inset = [](int side) {
        return static_cast<float>(EM_ASM_DOUBLE(
            {
                var a = window.skidlotSafeArea;
                return a && a[$0] > 0 ? a[$0] : 0;
            },
            side));
    };
    Screen::SetSafeArea({inset(0) * toDrawable.y, inset(1) * toDrawable.x, inset(2) * toDrawable.y,
                         inset(3) * toDrawable.x});
#endif
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        PlatformEvent e;
        switch (event.type) {
            case SDL_QUIT:
                e.type = PlatformEvent::Type::Quit;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.which == SDL_TOUCH_MOUSEID ||
                    event.button.button != SDL_BUTTON_LEFT)
                    continue;
                e.type = event.type == SDL_MOUSEBUTTONDOWN ? PlatformEvent::Type::PointerDown
                                                           : PlatformEvent::Type::PointerUp;
                e.position = glm::vec2(event.button.x, event.button.y) * toDrawable;
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID) continue;
                e.type = PlatformEvent::Type::PointerMove;
                e.position = glm::vec2(event.motion.x, event.motion.y) * toDrawable;
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) continue;
                // Only the first finger down is the pointer; others are ignored until it lifts.
                if (event.type == SDL_FINGERDOWN && primaryFinger_ == -1)
                    primaryFinger_ = event.tfinger.fingerId;
                if (event.tfinger.fingerId != primaryFinger_) continue;
                e.type = event.type == SDL_FINGERDOWN ? PlatformEvent::Type::PointerDown
                         : event.type == SDL_FINGERUP ? PlatformEvent::Type::PointerUp
                                                      : PlatformEvent::Type::PointerMove;
                if (event.type == SDL_FINGERUP) primaryFinger_ = -1;
                e.position = glm::vec2(event.tfinger.x, event.tfinger.y) * glm::vec2(drawable);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                e.type = event.type == SDL_KEYDOWN ? PlatformEvent::Type::KeyDown
                                                   : PlatformEvent::Type::KeyUp;
                e.key = mapKey(event.key.keysym.sym);
                e.repeat = event.key.repeat != 0;
                if (e.key == Key::Unknown) continue;
                if (e.key == Key::F11 && event.type == SDL_KEYDOWN && !e.repeat) ToggleFullscreen();
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        e.type = PlatformEvent::Type::Resized;
                        const glm::ivec2 size = DrawableSize();
                        e.width = size.x;
                        e.height = size.y;
                        break;
                    }
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        e.type = PlatformEvent::Type::FocusGained;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        e.type = PlatformEvent::Type::FocusLost;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        e.type = PlatformEvent::Type::Minimized;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        e.type = PlatformEvent::Type::Restored;
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        e.type = PlatformEvent::Type::Exposed;
                        break;
                    default:
                        continue;
                }
                break;
            default:
                continue;
        }
        out.push_back(e);
    }
}

void Window::SwapBuffers() {
    if (window_ && !headless_) SDL_GL_SwapWindow(window_);
}

void Window::Present(const std::vector<ScissorRect>& changed) {
    if (!areaCopy_) return SwapBuffers();
    const glm::ivec2 size = DrawableSize();
    if (changed.empty()) return areaCopy_->Show(0, 0, size.x, size.y, size.y);
    for (const ScissorRect& area : changed)
        if (area.enabled) areaCopy_->Show(area.x, area.y, area.width, area.height, size.y);
}

void Window::ToggleFullscreen() {
    if (!window_ || headless_) return;
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

glm::ivec2 Window::DrawableSize() const {
    if (!window_) return {0, 0};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w <= 0 || h <= 0) return headlessSize_;
    return {w, h};
}

std::vector<glm::ivec4> Window::DisplayBounds() {
    chooseVideoDriver(false);
    std::vector<glm::ivec4> displays;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0) displays.push_back({r.x, r.y, r.w, r.h});
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return displays;
}

glm::ivec2 Window::WindowPosition() const {
    if (!window_) return {0, 0};
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    return {x, y};
}

glm::ivec2 Window::WindowSize() const {
    if (!window_) return {0, 0};
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

}  // namespace engine
