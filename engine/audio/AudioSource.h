#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

// Plays one clip on its object through the mixer (AudioBackend). A muted source goes on
// playing at volume 0, as in common engines; Play while another Play sounds cuts it off and
// starts over. Sources of the Music category and of the Effects category follow their own
// category volume. While the global mute hook says so (the game's stored sound switch), Play and
// PlayOneShot start nothing.
//
// Without an audio device the mixer is silent; the source then keeps its state by itself:
// isPlaying() is true from Play until Stop or Pause (there is no mix to say when a clip ends).
class AudioSource : public Component {
    SKID_COMPONENT(AudioSource)
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;  // plays each time the source becomes enabled
    AudioBus category = AudioBus::Effects;

    float volume() const { return volume_; }
    void SetVolume(float volume);
    void SetMute(bool mute);

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Plays a clip over whatever the source plays (not cut off by the next Play; Stop ends it).
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);

    // The game's sound switch: a function that answers "muted?" (null: never muted).
    static void SetGlobalMuteHook(std::function<bool()> isMuted);
    static bool GloballyMuted();
    static void SetCategoryVolume(AudioBus category, float volume);
    static float CategoryVolume(AudioBus category);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float EffectiveVolume(float scale = 1.0f) const;

    float volume_ = 1.0f;
    bool mute_ = false;
    VoiceId voice_ = 0;
    bool playing_ = false;  // Play called and neither Stop nor Pause since
    bool paused_ = false;
    std::vector<std::pair<VoiceId, float>> oneShots_;  // voice and its volume scale
};

}  // namespace engine
