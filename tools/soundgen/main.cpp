// Synthesises the menu and race sounds and the race music into the assets folder and writes the
// sound manifest. Usage: soundgen ASSETS_DIR

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <vector>

#include "ClipSet.h"

namespace fs = std::filesystem;
using namespace soundgen;

namespace {
// Vorbis quality 0.4 (about 80 kbit/s for 22.05 kHz stereo): no audible loss on these synthetic
// arrangements, a tenth of the PCM's size.
constexpr float kMusicQuality = 0.4f;
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen ASSETS_DIR\n");
        return 2;
    }
    fs::path out = argv[1];
    std::vector<ClipDef> clips = EffectClips();
    for (auto& m : MusicClips()) clips.push_back(std::move(m));

    // Each clip renders on its own thread; every clip has its own seeded noise.
    std::vector<std::future<double>> jobs;
    for (const auto& clip : clips) {
        jobs.push_back(std::async(std::launch::async, [&clip, &out] {
            Buffer b = clip.make();
            if (!clip.loop) b.FadeOut(0.015);
            // Effects stay PCM (decoded once, played often); music loops are Ogg Vorbis, which
            // the game streams instead of decoding a minute of sound into memory.
            fs::path file = out / (clip.path + (clip.loop ? ".ogg" : ".wav"));
            std::error_code ec;
            fs::create_directories(file.parent_path(), ec);
            if (clip.loop) fs::remove(out / (clip.path + ".wav"), ec);  // an older build's copy
            if (!(clip.loop ? b.SaveOgg(file.string(), kMusicQuality) : b.SaveWav(file.string()))) {
                std::fprintf(stderr, "soundgen: cannot write %s\n", file.c_str());
                return -1.0;
            }
            return b.Seconds();
        }));
    }
    std::vector<double> seconds;
    bool failed = false;
    for (auto& j : jobs) {
        seconds.push_back(j.get());
        failed = failed || seconds.back() < 0;
    }
    if (failed) return 1;

    fs::create_directories(out / "Content");
    std::ofstream manifest(out / "Content" / "sounds.txt");
    manifest << "# Generated clips: resource path, kind (effect or loop), length in seconds.\n"
                "# The file of an effect is its path plus \".wav\" under the assets folder, of a\n"
                "# loop its path plus \".ogg\".\n";
    for (size_t i = 0; i < clips.size(); ++i) {
        manifest << clips[i].path << ' ' << (clips[i].loop ? "loop" : "effect") << ' ' << seconds[i]
                 << '\n';
    }
    manifest.close();
    if (!manifest) {
        std::fprintf(stderr, "soundgen: cannot write the manifest\n");
        return 1;
    }
    std::printf("soundgen: %zu clips\n", clips.size());
    return 0;
}
