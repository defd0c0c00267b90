#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class ArenaRoad;

// The place label over a car of the Arena: its race place as a number, or the crown while it
// leads (and once the player has won).
class ArenaCanvas : public engine::Component {
    SKID_COMPONENT(ArenaCanvas)
public:
    engine::Ref<engine::GameObject> mainCamera;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::GameObject> huangguan;
    engine::Ref<ArenaRoad> arenaRoad;

    void First();
    void BeginPlaying() { _raceBegun = true; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool _listening = false;
    bool _raceBegun = false;
};
