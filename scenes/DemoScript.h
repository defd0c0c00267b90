#pragma once
#include <string>

// The built-in demo that the start command plays when there is no display: buy, merge, a race
// and its reward box opened, and offline income collected; screenshots go to `screenshotDir`.
std::string DemoScript(const std::string& screenshotDir);
