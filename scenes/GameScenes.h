#pragma once
#include <string>

#include "core/SceneNumbers.h"

// Registers every scene of the build's list (core/SceneNumbers.h) and every object template.
// The platform side is installed beside it (platform/PlatformChoice.h), with ShowMenuNotice as
// its way to tell the player something.
void RegisterGameScenes();
// Shows a short text as the menu's fly text when the menu is up; nothing otherwise.
void ShowMenuNotice(const std::string& text);
// The scene the game opens first.
std::string StartupSceneName();
