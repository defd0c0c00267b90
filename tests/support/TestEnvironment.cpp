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
        // The game runs that tests start inherit the same leak suppressions: fontconfig's
        // parser loses a few hundred bytes of its configuration, which the leak checker finds
        // in some runs and not in others.
        setenv("LSAN_OPTIONS", "suppressions=" SKIDLOT_SOURCE_DIR "/cmake/lsan.supp", 0);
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
