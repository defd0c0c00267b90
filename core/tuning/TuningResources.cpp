/*
 * Hands out the function that turns a resource path into an asset's text: the one installed
 * through SetReader, or a default over the assets folder. Callers get a copy, so reading happens
 * outside the lock.
 */
#include "core/tuning/TuningResources.h"

#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/core/AppPaths.h"

namespace {
std::mutex& ReaderLock() {
    static std::mutex m;
    return m;
}
TuningResources::Reader& Installed() {
    static TuningResources::Reader r;
    return r;
}
}  // namespace

TuningResources::Reader TuningResources::CurrentReader() {
    std::lock_guard<std::mutex> lock(ReaderLock());
    if (Installed()) return Installed();
    // The folder is read now, on the caller's thread, not later on a loader thread.
    std::filesystem::path dir = engine::AppPaths::AssetsDir();
    // A file that cannot be opened gives nullopt, while an empty file gives an empty string.
    return [dir](const std::string& path) -> std::optional<std::string> {
        std::ifstream in(dir / (path + ".json"), std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
}

void TuningResources::SetReader(Reader reader) {
    std::lock_guard<std::mutex> lock(ReaderLock());
    Installed() = std::move(reader);
}
