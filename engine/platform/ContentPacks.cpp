/*
 * In the browser, reports the page's skidlotRaceReady flag, unset counting as not ready; elsewhere
 * always true.
 */
#include "engine/platform/ContentPacks.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

bool ContentPacks::RaceReady() {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({ return Module.skidlotRaceReady ? 1 : 0; }) != 0;
#else
    return true;
#endif
}

}  // namespace engine
