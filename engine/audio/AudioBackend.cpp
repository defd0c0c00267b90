/*
 * Plays sounds on a fixed pool of SDL_mixer channels and music on the mixer's separate music
 * stream, and hands out voice ids instead of channel numbers. Play records the clip, volume and
 * bus in a slot, sets the level and only then starts the sound. Later calls find the slot through
 * ChannelOf and do nothing for an unknown id. Levels are computed in ApplyVolume from the voice,
 * its bus, the mute flag and the share left to effects.
 */
#include "engine/audio/AudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Also the length of channels_ while the device is open, so one number indexes both the mixer and
// the records.
constexpr int kChannels = 32;
}

AudioBackend& AudioBackend::Get() {
    static AudioBackend* backend = new AudioBackend();  // outlives every clip and source
    return *backend;
}

bool AudioBackend::Open() {
    if (IsOpen()) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log(std::string("Audio: no audio driver (") + SDL_GetError() +
                    "); the game stays silent");
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    // Flags 0: the mixer converts to the format asked for instead of following the device.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        engine::Log(std::string("Audio: no audio device (") + Mix_GetError() +
                    "); the game stays silent");
        // Undoes the steps above in reverse, so a later Open starts from the beginning.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    channels_.assign(kChannels, Channel{});
    AudioDevice::Opened();
    return true;
}

void AudioBackend::Close() {
    if (!IsOpen()) return;
    // Playback halts before the records go, because they may be the last to hold clips the mixer
    // is reading. The mixer closes after that, so clips released here free their chunks while it
    // is still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    channels_.clear();
    music_ = Channel{};
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    AudioDevice::Closed();
}

// Returns -1 when nothing matches, distinct from kMusicChannel, which is negative as well. Voice 0
// is refused first because empty slots carry it. A finished sound is still found until its slot is
// reused.
int AudioBackend::ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    if (voice == music_.voice) return kMusicChannel;
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].voice == voice) return static_cast<int>(i);
    return -1;
}

void AudioBackend::ApplyVolume(int channel) {
    const Channel& c = channel == kMusicChannel ? music_ : channels_[channel];
    const float share = c.bus == AudioBus::Effects ? effectsShare_ : 1.0f;
    const float volume =
        muted_ ? 0.0f : std::clamp(c.volume * BusVolume(c.bus) * share, 0.0f, 1.0f);
    // Rounds to the nearest mixer step: volume 0.8 on a bus at 0.5 with a share of 0.5 is 0.2, and
    // 0.2 * 128 + 0.5 gives 26.
    const int level = static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f);
    if (channel == kMusicChannel) {
        Mix_VolumeMusic(level);
    } else {
        Mix_Volume(channel, level);
    }
}

VoiceId AudioBackend::PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    Mix_Music* music = clip->Music();
    if (!music) return 0;
    // The old stream stops before its record is overwritten, which may release its clip. A clip
    // that gives no stream has returned by now and leaves the current music playing.
    Mix_HaltMusic();
    // The clip stays held while the stream reads its bytes.
    music_ = Channel{nextVoice_++, clip, volume, AudioBus::Music};
    ApplyVolume(kMusicChannel);
    // Here 1 means a single play, while Mix_PlayChannel counts extra repeats and takes 0 for the
    // same.
    if (Mix_PlayMusic(music, loop ? -1 : 1) < 0) {
        music_ = Channel{};
        return 0;
    }
    return music_.voice;
}

// The new effect is not playing yet, so the caller passes it in as `starting`: two sounding plus
// one new give each a third. Paused effects count too, since the mixer reports them as playing.
void AudioBackend::DuckEffects(int starting) {
    int playing = starting;
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
        if (channels_[i].bus == AudioBus::Effects && channels_[i].voice != 0 && Mix_Playing(i))
            ++playing;
    effectsShare_ = 1.0f / static_cast<float>(std::max(1, playing));
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
        if (channels_[i].bus == AudioBus::Effects) ApplyVolume(i);
}

VoiceId AudioBackend::Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume,
                           AudioBus bus) {
    if (!IsOpen() || !clip) return 0;
    if (bus == AudioBus::Music) return PlayMusic(clip, loop, volume);
    Mix_Chunk* chunk = clip->Chunk();
    if (!chunk) return 0;
    // A free channel: one that has finished (its clip can be let go) or never played.
    int channel = -1;
    for (int i = 0; i < kChannels && channel < 0; ++i)
        if (!Mix_Playing(i)) channel = i;
    if (channel < 0) return 0;  // every channel busy: this sound is dropped
    Channel& c = channels_[channel];
    // Overwriting the slot releases the finished clip. It must be filled before the volume calls
    // below, which read it.
    c = Channel{nextVoice_++, clip, volume, bus};
    // The share is set before the new effect sounds, so the sum never peaks past full scale.
    if (bus == AudioBus::Effects)
        DuckEffects(1);
    else
        ApplyVolume(channel);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        // Forgets the voice that did not start, so no id leads to it.
        c = Channel{};
        return 0;
    }
    return c.voice;
}

void AudioBackend::Pause(VoiceId voice) {
    if (int channel = ChannelOf(voice); channel >= 0)
        Mix_Pause(channel);
    else if (channel == kMusicChannel)
        Mix_PauseMusic();
}

void AudioBackend::Resume(VoiceId voice) {
    if (int channel = ChannelOf(voice); channel >= 0)
        Mix_Resume(channel);
    else if (channel == kMusicChannel)
        Mix_ResumeMusic();
}

void AudioBackend::Stop(VoiceId voice) {
    if (ChannelOf(voice) == kMusicChannel) {
        Mix_HaltMusic();
        music_ = Channel{};
    }
    // Looked up afresh: music stopped just above is no longer found, so this part is skipped.
    if (int channel = ChannelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        channels_[channel] = Channel{};
    }
}

void AudioBackend::StopAll() {
    if (!IsOpen()) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Reset rather than emptied, because Play indexes these slots while the device stays open.
    channels_.assign(kChannels, Channel{});
    music_ = Channel{};
}

void AudioBackend::SetVolume(VoiceId voice, float volume) {
    const int channel = ChannelOf(voice);
    // The volume is stored as given and only the final product is clamped, so later bus or mute
    // changes start from the caller's value.
    if (channel == kMusicChannel) music_.volume = volume;
    if (channel >= 0) channels_[channel].volume = volume;
    if (channel >= 0 || channel == kMusicChannel) ApplyVolume(channel);
}

bool AudioBackend::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    // The mixer reports a paused sound as playing, hence the second test.
    if (channel == kMusicChannel) return Mix_PlayingMusic() && !Mix_PausedMusic();
    return channel >= 0 && Mix_Playing(channel) && !Mix_Paused(channel);
}

bool AudioBackend::IsPaused(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    if (channel == kMusicChannel) return Mix_PlayingMusic() && Mix_PausedMusic();
    return channel >= 0 && Mix_Playing(channel) && Mix_Paused(channel);
}

// With the device closed there are no slots and no music, so a mute or bus volume set then is just
// stored and takes effect when something plays.
void AudioBackend::ApplyAllVolumes() {
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i) ApplyVolume(i);
    if (music_.voice) ApplyVolume(kMusicChannel);
}

void AudioBackend::SetMuted(bool muted) {
    muted_ = muted;
    ApplyAllVolumes();
}

void AudioBackend::SetBusVolume(AudioBus bus, float volume) {
    busVolume_[static_cast<int>(bus)] = std::clamp(volume, 0.0f, 1.0f);
    ApplyAllVolumes();
}

}  // namespace engine
