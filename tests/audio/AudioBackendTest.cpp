#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/audio/AudioBackend.h"
#include "tests/support/ToneWav.h"

using namespace engine;

namespace {

bool waitUntil(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

// The bytes SDL's disk driver wrote (16-bit samples) and the loudest sample among them.
std::pair<size_t, int> loudestRecorded(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    int loudest = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto sample = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                                 (static_cast<uint8_t>(bytes[i + 1]) << 8));
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    }
    return {bytes.size(), loudest};
}
}  // namespace

TEST(AudioBackend, WithoutADeviceEverythingIsSilentAndHarmless) {
    AudioBackend& audio = AudioBackend::Get();
    audio.Close();
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(audio.Open());
    EXPECT_FALSE(audio.IsOpen());
    const auto clip = AudioClip::FromBytes(ToneWav(0.1f), "tone");
    const VoiceId voice = audio.Play(clip, true);
    EXPECT_EQ(voice, 0u);
    audio.Pause(voice);
    audio.Resume(voice);
    audio.SetVolume(voice, 0.5f);
    EXPECT_FALSE(audio.IsPlaying(voice));
    audio.Stop(voice);
    audio.SetMuted(true);
    audio.SetMuted(false);
    EXPECT_EQ(AudioClip::LoadFile("/nonexistent/sound.wav"), nullptr);
}

TEST(AudioBackend, VoicesPlayPauseResumeStopAndFinish) {
    AudioBackend& audio = AudioBackend::Get();
    audio.Close();
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio.Open());
    const auto shortClip = AudioClip::FromBytes(ToneWav(0.05f), "short");
    const auto longClip = AudioClip::FromBytes(ToneWav(0.5f), "long");
    const VoiceId loop = audio.Play(longClip, true, 0.8f, AudioBus::Music);
    const VoiceId once = audio.Play(shortClip);
    ASSERT_NE(loop, 0u);
    ASSERT_NE(once, 0u);
    EXPECT_NE(loop, once);
    EXPECT_TRUE(audio.IsPlaying(loop));
    audio.Pause(loop);
    EXPECT_FALSE(audio.IsPlaying(loop));
    EXPECT_TRUE(audio.IsPaused(loop));
    audio.Resume(loop);
    EXPECT_TRUE(audio.IsPlaying(loop));
    // The one-shot ends by itself; the loop goes on until stopped.
    EXPECT_TRUE(waitUntil([&] { return !audio.IsPlaying(once); }, 3.0));
    EXPECT_TRUE(audio.IsPlaying(loop));
    audio.Stop(loop);
    EXPECT_FALSE(audio.IsPlaying(loop));
    // A stale id stays dead even when its channel is reused.
    const VoiceId next = audio.Play(shortClip);
    EXPECT_NE(next, 0u);
    EXPECT_FALSE(audio.IsPlaying(loop));
    EXPECT_FALSE(audio.IsPlaying(once));
    // A clip of bytes that are no sound does not play.
    const auto junk = AudioClip::FromBytes({1, 2, 3, 4}, "junk");
    EXPECT_EQ(audio.Play(junk), 0u);
    audio.StopAll();
    audio.Close();
}

// Four loud effects at once, in phase: together they would pass full scale and clip; sharing
// the headroom keeps the mix as loud as one of them.
TEST(AudioBackend, OverlappingEffectsShareTheHeadroomAndNeverClip) {
    AudioBackend& audio = AudioBackend::Get();
    const auto path = std::filesystem::temp_directory_path() /
                      ("skidlot_audio_overlap_" + std::to_string(::getpid()) + ".raw");
    audio.Close();
    std::filesystem::remove(path);
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    // At the pace of a real device, so the four really sound together.
    SDL_setenv("SDL_DISKAUDIODELAY", "20", 1);
    ASSERT_TRUE(audio.Open());
    std::vector<VoiceId> voices;
    for (int i = 0; i < 4; ++i)
        voices.push_back(audio.Play(AudioClip::FromBytes(ToneWav(0.3f), "tone")));
    for (VoiceId v : voices) EXPECT_NE(v, 0u);
    EXPECT_TRUE(waitUntil(
        [&] {
            for (VoiceId v : voices)
                if (audio.IsPlaying(v)) return false;
            return true;
        },
        5.0));
    audio.Close();
    const int loudest = loudestRecorded(path).second;
    std::filesystem::remove(path);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_GT(loudest, 5000) << "heard";
    EXPECT_LT(loudest, 32000) << "clipped";
}

