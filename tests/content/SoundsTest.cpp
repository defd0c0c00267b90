#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "ContentManifest.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

using namespace content_test;

namespace {

struct Pcm {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved, -1..1
    double Seconds() const { return static_cast<double>(samples.size()) / channels / rate; }
};

// Decodes an effect's WAV the way the game's audio layer reads it.
bool LoadWav(const std::string& file, Pcm& pcm) {
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &buf, &len)) return false;
    bool ok = spec.format == AUDIO_S16LSB;
    if (ok) {
        pcm.rate = spec.freq;
        pcm.channels = spec.channels;
        const auto* s = reinterpret_cast<const int16_t*>(buf);
        pcm.samples.assign(s, s + len / 2);
        for (float& v : pcm.samples) v /= 32768.0f;
    }
    SDL_FreeWAV(buf);
    return ok;
}

// Decodes a music loop's Ogg Vorbis to its last frame, as the mixer's stream plays it.
bool LoadOgg(const std::string& file, Pcm& pcm) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) return false;
    const vorbis_info* info = ov_info(&vf, -1);
    pcm.rate = static_cast<int>(info->rate);
    pcm.channels = info->channels;
    for (;;) {
        float** frames = nullptr;
        int section = 0;
        const long n = ov_read_float(&vf, &frames, 4096, &section);
        if (n <= 0) break;
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < pcm.channels; ++c) pcm.samples.push_back(frames[c][i]);
    }
    ov_clear(&vf);
    return !pcm.samples.empty();
}

std::string FileOf(const ClipEntry& c) {
    return kAssets + "/" + c.path + (c.kind == "loop" ? ".ogg" : ".wav");
}

bool Load(const ClipEntry& c, Pcm& pcm) {
    return c.kind == "loop" ? LoadOgg(FileOf(c), pcm) : LoadWav(FileOf(c), pcm);
}

double RmsDb(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return 10.0 * std::log10(std::max(sum / std::max<size_t>(to - from, 1), 1e-12));
}

}  // namespace

// The menu's sources, the race's clips and the race music all exist under their names.
TEST(SoundManifest, HoldsEveryClipTheGameNames) {
    std::set<std::string> paths;
    for (const auto& c : Clips()) paths.insert(c.path);
    const char* names[] = {"buttonClick", "buy",       "syntheticVehicle",
                           "deleteCar",   "turntable", "unlockCar",
                           "celebrate",   "gainGold",  "gainDiamond",
                           "gold",        "diamond",   "clap",
                           "bo",          "woho",      "wo",
                           "count",       "drift"};
    for (const char* n : names) EXPECT_TRUE(paths.count(std::string("Sound/") + n)) << n;
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(paths.count("Music/music" + std::to_string(i))) << i;
    }
}

// Every clip decodes with the listed length (effects as 16-bit PCM, music loops as Ogg Vorbis);
// effects are short and equally loud and end in silence (no click); music loops are 30 to 60 s
// and under a megabyte.
TEST(SoundFiles, DecodeWithTheirLengthAndLoudness) {
    auto clips = Clips();
    ASSERT_FALSE(clips.empty()) << "no sound manifest under " << kAssets;
    for (const auto& c : clips) {
        SCOPED_TRACE(c.path);
        Pcm pcm;
        ASSERT_TRUE(Load(c, pcm)) << FileOf(c);
        ASSERT_TRUE(pcm.rate == 22050 || pcm.rate == 44100) << pcm.rate;
        EXPECT_NEAR(pcm.Seconds(), c.seconds, 0.01);
        if (c.kind == "loop") {
            EXPECT_GE(pcm.Seconds(), 30.0);
            EXPECT_LE(pcm.Seconds(), 60.0);
            // Streamed from its compressed file: a loop costs the player well under a megabyte.
            EXPECT_LT(std::filesystem::file_size(FileOf(c)), 1u << 20);
        } else {
            ASSERT_EQ(c.kind, "effect");
            EXPECT_GE(pcm.Seconds(), 0.05);
            EXPECT_LE(pcm.Seconds(), 4.0);
            EXPECT_LT(std::fabs(pcm.samples.back()), 0.01f) << "ends with a click";
        }
        double rms = RmsDb(pcm.samples, 0, pcm.samples.size());
        EXPECT_GT(rms, -20.0);
        EXPECT_LT(rms, -13.0);
        float peak = 0;
        for (float v : pcm.samples) peak = std::max(peak, std::fabs(v));
        EXPECT_LT(peak, 0.99f) << "clipped";
    }
}

