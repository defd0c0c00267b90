#include "engine/audio/AudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kChannels = 32;
}

AudioBackend& AudioBackend::Get() {
    static AudioBackend* backend = new AudioBackend();  // outlives every clip and source
    return *backend;
}

bool AudioBackend::Open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log(std::string("Audio: no audio driver (") + SDL_GetError() + "); the game stays silent");
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    // Flags 0: the mixer converts to the format asked for instead of following the device.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        engine::Log(std::string("Audio: no audio device (") + Mix_GetError() + "); the game stays silent");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    channels_.assign(kChannels, Channel{});
    open_ = true;
    ++epoch_;
    return true;
}

void AudioBackend::Close() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    channels_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

int AudioBackend::ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].voice == voice) return static_cast<int>(i);
    return -1;
}

void AudioBackend::ApplyVolume(int channel) {
    const Channel& c = channels_[channel];
    const float volume = muted_ ? 0.0f : std::clamp(c.volume * BusVolume(c.bus), 0.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
}

VoiceId AudioBackend::Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume,
                           AudioBus bus) {
    if (!open_ || !clip) return 0;
    Mix_Chunk* chunk = clip->Chunk();
    if (!chunk) return 0;
    // A free channel: one that has finished (its clip can be let go) or never played.
    int channel = -1;
    for (int i = 0; i < kChannels && channel < 0; ++i)
        if (!Mix_Playing(i)) channel = i;
    if (channel < 0) return 0;  // every channel busy: this sound is dropped
    Channel& c = channels_[channel];
    c = Channel{nextVoice_++, clip, volume, bus};
    ApplyVolume(channel);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        c = Channel{};
        return 0;
    }
    return c.voice;
}

void AudioBackend::Pause(VoiceId voice) {
    if (int channel = ChannelOf(voice); channel >= 0) Mix_Pause(channel);
}

void AudioBackend::Resume(VoiceId voice) {
    if (int channel = ChannelOf(voice); channel >= 0) Mix_Resume(channel);
}

void AudioBackend::Stop(VoiceId voice) {
    if (int channel = ChannelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        channels_[channel] = Channel{};
    }
}

void AudioBackend::StopAll() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    channels_.assign(kChannels, Channel{});
}

void AudioBackend::SetVolume(VoiceId voice, float volume) {
    if (int channel = ChannelOf(voice); channel >= 0) {
        channels_[channel].volume = volume;
        ApplyVolume(channel);
    }
}

bool AudioBackend::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) && !Mix_Paused(channel);
}

bool AudioBackend::IsPaused(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) && Mix_Paused(channel);
}

void AudioBackend::SetMuted(bool muted) {
    muted_ = muted;
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i) ApplyVolume(i);
}

void AudioBackend::SetBusVolume(AudioBus bus, float volume) {
    busVolume_[static_cast<int>(bus)] = std::clamp(volume, 0.0f, 1.0f);
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i) ApplyVolume(i);
}

}  // namespace engine
