#pragma once
#include <string>

// Copies a text to the desktop's clipboard; false when there is no display to own it.
bool WriteDesktopClipboard(const std::string& text);
