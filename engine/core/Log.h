#pragma once
#include <functional>
#include <string>

namespace engine {

// The engine's debug log: free text lines to stderr. Tests may install a sink to read them.
void Log(const std::string& line);
void LogError(const std::string& line);
// nullptr restores stderr. The sink receives every line, errors prefixed with "error: ".
void SetLogSink(std::function<void(const std::string&)> sink);

}  // namespace engine
