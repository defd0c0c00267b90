#pragma once
#include <functional>
#include <string>

// Installs this build's platform side as core's PlatformSide: the browser's in the web build,
// the desktop's stand-ins elsewhere. `notify` shows the player a short text (the menu's toast).
// The game folders never ask which one runs; this is the one place that chooses.
void InstallPlatformSide(std::function<void(const std::string&)> notify);
