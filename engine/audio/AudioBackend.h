#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

// A playing sound; 0 is "none". Ids are never reused, so a stale id is simply not playing.
using VoiceId = uint32_t;

enum class AudioBus { Effects, Music };

// The mixer on SDL2_mixer. Effects that overlap share the headroom: while n effects play, each
// plays at 1/n of its volume (set again whenever an effect starts), so merge, unlock and
// celebrate sounds together never clip. Without a device (no sound card, CI) Open fails and
// everything stays silent: Play returns 0 and no call is an error. Main thread only.
//
// Effects play from decoded chunks on mixing channels. A sound on the Music bus streams on the
// mixer's one music channel instead, decoded a little at a time: a loop of a minute costs its
// compressed file, not tens of megabytes. A second music cuts off the first.
class AudioBackend {
public:
    static AudioBackend& Get();

    bool Open();  // true when a device plays; safe to call again
    void Close();
    bool IsOpen() const { return AudioDevice::IsOpen(); }

    VoiceId Play(const std::shared_ptr<AudioClip>& clip, bool loop = false, float volume = 1.0f,
                 AudioBus bus = AudioBus::Effects);
    void Pause(VoiceId voice);
    void Resume(VoiceId voice);
    void Stop(VoiceId voice);
    void SetVolume(VoiceId voice, float volume);  // 0..1, times the bus volume
    bool IsPlaying(VoiceId voice) const;          // false once finished, stopped or paused
    bool IsPaused(VoiceId voice) const;
    void StopAll();

    void SetMuted(bool muted);
    void SetBusVolume(AudioBus bus, float volume);
    float BusVolume(AudioBus bus) const { return busVolume_[static_cast<int>(bus)]; }

private:
    AudioBackend() = default;
    struct Channel {
        VoiceId voice = 0;
        std::shared_ptr<AudioClip> clip;  // kept alive while the mixer may read it
        float volume = 1.0f;
        AudioBus bus = AudioBus::Effects;
    };
    int ChannelOf(VoiceId voice) const;  // kMusicChannel for the playing music
    void ApplyVolume(int channel);
    void ApplyAllVolumes();
    VoiceId PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop, float volume);
    static constexpr int kMusicChannel = -2;
    // Counts the effects playing (and `starting`, about to) and shares the headroom among them.
    void DuckEffects(int starting);

    bool muted_ = false;
    float busVolume_[2] = {1.0f, 1.0f};
    float effectsShare_ = 1.0f;  // of each effect's volume while others play
    VoiceId nextVoice_ = 1;
    std::vector<Channel> channels_;
    Channel music_;
};

}  // namespace engine
