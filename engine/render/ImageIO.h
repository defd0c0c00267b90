#pragma once
#include <string>

#include "engine/render/RenderTypes.h"

namespace engine {

// PNG, JPEG and the other formats SDL2_image reads, as straight RGBA8. An empty image (and a
// log line) when the file is missing or unreadable.
Bitmap LoadImageFile(const std::string& path);
// The picture halved `halvings` times (see HalveImage), read without a whole-size copy of it in
// straight RGBA8: a full-screen picture shown in a smaller window costs, on its way in, the
// decoded file and the smaller result, not three times the file's size.
Bitmap LoadImageFileHalved(const std::string& path, int halvings);
// Half the width and height (rounded down), each pixel the mean of four weighted by their
// opacity, so transparent edges get no dark fringe.
Bitmap HalveImage(const Bitmap& in);
// The same from bytes in memory.
Bitmap LoadImageBytes(const void* data, size_t size);
// Writes a PNG; false (with a log line) on failure.
bool SaveImagePng(const std::string& path, const Bitmap& image);

}  // namespace engine