// The disk driver writes the mix to a file: a played tone must leave non-silent samples, and a
// muted one silence.
TEST(AudioBackend, DiskDriverHearsThePlayedToneAndNotTheMutedOne) {
    AudioBackend& audio = AudioBackend::Get();
    const auto path = std::filesystem::temp_directory_path() /
                      ("skidlot_audio_disk_" + std::to_string(::getpid()) + ".raw");
    auto record = [&](bool muted) {
        audio.Close();
        std::filesystem::remove(path);
        SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
        SDL_setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
        SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);
        EXPECT_TRUE(audio.Open());
        audio.SetMuted(muted);
        const VoiceId voice = audio.Play(AudioClip::FromBytes(ToneWav(0.2f), "tone"));
        EXPECT_NE(voice, 0u);
        EXPECT_TRUE(waitUntil([&] { return !audio.IsPlaying(voice); }, 5.0));
        audio.SetMuted(false);
        audio.Close();
        const auto recorded = loudestRecorded(path);
        std::filesystem::remove(path);
        return recorded;
    };
    const auto [heardBytes, heard] = record(false);
    EXPECT_GT(heardBytes, 0u);
    EXPECT_GT(heard, 5000);
    const auto [mutedBytes, muted] = record(true);
    EXPECT_GT(mutedBytes, 0u);
    EXPECT_EQ(muted, 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// Music streams on the mixer's music channel from the clip's bytes instead of being decoded
// whole; a second music cuts off the first, effects play beside it.
TEST(AudioBackend, MusicStreamsInsteadOfDecodingWhole) {
    AudioBackend& audio = AudioBackend::Get();
    audio.Close();
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio.Open());
    const std::vector<uint8_t> wav = ToneWav(2.0f);
    const auto first = AudioClip::FromBytes(wav, "first");
    const auto second = AudioClip::FromBytes(ToneWav(2.0f, 330.0f), "second");
    const VoiceId a = audio.Play(first, true, 0.5f, AudioBus::Music);
    ASSERT_NE(a, 0u);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_TRUE(audio.IsPlaying(a));
    EXPECT_EQ(first->HeldBytes(), wav.size()) << "music was decoded into memory";
    audio.Pause(a);
    EXPECT_TRUE(audio.IsPaused(a));
    EXPECT_TRUE(Mix_PausedMusic());
    audio.Resume(a);
    EXPECT_TRUE(audio.IsPlaying(a));
    const VoiceId effect = audio.Play(AudioClip::FromBytes(ToneWav(0.3f), "effect"));
    EXPECT_NE(effect, 0u);
    const VoiceId b = audio.Play(second, true, 0.5f, AudioBus::Music);
    ASSERT_NE(b, 0u);
    EXPECT_FALSE(audio.IsPlaying(a)) << "the first music still counts as playing";
    EXPECT_TRUE(audio.IsPlaying(b));
    EXPECT_TRUE(audio.IsPlaying(effect));
    audio.Stop(b);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(audio.Play(AudioClip::FromBytes({1, 2, 3, 4}, "junk"), true, 1.0f, AudioBus::Music),
              0u);
    audio.StopAll();
    audio.Close();
}

// An effect read from a file keeps only its decoded chunk, and reads the file again when a new
// device needs a new chunk; music read from a file streams from it; a clip made from bytes has
// no file to go back to and keeps them.
TEST(AudioBackend, AClipFromAFileLetsGoOfItsBytesOnceDecodedOrStreaming) {
    AudioBackend& audio = AudioBackend::Get();
    audio.Close();
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio.Open());
    const auto path = std::filesystem::temp_directory_path() /
                      ("skidlot_effect_" + std::to_string(::getpid()) + ".wav");
    const std::vector<uint8_t> wav = ToneWav(0.2f);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    const auto fromFile = AudioClip::LoadFile(path.string());
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->HeldBytes(), wav.size());
    EXPECT_NE(audio.Play(fromFile), 0u);
    ASSERT_NE(fromFile->Chunk(), nullptr);
    EXPECT_EQ(fromFile->HeldBytes(), static_cast<size_t>(fromFile->Chunk()->alen));

    const auto fromBytes = AudioClip::FromBytes(wav, "bytes");
    EXPECT_NE(audio.Play(fromBytes), 0u);
    EXPECT_EQ(fromBytes->HeldBytes(), wav.size() + fromBytes->Chunk()->alen);

    // Music read from a file streams from the file and holds none of its bytes.
    const auto music = AudioClip::LoadFile(path.string());
    ASSERT_NE(music, nullptr);
    EXPECT_NE(audio.Play(music, true, 0.5f, AudioBus::Music), 0u);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(music->HeldBytes(), 0u) << "the music keeps the file's bytes";
    audio.StopAll();

    audio.Close();
    ASSERT_TRUE(audio.Open());
    EXPECT_NE(audio.Play(music, true, 0.5f, AudioBus::Music), 0u)
        << "the music did not stream again for the new device";
    audio.StopAll();
    EXPECT_NE(audio.Play(fromFile), 0u) << "the file was not read again for the new device";
    EXPECT_NE(audio.Play(fromBytes), 0u);
    audio.StopAll();
    audio.Close();
    std::filesystem::remove(path);
}
