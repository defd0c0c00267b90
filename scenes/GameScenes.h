#pragma once
#include <string>

#include "core/SceneNumbers.h"

// Registers every scene of the build's list (core/SceneNumbers.h) and every object template, and
// installs the desktop's platform side.
void RegisterGameScenes();
// The scene the game opens first.
std::string StartupSceneName();
