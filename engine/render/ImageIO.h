#pragma once
#include <string>

#include "engine/render/RenderTypes.h"

namespace engine {

// PNG, JPEG and the other formats SDL2_image reads, as straight RGBA8. An empty image (and a
// log line) when the file is missing or unreadable.
Bitmap LoadImageFile(const std::string& path);
// The same from bytes in memory.
Bitmap LoadImageBytes(const void* data, size_t size);
// Writes a PNG; false (with a log line) on failure.
bool SaveImagePng(const std::string& path, const Bitmap& image);

}  // namespace engine
