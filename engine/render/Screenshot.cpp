/*
 * Fetches the last frame's pixels from the current renderer and hands them to the PNG writer,
 * whose result it returns.
 */
#include "engine/render/Screenshot.h"

#include "engine/core/Log.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Renderer.h"

namespace engine {

bool SaveScreenshot(const std::string& path) {
    Bitmap frame;
    if (!Renderer::Get().ReadPixels(frame)) {
        engine::LogError("SaveScreenshot: " + path + ": no rendered frame to read");
        return false;
    }
    return SaveImagePng(path, frame);
}

}  // namespace engine
