#pragma once
#include <string>

namespace engine {

// Writes the last rendered frame as a PNG; false (with a log line) when the renderer has no
// pixels (the null renderer) or the file cannot be written.
bool SaveScreenshot(const std::string& path);

}  // namespace engine
