#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class ParticleSystem3D;
}  // namespace engine
class FollowPlayer;
class MusicController;
class Player;

// Makes a missed corner read: the moment the car leaves the road, the live counters stop where
// the road ended, the follow camera holds and shakes, dust rises at the edge and a thud sounds.
// The car still falls until the crash volume below the course meets it, which ends the run as
// before; the tap hint goes at once, so "Tap to drift" never hangs over the empty sky of the fall
// (nothing in the race shows it again). When a revive puts the car back on the road, the
// counters and the camera go on.
class FallCue : public engine::Component {
    SKID_COMPONENT(FallCue)
public:
    static constexpr const char* CLIP_THUD = "Sound/thud";
    static constexpr int DUST_PUFFS = 36;

    engine::Ref<Player> player;
    // The live counters that stop (the distance HUD, the Level progress bar).
    engine::Ref<engine::Component> hud, progress;
    // The race's tap hint ("Pointer").
    engine::Ref<engine::GameObject> tapHint;
    engine::Ref<FollowPlayer> follow;
    engine::Ref<MusicController> musicCtrl;
    engine::Ref<engine::ParticleSystem3D> dust;

    bool Fell() const { return _fell; }

    void LateUpdate() override;

private:
    void _Fall();
    void _Resume();
    bool _fell = false;
};
