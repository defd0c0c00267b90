#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "ContentManifest.h"

using namespace content_test;
namespace fs = std::filesystem;

namespace {

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a generator into a fresh folder and checks that every file it wrote equals the build's.
void ExpectSameOutput(const std::string& command, const fs::path& dir,
                      const std::set<std::string>& exts) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int compared = 0;
    for (const auto& f : fs::recursive_directory_iterator(dir)) {
        if (!exts.count(f.path().extension().string())) continue;
        fs::path rel = fs::relative(f.path(), dir);
        EXPECT_EQ(Bytes(f.path()), Bytes(fs::path(kAssets) / rel)) << rel;
        ++compared;
    }
    EXPECT_GT(compared, 0);
    fs::remove_all(dir);
}

}  // namespace

// The generators are deterministic: a second run (threads and all) writes the same bytes, so a
// rebuild never changes content nobody edited.
TEST(Generators, WriteTheSameBytesOnEveryRun) {
    fs::path tmp = fs::temp_directory_path() / ("skidlot_content_" + std::to_string(::getpid()));
    ExpectSameOutput(
        std::string("\"") + SKIDLOT_SOUNDGEN + "\" \"" + (tmp / "s").string() + "\" > /dev/null",
        tmp / "s", {".wav", ".ogg"});
    ExpectSameOutput(std::string("\"") + SKIDLOT_SPRITEGEN + "\" \"" + (tmp / "p").string() +
                         "\" \"" + SKIDLOT_SPRITE_FONT + "\" > /dev/null",
                     tmp / "p", {".png"});
}
