#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Recipe.h"

// Top-down maps of track pieces for review: +z up, -x left, 4 pixels per unit.
namespace trackgen {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB
};

Picture DrawMap(const Node& piece, int label);
// Side by side, wrapping at `maxWidth` pixels.
Picture Sheet(const std::vector<Picture>& maps, int maxWidth);
bool SavePng(const Picture& picture, const std::string& file);

}  // namespace trackgen
