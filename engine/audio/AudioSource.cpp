/*
 * Turns a source's volume, mute and play state into calls on the shared mixer. Play keeps one main
 * voice in voice_, while PlayOneShot collects further voices with their scales in oneShots_, so a
 * later volume or mute change reaches both kinds. Pause and UnPause touch the main voice alone;
 * Stop ends them all, and disabling or destroying the source goes through it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace engine {
namespace {
std::function<bool()>& muteHook() {
    static std::function<bool()> hook;
    return hook;
}
}  // namespace

void AudioSource::SetGlobalMuteHook(std::function<bool()> isMuted) {
    muteHook() = std::move(isMuted);
}

// The empty hook is tested first because calling an empty std::function throws.
bool AudioSource::GloballyMuted() { return muteHook() && muteHook()(); }

void AudioSource::SetCategoryVolume(AudioBus category, float volume) {
    AudioBackend::Get().SetBusVolume(category, std::clamp(volume, 0.0f, 1.0f));
}

float AudioSource::CategoryVolume(AudioBus category) {
    return AudioBackend::Get().BusVolume(category);
}

// Clamped after scaling: volume 0.5 with scale 3 gives 1.5, sent as 1.
float AudioSource::EffectiveVolume(float scale) const {
    return mute_ ? 0.0f : std::clamp(volume_ * scale, 0.0f, 1.0f);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioBackend& mixer = AudioBackend::Get();
    if (voice_) mixer.SetVolume(voice_, EffectiveVolume());
    for (auto& [voice, scale] : oneShots_) mixer.SetVolume(voice, EffectiveVolume(scale));
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    // Sends the unchanged volume again so the voices pick up the new mute_; volume_ survives for
    // unmuting.
    SetVolume(volume_);
}

void AudioSource::Play() {
    AudioBackend& mixer = AudioBackend::Get();
    if (voice_) mixer.Stop(voice_);
    voice_ = 0;
    // Cleared before the early return, so a Play without a clip or under the global mute still
    // ends the old sound and its pause.
    paused_ = false;
    playing_ = false;
    if (!clip || GloballyMuted()) return;
    voice_ = mixer.Play(clip, loop, EffectiveVolume(), category);
    playing_ = true;
}

void AudioSource::Pause() {
    if (!playing_) return;
    if (voice_) AudioBackend::Get().Pause(voice_);
    playing_ = false;
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    if (voice_) AudioBackend::Get().Resume(voice_);
    paused_ = false;
    playing_ = true;
}

void AudioSource::Stop() {
    AudioBackend& mixer = AudioBackend::Get();
    if (voice_) mixer.Stop(voice_);
    for (auto& [voice, scale] : oneShots_) mixer.Stop(voice);
    oneShots_.clear();
    voice_ = 0;
    playing_ = false;
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    const AudioBackend& mixer = AudioBackend::Get();
    if (!mixer.IsOpen()) return true;  // silent: the source's own state
    // playing_ stays set when a clip runs out by itself, so an open mixer has the last word.
    return voice_ != 0 && mixer.IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || GloballyMuted()) return;
    AudioBackend& mixer = AudioBackend::Get();
    // Drops finished voices before adding one, so the list does not grow with every shot; paused
    // ones stay.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [&mixer](const auto& v) {
                                       return !mixer.IsPlaying(v.first) && !mixer.IsPaused(v.first);
                                   }),
                    oneShots_.end());
    if (VoiceId v = mixer.Play(oneShot, false, EffectiveVolume(volumeScale), category))
        oneShots_.emplace_back(v, volumeScale);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
