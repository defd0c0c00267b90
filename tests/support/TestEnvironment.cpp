// Linked into every test program: without a display or a sound card the tests use SDL's
// offscreen video and dummy audio drivers unless the caller chose others, and the leak checker
// ignores the caches that Mesa's software OpenGL and fontconfig keep until exit (the same list
// as cmake/lsan.supp).
#include <cstdlib>

namespace {
struct HeadlessDrivers {
    HeadlessDrivers() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
} const g_headlessDrivers;
}  // namespace

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libLLVM\n"
           "leak:libGLX_mesa\n"
           "leak:libEGL_mesa\n"
           "leak:swrast_dri\n"
           "leak:libfontconfig\n"
           "leak:libdbus\n";
}
