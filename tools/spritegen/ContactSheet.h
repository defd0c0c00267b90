#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace spritegen {

struct SheetEntry {
    std::string label;  // resource path and size
    Canvas thumb;       // the sprite scaled into the tile
};

constexpr int kThumbSize = 180;

// Scale a sprite into a kThumbSize square tile, keeping its aspect.
Canvas MakeThumb(const Canvas& sprite);
// Lay the tiles out on a checkerboard with their labels and save the sheet as a PNG.
bool SaveContactSheet(const std::vector<SheetEntry>& entries, const std::string& fontFile,
                      const std::string& file);

}  // namespace spritegen
