#pragma once
#include <string>
#include <vector>

// A Windows icon file (.ico) that holds PNG images, one entry per size: what browsers read as
// /favicon.ico. Each image is the PNG file's bytes and its square size in pixels (at most 256).
struct IcoImage {
    int size = 0;
    std::vector<unsigned char> png;
};

// The .ico file's bytes for the images, in the order given.
std::vector<unsigned char> IcoFileBytes(const std::vector<IcoImage>& images);

// Reads a whole file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes);
