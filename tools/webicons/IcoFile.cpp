/*
 * Builds an icon file in memory from ready-made PNG bytes, writing the whole directory before the
 * image data, and loads such bytes from disk.
 */
#include "IcoFile.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace {
// Low byte first, as the format needs: 0x0120 goes out as 20 01. Bits above the sixteenth are
// dropped.
void put16(std::vector<unsigned char>& out, unsigned v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
void put32(std::vector<unsigned char>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
}  // namespace

std::vector<unsigned char> IcoFileBytes(const std::vector<IcoImage>& images) {
    std::vector<unsigned char> out;
    put16(out, 0);  // reserved
    put16(out, 1);  // an icon, not a cursor
    put16(out, static_cast<unsigned>(images.size()));
    // The directory (16 bytes an entry) comes first; each image's bytes follow it in order.
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
    // With three images the first offset is 6 + 48 = 54, and each later one adds the length of the
    // PNG before it.
    for (const IcoImage& image : images) {
        // A byte cannot hold 256, so the format writes that size as 0.
        out.push_back(static_cast<unsigned char>(image.size >= 256 ? 0 : image.size));  // width
        out.push_back(static_cast<unsigned char>(image.size >= 256 ? 0 : image.size));  // height
        out.push_back(0);  // no palette
        out.push_back(0);  // reserved
        put16(out, 1);     // colour planes
        put16(out, 32);    // bits a pixel
        put32(out, static_cast<uint32_t>(image.png.size()));
        put32(out, offset);
        offset += static_cast<uint32_t>(image.png.size());
    }
    // Must keep the directory's order, since the offsets were summed in it.
    for (const IcoImage& image : images) out.insert(out.end(), image.png.begin(), image.png.end());
    return out;
}

// If the file cannot be opened, `bytes` keeps its old contents; an empty file gives true and an
// empty vector.
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return static_cast<bool>(in) || in.eof();
}
