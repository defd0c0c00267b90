/*
 * Decides whether a window can show parts of its back buffer by GLX copy, and does the copying.
 * For runs a chain of checks on the context, window system, renderer and extension; failing one
 * yields null, and Window::Present then swaps instead. Past them, the display, drawable and
 * function found go into a GlxAreaCopy, whose Show uses them for every copy.
 */
#include "engine/platform/AreaCopy.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <cstring>
#include <string>

#include "engine/core/Log.h"

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
#define SKIDLOT_AREA_COPY_GLX 1
#endif

namespace engine {

#ifdef SKIDLOT_AREA_COPY_GLX
namespace {

// GLX, looked up through SDL so that the game links no X11 or GLX library of its own.
using QueryExtensionsString = const char* (*)(Display*, int);
using GetCurrentDrawable = unsigned long (*)();
using CopySubBuffer = void (*)(Display*, unsigned long, int, int, int, int);
using GetString = const unsigned char* (*)(unsigned);
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// Matches whole names in a space-separated list: seeking GLX_a in "GLX_a_b GLX_a", the first find
// is followed by _ and skipped, the second counts. A null list has none.
bool hasExtension(const char* list, const char* name) {
    const size_t n = std::strlen(name);
    for (const char* p = list; p && (p = std::strstr(p, name)); p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

class GlxAreaCopy final : public AreaCopy {
public:
    GlxAreaCopy(Display* display, unsigned long drawable, CopySubBuffer copy)
        : display_(display), drawable_(drawable), copy_(copy) {}

    // With y 10, height 20 and a window 100 high, the copy starts at row 70 from the bottom.
    void Show(int x, int y, int width, int height, int drawableHeight) override {
        // GLX counts rows from the bottom; the copy flushes the context first.
        copy_(display_, drawable_, x, drawableHeight - (y + height), width, height);
    }

private:
    Display* display_;
    unsigned long drawable_;
    CopySubBuffer copy_;
};

}  // namespace
#endif

std::unique_ptr<AreaCopy> AreaCopy::For(SDL_Window* window, bool gles) {
#ifdef SKIDLOT_AREA_COPY_GLX
    if (!window || gles) return nullptr;  // SDL makes OpenGL ES contexts through EGL
    SDL_SysWMinfo info;
    // SDL fills info only when told which version of the struct it gets.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    auto query =
        reinterpret_cast<QueryExtensionsString>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    auto current =
        reinterpret_cast<GetCurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    auto copy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* renderer = getString ? getString(kGlRenderer) : nullptr;
    const char* name = renderer ? reinterpret_cast<const char*>(renderer) : "";
    // A missing renderer name became "", which matches neither, so swaps stay.
    if (!std::strstr(name, "llvmpipe") && !std::strstr(name, "softpipe")) return nullptr;
    Display* display = info.info.x11.display;
    // No current GLX drawable: the context is EGL's, which GLX cannot copy from.
    if (!query || !current || !copy || !display || current() == 0) return nullptr;
    // GLX may return an address even for a function the driver lacks, so the extension list
    // settles it.
    if (!hasExtension(query(display, DefaultScreen(display)), "GLX_MESA_copy_sub_buffer"))
        return nullptr;
    Log(std::string("Window: ") + name +
        " draws in software; frames go to the screen by copy, "
        "a changed area alone (GLX_MESA_copy_sub_buffer)");
    return std::make_unique<GlxAreaCopy>(display, current(), copy);
#else
    (void)window;
    (void)gles;
    return nullptr;
#endif
}

}  // namespace engine
