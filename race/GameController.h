#pragma once
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/FailReason.h"
#include "race/GameState.h"
#include "race/GameType.h"
#include "race/PopList.h"
#include "race/RaceSession.h"

namespace engine {
class GameObject;
class ParticleSystem3D;
}  // namespace engine
class AdManager;
class EvnSpawnerLeveled;
class EvnSpawnerUnlimited;
class MusicController;
class Player;
class PlayerSoul;
class TrackSpawner;

// The race controller on the main camera object of each race scene. It builds the player's car
// model, starts the race once the scene has faded in, counts what the player collects, decides
// what a crash leads to (a revive offer or the end), runs the finish with the rescued people, and
// shows the race popups.
class GameController : public engine::Component, public RaceSession {
    SKID_COMPONENT(GameController)
public:
    static constexpr int REVIVES_PER_LEVEL_RACE = 2;
    // The rescued people walk out around the car before the results cover them: the results
    // come this long after the last one set off (or after the finish when nobody was rescued).
    static constexpr float RESULTS_AFTER_WALK_OUT = 1.0f;
    static constexpr float RESULTS_WITHOUT_PEOPLE = 0.5f;
    static constexpr int RESCUE_SPARKLES = 28;

    // The controller of the active race scene: the one on the main camera object.
    static GameController* Find();
    // The race model of a car id: "CarFbx/" + its table name.
    static std::string CarModelPath(int carId);

    engine::Ref<AdManager> adManager;
    GameState _gameState = GameState::Playing;
    GameType gameType = GameType::Level;
    PopList popList;
    int _ranking = 1;
    int _tempRanking = 1;
    float _playerSpeed = 0.0f;
    engine::Ref<engine::GameObject> lastLongPos;
    engine::Ref<engine::GameObject> _player;
    engine::Ref<engine::GameObject> _playerSoul;
    engine::Ref<Player> playerScript;
    engine::Ref<PlayerSoul> playerSoulScript;
    engine::Ref<engine::GameObject> carPlace;
    int _rescuedPeople = 0;
    int _diamondNum = 0;
    int _coinNum = 0;
    int _recoverTimes = REVIVES_PER_LEVEL_RACE;
    engine::Ref<engine::GameObject> evnContainer;
    glm::vec3 recoverPos{0.0f};
    engine::Ref<MusicController> musicCtrl;
    engine::Ref<engine::GameObject> savingImgContainer;
    std::string savingImgPre;                           // template path of the flying rescue icon
    engine::Ref<engine::ParticleSystem3D> rescueBurst;  // sparkles where a person is picked up
    std::vector<std::string> _savedPeopleFbxList;       // template paths, one per person type
    std::array<int, 10> _savePeopleType{};
    std::vector<glm::vec3> _savedPeoplePos;
    engine::Ref<EvnSpawnerUnlimited> _evnSpawnerEndless;
    engine::Ref<EvnSpawnerLeveled> _evnSpawnerLeveled;
    engine::Ref<TrackSpawner> _evnSpawnerArena;
    int _peopleCount = 0;
    std::vector<engine::Ref<engine::GameObject>> _savedPeople;

    void OnTimeToReady();
    void EnablePlayerScript() override;
    void EnablePlayerSoulScript() override;
    void _DisablePlayerScript();
    void SetGameState(GameState state) override { _gameState = state; }
    GameState GetGameState() const override { return _gameState; }
    void ShowPop(const std::string& name) override;
    void HidePop(const std::string& name);
    void ShowFailMenu() override;
    void RecoverGame() override;
    void ShowSucEndMenu() override;
    void ShowGAMEOVERMenu() override;
    void UpdatePeopleGoal() override;
    void UpdateDiamondNum() override { ++_diamondNum; }
    void UpdateCoinNum() override { ++_coinNum; }
    void UpdateSavedPeopleType(int type) override;
    void PlaySavingFlyingAnima(const glm::vec3& peoplePos) override;
    int GetRescuedPeopleNum() const override { return _rescuedPeople; }
    int GetDiamond() const override { return _diamondNum; }
    int GetCoinNum() const override { return _coinNum; }
    int GetRecoverTimes() const { return _recoverTimes; }
    // Why the failure screen shows: a crash (and whether the car fell off the road first) or an
    // Arena finish behind a rival (`_ranking` holds the place).
    FailReason GetFailReason() const override { return _failReason; }
    int GetRanking() const override { return _ranking; }
    // Seconds from the finish to the results screen, for `people` rescued.
    static float ResultsDelay(int people);
    engine::GameObject* GetCarAI(engine::GameObject* parent) override;
    void _ResumeGame();
    void _PauseGame();
    void BackToHome() override;
    void OnRankingLower();

    // RaceSession
    GameType GetGameType() const override { return gameType; }
    void SetGameType(GameType type) override { gameType = type; }
    MusicController* GetMusicController() const override { return musicCtrl.get(); }
    void SetPlayerSpeed(float speed) override { _playerSpeed = speed; }
    float GetPlayerSpeed() const override { return _playerSpeed; }
    int SettleRanking() override { return _ranking = _tempRanking; }
    void SetLastLongPos(engine::GameObject* outPos) override;
    engine::GameObject* GetLastLongPos() const override { return lastLongPos.get(); }
    engine::GameObject* RaceObject() const override { return gameObject(); }
    const std::shared_ptr<char>& lifetimeToken() const override {
        return Component::lifetimeToken();
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RegisterMethods(engine::Methods& methods) override;

private:
    void _GetCar();
    bool _ReviveAllowed();
    void _EndWithoutRevive();
    void EnterEndZone();
    void GameEndAnima();
    void _SavedPeopleGettingOut();
    void _ShowResults();
    engine::GameObject* _PopObject(const std::string& name) const;
    bool _listening = false;
    FailReason _failReason = FailReason::HitObstacle;
};