// A loop restarts without a seam: the step from the last sample to the first is no larger than
// the steps inside the music, and neither end fades to silence.
TEST(SoundFiles, MusicLoopsAreSeamless) {
    int loops = 0;
    for (const auto& c : Clips()) {
        if (c.kind != "loop") continue;
        ++loops;
        SCOPED_TRACE(c.path);
        Pcm pcm;
        ASSERT_TRUE(Load(c, pcm)) << FileOf(c);
        size_t frames = pcm.samples.size() / pcm.channels;
        for (int ch = 0; ch < pcm.channels; ++ch) {
            std::vector<float> steps;
            for (size_t f = 1; f < frames; ++f) {
                steps.push_back(std::fabs(pcm.samples[f * pcm.channels + ch] -
                                          pcm.samples[(f - 1) * pcm.channels + ch]));
            }
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
            float p999 = steps[steps.size() * 999 / 1000];
            float wrap = std::fabs(pcm.samples[ch] - pcm.samples[(frames - 1) * pcm.channels + ch]);
            EXPECT_LE(wrap, p999) << "channel " << ch;
        }
        size_t edge = static_cast<size_t>(0.1 * pcm.rate) * pcm.channels;
        EXPECT_GT(RmsDb(pcm.samples, 0, edge), -40.0) << "starts silent";
        EXPECT_GT(RmsDb(pcm.samples, pcm.samples.size() - edge, pcm.samples.size()), -40.0)
            << "ends silent";
    }
    EXPECT_EQ(loops, 4);
}

// What the player hears at the loop point: each music loop played by the game's audio layer,
// looping on the mixer's music channel, recorded by SDL's disk driver. The recording repeats
// with the loop's exact length (a gap or padding at the loop point would lengthen the period)
// and has no silent run where the loop starts again.
TEST(SoundFiles, MusicLoopsRepeatWithoutAGapAsTheMixerPlaysThem) {
    constexpr int kDeviceRate = 44100;  // the rate the game opens the mixer at
    const auto record = std::filesystem::temp_directory_path() /
                        ("skidlot_music_loop_" + std::to_string(::getpid()) + ".raw");
    engine::AudioBackend& audio = engine::AudioBackend::Get();
    int loops = 0;
    for (const auto& c : Clips()) {
        if (c.kind != "loop") continue;
        ++loops;
        SCOPED_TRACE(c.path);
        const long period = std::lround(c.seconds * kDeviceRate);
        const long window = kDeviceRate / 10;
        audio.Close();
        std::filesystem::remove(record);
        SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
        SDL_setenv("SDL_DISKAUDIOFILE", record.c_str(), 1);
        SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);  // as fast as the mixer goes
        ASSERT_TRUE(audio.Open());
        const auto clip = engine::AudioClip::LoadFile(FileOf(c));
        ASSERT_NE(clip, nullptr);
        ASSERT_NE(audio.Play(clip, true, 1.0f, engine::AudioBus::Music), 0u);
        // The device played silence until the music started (on a slow build, many seconds of
        // it): from there, past one whole loop and a second into the next; a frame is 4 bytes.
        std::error_code ec;
        const std::uintmax_t silence = std::filesystem::file_size(record, ec);
        const auto wanted =
            (ec ? 0 : silence) + static_cast<std::uintmax_t>(period + 2 * kDeviceRate) * 4;
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        while (std::filesystem::file_size(record, ec) < wanted &&
               std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        audio.Close();
        std::ifstream file(record, std::ios::binary);
        std::vector<int16_t> s;
        int16_t v;
        while (file.read(reinterpret_cast<char*>(&v), sizeof v)) s.push_back(v);
        std::filesystem::remove(record);
        ASSERT_GE(s.size(), wanted / 2) << "the mixer did not play long enough";
        const long frames = static_cast<long>(s.size() / 2);
        long start = 0;  // the first sound: before it the device played silence
        while (start < frames && s[2 * start] == 0 && s[2 * start + 1] == 0) ++start;
        ASSERT_LT(start + period + kDeviceRate, frames);

        // A stretch a quarter second into the loop, looked for a loop later give or take 50 ms.
        const long from = start + kDeviceRate / 4;
        auto difference = [&](long shift) {
            double sum = 0;
            for (long f = 0; f < 4096; ++f)
                for (int ch = 0; ch < 2; ++ch)
                    sum += std::abs(s[2 * (from + f) + ch] - s[2 * (from + shift + f) + ch]);
            return sum / 8192;
        };
        long best = period - kDeviceRate / 20;
        double bestDifference = difference(best);
        for (long shift = best + 1; shift <= period + kDeviceRate / 20; ++shift) {
            const double d = difference(shift);
            if (d < bestDifference) {
                bestDifference = d;
                best = shift;
            }
        }
        // The listed length has six significant digits: a few frames either way.
        EXPECT_LE(std::abs(best - period), 4)
            << "the music repeats after " << best << " frames, not " << period;
        EXPECT_LT(bestDifference, 2.0) << "the second time round sounds different";

        // Across the loop point no run of silence longer than half a millisecond.
        long quiet = 0, longestQuiet = 0;
        for (long f = start + best - window; f < start + best + window; ++f) {
            const bool silent = std::abs(s[2 * f]) <= 8 && std::abs(s[2 * f + 1]) <= 8;
            quiet = silent ? quiet + 1 : 0;
            longestQuiet = std::max(longestQuiet, quiet);
        }
        EXPECT_LE(longestQuiet, kDeviceRate / 2000) << "a silent gap at the loop point";
    }
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(loops, 4);
}
