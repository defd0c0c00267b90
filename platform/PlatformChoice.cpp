/*
 * Chooses at compile time and passes `notify` on; only the desktop needs a clipboard writer here,
 * as InstallWeb brings its own.
 */
#include "platform/PlatformChoice.h"

#include "platform/DesktopClipboard.h"
#include "platform/DesktopPlatformSide.h"
#include "platform/WebPlatformSide.h"

void InstallPlatformSide(std::function<void(const std::string&)> notify) {
#ifdef __EMSCRIPTEN__
    WebPlatformSide::InstallWeb(std::move(notify));
#else
    DesktopPlatformSide::InstallDesktop(WriteDesktopClipboard, std::move(notify));
#endif
}
