#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

// The race's sound player on the main camera: one music source and one effect source (a new
// effect cuts off the one playing), and a third source for the race's feedback sounds (a thud, a
// "Perfect!" chime) so that they never cut the effect they come with. The player's sound switch
// is read once, when it is created.
class MusicController : public engine::Component {
    SKID_COMPONENT(MusicController)
public:
    static constexpr const char* CLIP_GOLD = "gold";
    static constexpr const char* CLIP_DIAMOND = "diamond";
    static constexpr const char* CLIP_PEOPLE = "woho";
    static constexpr const char* CLIP_CRASH = "bo";
    static constexpr const char* CLIP_CLAP = "clap";
    static constexpr const char* CLIP_COUNT = "count";
    static constexpr const char* CLIP_DRIFT = "drift";
    static constexpr const char* CLIP_GAINGOLD = "gainGold";
    static constexpr const char* CLIP_GAUNDIAMOND = "gainDiamond";

    engine::Ref<engine::AudioSource> _music;
    engine::Ref<engine::AudioSource> _sound;
    engine::Ref<engine::AudioSource> _feel;
    bool _isMute = true;

    void PlaySound(const std::string& clipName);
    // A feedback sound by its resource path ("Sound/thud").
    void PlayFeel(const std::string& clipPath);
    const std::string& LastFeelPath() const { return _lastFeel; }
    void PlayMusic();
    void OnTimeToAwakeMusic();

    void Awake() override;
    void RegisterMethods(engine::Methods& methods) override;

private:
    std::string _lastClip;
    std::string _lastFeel;
};
