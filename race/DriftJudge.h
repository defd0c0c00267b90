#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class FollowPlayer;
class MusicController;
class Player;
class TrackSpawner;

// The feedback of each throw through a corner: the follow camera kicks out towards the turn and
// springs back, and a tap made in the best moment, the one that lands the car on the next piece's
// centre line, shows "Perfect!" with a chime; perfect throws in a row count up a combo
// ("Perfect! x3"). It judges only; the throw itself is the car's own rule. It sits on the car
// before the Player, so that it measures the corner in the tick of the tap.
class DriftJudge : public engine::Component {
    SKID_COMPONENT(DriftJudge)
public:
    // How far (units across the next piece) the predicted line may miss its centre and still count.
    static constexpr float PERFECT_WINDOW = 1.2f;
    static constexpr float CUE_SECONDS = 0.9f;
    static constexpr float KICK = 0.9f;  // units of the camera kick
    static constexpr const char* CLIP_PERFECT = "Sound/perfect";

    engine::Ref<Player> player;
    engine::Ref<FollowPlayer> follow;
    engine::Ref<MusicController> musicCtrl;
    engine::Ref<engine::GameObject> cue;  // the "Perfect!" notice
    engine::Ref<engine::Text> cueText;

    int Combo() const { return _combo; }
    int Perfects() const { return _perfects; }
    // The throw: the car's tap has just flipped its heading.
    void OnThrow();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RegisterMethods(engine::Methods& methods) override;

private:
    void _HideCue();
    engine::Ref<TrackSpawner> _spawner;
    size_t _nextCorner = 0;
    bool _judged = false;  // the tick's measurement holds
    float _miss = 0.0f;    // how far off the centre line a throw in this tick would land
    int _combo = 0;
    int _perfects = 0;
};
