/*
 * Plays the race's music, effects and feedback sounds through three audio sources on one object.
 * Awake assigns the sources and reads the sound switch, OnTimeToAwakeMusic picks the track and
 * sets the muting, and PlayMusic starts it, so they are needed in that order.
 */
#include "race/MusicController.h"

#include "core/tuning/MusicManager.h"
#include "data/DBPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"

void MusicController::RegisterMethods(engine::Methods& methods) {
    methods.Add("OnTimeToAwakeMusic", [this] { OnTimeToAwakeMusic(); });
    methods.Add("PlayMusic", [this] { PlayMusic(); });
}

void MusicController::Awake() {
    _isMute = DBPlayer::GetInstance().GetPlaySound() == 0;
    auto sources = gameObject()->GetComponents<engine::AudioSource>();
    // The order of the sources on the object decides their roles: music, effects, feedback.
    // References set beforehand are kept.
    if (!_music && !sources.empty()) _music = sources[0];
    if (!_sound && sources.size() > 1) _sound = sources[1];
    if (!_feel && sources.size() > 2) _feel = sources[2];
}

void MusicController::PlayFeel(const std::string& clipPath) {
    if (_isMute || !_feel) return;
    // The clip is loaded only when the path changes; a repeat just restarts it.
    if (clipPath != _lastFeel) {
        _lastFeel = clipPath;
        _feel->clip = engine::Resources::LoadAudioClip(clipPath);
    }
    _feel->Play();
}

void MusicController::OnTimeToAwakeMusic() {
    if (_isMute) {
        if (_music) _music->SetMute(true);
        if (_sound) _sound->SetMute(true);
        return;
    }
    MusicManager* mgr = MusicManager::GetMusicManager();
    if (mgr && !mgr->musicName.empty() && _music) {
        const auto& names = mgr->musicName;
        const std::string& name =
            names[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(names.size())))];
        _music->clip = engine::Resources::LoadAudioClip("Music/" + name);
        _music->loop = true;
    }
    if (_music) _music->SetMute(false);
    if (_sound) _sound->SetMute(false);
}

// There is no mute test here: silence relies on OnTimeToAwakeMusic having muted the source.
void MusicController::PlayMusic() {
    if (_music) _music->Play();
}

void MusicController::PlaySound(const std::string& clipName) {
    if (_isMute || !_sound) return;
    MusicManager* mgr = MusicManager::GetMusicManager();
    if (mgr) {
        std::string name = clipName;
        // About half of the rescue cheers use the second clip, for variety.
        if (name == CLIP_PEOPLE && engine::Random::Range(0, 2) == 1) name = "wo";
        const std::string& path = mgr->Clip(name);
        // With an empty or unchanged path the source keeps its clip, and Play below starts that
        // one again.
        if (!path.empty() && path != _lastClip) {
            _lastClip = path;
            _sound->clip = engine::Resources::LoadAudioClip(path);
        }
    }
    _sound->Play();
}
