#pragma once
#include <string>

#include "race/GameType.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class AdManager;
class DriftJudge;
class FallCue;
class GameController;
class Player;
class TrackSpawner;

// What the race scene's part builders share.
struct RaceSceneParts {
    GameType mode = GameType::Level;
    engine::GameObject* camera = nullptr;
    GameController* ctrl = nullptr;
    AdManager* ads = nullptr;
    engine::GameObject* car = nullptr;
    Player* player = nullptr;
    engine::GameObject* startPoint = nullptr;  // where the distance is measured from
    engine::GameObject* canvas = nullptr;      // the screen canvas "Canvas"
    engine::Text* distanceText = nullptr;
    DriftJudge* judge = nullptr;  // the throw's feedback on the car
    FallCue* fall = nullptr;      // the missed corner's moment on the car
};

// The 3D world: camera rig, light, start road, builder, car, companion, crash volume.
void BuildRaceWorld(RaceSceneParts& parts);
// The live HUD and the captions.
void BuildRaceHud(RaceSceneParts& parts);
// The popups: countdowns, revive offer, failure and results screens, fade.
void BuildRacePopups(RaceSceneParts& parts);
// Where a racing player's steering taps land: the lower part of the screen, from a little above
// its middle (where the car runs) down past the tap hint at the bottom; in layout units from the
// top of the 1080 x 1920 screen. The race screens keep their buttons above it.
inline constexpr float kDriftTapsTop = 880.0f;

// Template path of the flying rescue icon.
inline constexpr const char* kSavingImgTemplate = "Run/UI/SavingImg";
void RegisterRaceUiTemplates();
