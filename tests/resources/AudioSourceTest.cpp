/*
 * Checks the play state, muting and volume rules of AudioSource, first with the audio backend
 * closed and then, where a device opens, with a real one. The fixture clears the scene registry,
 * the backend and the mute hook around each test, because all three are global and would carry
 * over. Tests build a GameObject, add a source, give it a short tone and then drive it by direct
 * calls or by switching its object on and off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "tests/support/ToneWav.h"

using namespace engine;

namespace {

std::shared_ptr<AudioClip> Tone(float seconds) {
    return AudioClip::FromBytes(ToneWav(seconds, 440.0f, 22050, 8000), "tone");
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
    // The hook reads soundOff through a reference, so flipping the local later changes the answer
    // without installing a new hook. The hook must not be called once this local is gone, which is
    // why TearDown removes it.
    AudioSource::SetGlobalMuteHook([&soundOff] { return soundOff; });
    GameObject* o = GameObject::Create("MusicControl");
    // Switched off before the component is added, so that clip and playOnAwake are already set
    // when SetActive(true) enables the source.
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
    // Category volumes are static and the fixture does not reset them, so Music goes back to 1
    // here for the tests that follow.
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
