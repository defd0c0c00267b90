#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

std::shared_ptr<AudioClip> Tone(float seconds) {
    const int rate = 22050;
    const auto samples = static_cast<uint32_t>(seconds * rate);
    std::vector<uint8_t> wav;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) wav.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        wav.push_back(static_cast<uint8_t>(v));
        wav.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) wav.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF");
    u32(36 + samples * 2);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(
            static_cast<int16_t>(8000 * std::sin(6.2831853f * 440.0f * i / rate))));
    return AudioClip::FromBytes(std::move(wav), "tone");
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::ClearRegistry();
        AudioBackend::Get().Close();
        AudioSource::SetGlobalMuteHook(nullptr);
    }
    void TearDown() override {
        SceneManager::ClearRegistry();
        AudioSource::SetGlobalMuteHook(nullptr);
        AudioBackend::Get().Close();
    }
};

}  // namespace

TEST_F(AudioSourceTest, WithoutADeviceTheSourceKeepsItsOwnPlayState) {
    ASSERT_FALSE(AudioBackend::Get().IsOpen());
    GameObject* camera = GameObject::Create("Main Camera");
    auto* music = camera->AddComponent<AudioSource>();
    music->category = AudioBus::Music;
    music->loop = true;

    music->Play();
    EXPECT_FALSE(music->isPlaying()) << "no clip, nothing plays";
    music->clip = Tone(0.2f);
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    music->Pause();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(music->isPaused());
    music->UnPause();
    EXPECT_TRUE(music->isPlaying());
    music->SetMute(true);
    EXPECT_TRUE(music->isPlaying()) << "a muted source goes on playing";
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    music->UnPause();
    EXPECT_FALSE(music->isPlaying()) << "a stopped source does not resume";

    music->Play();
    camera->SetActive(false);
    EXPECT_FALSE(music->isPlaying()) << "disabling stops it";
}

TEST_F(AudioSourceTest, GlobalMutePlayOnAwakeAndCategoryVolumes) {
    bool soundOff = true;
    AudioSource::SetGlobalMuteHook([&soundOff] { return soundOff; });
    GameObject* o = GameObject::Create("MusicControl");
    o->SetActive(false);
    auto* click = o->AddComponent<AudioSource>();
    click->clip = Tone(0.1f);
    click->playOnAwake = true;
    o->SetActive(true);
    EXPECT_FALSE(click->isPlaying()) << "the sound switch is off";
    click->Play();
    EXPECT_FALSE(click->isPlaying());

    soundOff = false;
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_TRUE(click->isPlaying()) << "plays each time it is enabled";

    AudioSource::SetCategoryVolume(AudioBus::Music, 0.25f);
    AudioSource::SetCategoryVolume(AudioBus::Effects, 2.0f);
    EXPECT_FLOAT_EQ(AudioSource::CategoryVolume(AudioBus::Music), 0.25f);
    EXPECT_FLOAT_EQ(AudioSource::CategoryVolume(AudioBus::Effects), 1.0f) << "clamped";
    AudioSource::SetCategoryVolume(AudioBus::Music, 1.0f);
    click->SetVolume(-3.0f);
    EXPECT_FLOAT_EQ(click->volume(), 0.0f);
}

TEST_F(AudioSourceTest, WithADeviceIsPlayingFollowsTheMix) {
    if (!AudioBackend::Get().Open()) GTEST_SKIP() << "no audio device here";
    GameObject* o = GameObject::Create("Sound");
    auto* effect = o->AddComponent<AudioSource>();
    effect->clip = Tone(0.3f);
    effect->loop = true;
    effect->Play();
    EXPECT_TRUE(effect->isPlaying());
    effect->PlayOneShot(Tone(0.1f));
    // A second Play cuts the first off and starts again.
    effect->Play();
    EXPECT_TRUE(effect->isPlaying());
    effect->Stop();
    EXPECT_FALSE(effect->isPlaying());
}
