/*
 * Sends each line to the installed sink, or to stderr while none is set.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
std::function<void(const std::string&)>& sink() {
    // Built on first use, so logging during another file's static initialization still finds it
    // constructed.
    static std::function<void(const std::string&)> s;
    return s;
}
void emit(const std::string& line) {
    if (sink()) {
        sink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}
}  // namespace

void Log(const std::string& line) { emit(line); }
void LogError(const std::string& line) { emit("error: " + line); }
void SetLogSink(std::function<void(const std::string&)> s) { sink() = std::move(s); }

}  // namespace engine
