#include "engine/render/Screenshot.h"

#include <cstdio>

#include "engine/render/ImageIO.h"
#include "engine/render/Renderer.h"

namespace engine {

bool SaveScreenshot(const std::string& path) {
    Bitmap frame;
    if (!Renderer::Get().ReadPixels(frame)) {
        std::fprintf(stderr, "SaveScreenshot: %s: no rendered frame to read\n", path.c_str());
        return false;
    }
    return SaveImagePng(path, frame);
}

}  // namespace engine
