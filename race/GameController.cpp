/*
 * Runs one race from the car's creation to the end screen. Awake builds the player's car, Start
 * finds the car, the track builder and the sound, and OnTimeToReady sets the builder, the music
 * and the first pop-up going; EnablePlayerScript then lets the car drive. A crash goes through
 * ShowFailMenu to a revive offer or an end screen, a finish through ShowSucEndMenu or
 * ShowGAMEOVERMenu. `_gameState` keeps late crash reports from ending a run twice, and the time
 * scale freezes or releases the game around the screens.
 */
#include "race/GameController.h"

#include <algorithm>

#include "core/AdManager.h"
#include "core/EventCenter.h"
#include "core/PlayerInfo.h"
#include "data/DBPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "engine/world/ParticleSystem3D.h"
#include "race/EvnSpawnerLeveled.h"
#include "race/EvnSpawnerUnlimited.h"
#include "race/LevelInfo.h"
#include "race/MusicController.h"
#include "race/Player.h"
#include "race/PlayerCollision.h"
#include "race/PlayerCollisionWall.h"
#include "race/PlayerSoul.h"
#include "race/PopName.h"
#include "race/RealtimeData.h"
#include "race/RoadLevel.h"
#include "race/SavingPeopleGetOut.h"
#include "race/Tags.h"
#include "race/content/CarModels.h"
#include "race/content/TrackPieceNames.h"

// The controller must sit on the object tagged as the main camera, or neither this nor
// RaceSession::Running() finds it. Null when there is no such camera or it carries no controller.
GameController* GameController::Find() {
    engine::GameObject* camera = engine::GameObject::FindWithTag(engine::Camera::kMainCameraTag);
    return camera ? camera->GetComponent<GameController>() : nullptr;
}

RaceSession* RaceSession::Running() { return GameController::Find(); }

std::string GameController::CarModelPath(int carId) {
    const auto& names = CarModels::ModelNames();
    // An id outside the table, negative or too large, falls back to model 0, so a bad stored id
    // still gives a car.
    if (carId < 0 || carId >= static_cast<int>(names.size())) carId = 0;
    return std::string("CarFbx/") + names[static_cast<size_t>(carId)];
}

void GameController::SetLastLongPos(engine::GameObject* outPos) { lastLongPos = outPos; }

void GameController::RegisterMethods(engine::Methods& methods) {
    methods.Add("OnTimeToReady", [this] { OnTimeToReady(); });
    methods.Add("_SavedPeopleGettingOut", [this] { _SavedPeopleGettingOut(); });
    methods.Add("BackToHome", [this] { BackToHome(); });
    methods.Add("_ShowResults", [this] { _ShowResults(); });
}

void GameController::Awake() { _GetCar(); }

void GameController::_GetCar() {
    if (!carPlace) return;
    engine::GameObject* anima = carPlace->Find(TrackPieceNames::CAR_ANIMA);
    if (!anima) return;
    const int carId = DBPlayer::GetInstance().GetUsingCar();
    engine::GameObject* model = engine::Templates::Instantiate(CarModelPath(carId), anima);
    if (!model) return;
    model->SetLocalPosition(glm::vec3(0.0f));
    model->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    model->SetLocalScale(glm::vec3(1.5f));
    // The pickup and crash handlers arrive with the instantiated model, so the link to this race
    // can only be made here.
    if (auto* pickup = model->GetComponent<PlayerCollision>()) pickup->session = this;
    if (auto* crash = model->GetComponentInChildren<PlayerCollisionWall>(true))
        crash->session = this;
}

// Rivals are built from the same templates as the player's car, so the pickup handler, the box
// collider and the obstacle collider are removed or switched off here. Null when the template
// cannot be instantiated.
engine::GameObject* GameController::GetCarAI(engine::GameObject* parent) {
    const int id = engine::Random::Range(0, CarModels::COUNT);
    engine::GameObject* model = engine::Templates::Instantiate(CarModelPath(id), parent);
    if (!model) return nullptr;
    model->SetLocalPosition(glm::vec3(0.0f));
    model->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    model->SetLocalScale(glm::vec3(1.5f));
    if (auto* pickup = model->GetComponent<PlayerCollision>())
        engine::GameObject::DestroyComponent(pickup);
    if (auto* box = model->GetComponent<engine::BoxCollider>())
        engine::GameObject::DestroyComponent(box);
    if (engine::GameObject* obs = model->Find(TrackPieceNames::OBS_COLLIDER)) obs->SetActive(false);
    return model;
}

void GameController::Start() {
    engine::Time::SetTargetFrameRate(120);
    _player = engine::GameObject::FindWithTag(Tags::PLAYER);
    if (_player) playerScript = _player->GetComponent<Player>();
    _playerSoul = engine::GameObject::FindObject("PlayerSoul");
    if (!musicCtrl) musicCtrl = gameObject()->GetComponent<MusicController>();
    _savePeopleType.fill(0);
    _savedPeoplePos = {{0, 0, 5}, {-3, 0, 5}, {3, 0, 5}, {-6, 0, 5}, {6, 0, 5},
                       {1, 0, 9}, {-2, 0, 9}, {4, 0, 9}, {-5, 0, 9}, {7, 0, 9}};
    if (engine::GameObject* env = engine::GameObject::FindWithTag(Tags::ENV_CONTAINER)) {
        if (!evnContainer) evnContainer = env;
        if (gameType == GameType::Unlimited) {
            _evnSpawnerEndless = env->GetComponent<EvnSpawnerUnlimited>();
        } else {
            _evnSpawnerLeveled = env->GetComponent<EvnSpawnerLeveled>();
            // The Arena builder shares the builder base; its own class comes with the Arena scene.
            TrackSpawner* any = env->GetComponent<TrackSpawner>();
            // A builder that is neither the Level nor the Endless one is taken as the Arena's. In
            // an Arena `_evnSpawnerLeveled` therefore stays null.
            if (any && any != _evnSpawnerLeveled.get() && !dynamic_cast<EvnSpawnerUnlimited*>(any))
                _evnSpawnerArena = any;
        }
    }
    EventCenter::AddListener(EventTypeGame::RankingLower,
                             EventCallback(this, &GameController::OnRankingLower));
    _listening = true;
}

void GameController::OnDestroy() {
    if (_listening)
        EventCenter::RemoveListener(EventTypeGame::RankingLower,
                                    EventCallback(this, &GameController::OnRankingLower));
}

void GameController::OnRankingLower() { ++_tempRanking; }

// The builder is woken before the first pop-up is shown. Level 1 opens with the lesson instead of
// the countdown, and only Level mode wakes the weather object here.
void GameController::OnTimeToReady() {
    if (evnContainer) evnContainer->SendMessage("OnTimeToAwake");
    if (gameType == GameType::Level && PlayerInfo::GetInstance().GetLevel() == 1)
        ShowPop(PopName::TEACHING);
    else
        ShowPop(PopName::READY);
    gameObject()->SendMessage("OnTimeToAwakeMusic");
    if (gameType == GameType::Level && popList.weather)
        popList.weather->SendMessage("OnTimeToAwake");
}

void GameController::EnablePlayerScript() {
    if (playerScript) playerScript->SetEnabled(true);
    EventCenter::Broadcast(EventTypeGame::BeginPlaying);
}

void GameController::EnablePlayerSoulScript() {
    if (playerSoulScript) playerSoulScript->SetEnabled(true);
}

void GameController::_DisablePlayerScript() {
    if (playerScript) playerScript->SetEnabled(false);
}

// Maps a pop-up name to its scene object, null for an unknown name. The pointer is not in this
// list, so ShowPop cannot bring the tap hint back once HidePop has removed it.
engine::GameObject* GameController::_PopObject(const std::string& name) const {
    if (name == PopName::READY) return popList.readyCount.get();
    if (name == PopName::WEATHER) return popList.weather.get();
    if (name == PopName::RIBBON) return popList.ribbon.get();
    if (name == PopName::GAME_OVER) return popList.gameOverFail.get();
    if (name == PopName::TEACHING) return popList.teaching.get();
    if (name == PopName::RECOVER_READY) return popList.reviveReadyCount.get();
    if (name == PopName::GAME_SUC) return popList.gameOverSuc.get();
    if (name == PopName::RECOVER_AD) return popList.reviveAd.get();
    return nullptr;
}

void GameController::ShowPop(const std::string& name) {
    if (engine::GameObject* pop = _PopObject(name)) pop->SetActive(true);
}

void GameController::HidePop(const std::string& name) {
    engine::GameObject* pop = nullptr;
    if (name == PopName::POINTER) pop = popList.pointer.get();
    if (name == PopName::WEATHER) pop = popList.weather.get();
    if (pop) pop->SetActive(false);
}

// A revive needs a loaded rewarded video and a builder whose piece count is far enough on. In
// Endless mode, with the usual seven live pieces, the count must be at least 10; in Level mode, a
// level of 20 pieces needs 23. A builder that was not found sets no condition.
bool GameController::_ReviveAllowed() {
    if (!adManager || !adManager->IsRewardedVideoLoaded()) return false;
    if (_evnSpawnerLeveled &&
        _evnSpawnerLeveled->GetForestCount() < LevelInfo::GetInstance().GetForestNum() + 3)
        return false;
    if (_evnSpawnerEndless &&
        _evnSpawnerEndless->GetForestCount() < _evnSpawnerEndless->GetActiveForestCount() + 3)
        return false;
    return true;
}

void GameController::ShowFailMenu() {
    // A run that has ended (finished, or over on its screen) is not ended again by a late contact.
    if (_gameState == GameState::Suc || _gameState == GameState::End) return;
    if (_gameState == GameState::Shock) {
        // A second report of the crash on offer (the car can touch two walls in one step) uses
        // nothing up. Once the offer no longer holds (no video any more) while it still shows,
        // the run ends as a crash without a revive would.
        engine::GameObject* offer = popList.reviveAd.get();
        if (_ReviveAllowed() || !offer || !offer->activeSelf()) return;
        _DisablePlayerScript();
        _PauseGame();
        offer->SetActive(false);
        _EndWithoutRevive();
        return;
    }
    // The height is read now, while the car is still where it crashed: below the road means a
    // fall, anything else an obstacle.
    _failReason = _player && RoadLevel::BelowRoad(_player->position()) ? FailReason::FellOff
                                                                       : FailReason::HitObstacle;
    _DisablePlayerScript();
    _PauseGame();
    // "Tap to drift" asks for what the player can no longer do: it goes with the crash, as it
    // goes at the finish, and stays gone under the offer and the screens (and after a revive).
    HidePop(PopName::POINTER);
    // An Arena crash is final, and so is a Level crash with no revives left. Endless runs are not
    // limited by `_recoverTimes`; for them _ReviveAllowed alone decides.
    if (gameType == GameType::Arena || (gameType == GameType::Level && _recoverTimes == 0)) {
        _gameState = GameState::End;
        ShowPop(PopName::GAME_OVER);
        return;
    }
    if (_ReviveAllowed()) {
        // Lifts the pause set above, so that time runs under the offer while the car stays still
        // with its Player disabled.
        _ResumeGame();
        _gameState = GameState::Shock;
        ShowPop(PopName::RECOVER_AD);
        --_recoverTimes;
        return;
    }
    _EndWithoutRevive();
}

// An Endless run has no finish line, so its last crash leads to the results screen with time
// running. The other modes get the failure screen and stay paused.
void GameController::_EndWithoutRevive() {
    _gameState = GameState::End;
    if (gameType == GameType::Unlimited) {
        _ResumeGame();
        ShowPop(PopName::GAME_SUC);
    } else {
        ShowPop(PopName::GAME_OVER);
    }
}

// Puts the car back on the first live vertical piece, at its recovery marker or, without one, at
// the piece's own position. The piece has to be vertical because the car is turned to the identity
// heading, +z. Body, model holder and the Player's direction are reset together, or they would
// disagree about where the car is going. With no such piece, the last `recoverPos` is used. The
// Player stays disabled until EnablePlayerScript is called.
void GameController::RecoverGame() {
    TrackSpawner* spawner = gameType == GameType::Unlimited
                                ? static_cast<TrackSpawner*>(_evnSpawnerEndless.get())
                                : static_cast<TrackSpawner*>(_evnSpawnerLeveled.get());
    engine::GameObject* piece = spawner ? spawner->GetFirstActiveVerTrackNode() : nullptr;
    if (piece) {
        engine::GameObject* marker = piece->Find(TrackPieceNames::RECOVER_POS);
        recoverPos = marker ? marker->position() : piece->position();
    }
    if (_player) {
        _player->SetPosition(glm::vec3(recoverPos.x, 0.0f, recoverPos.z));
        _player->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (engine::GameObject* anima = _player->Find(TrackPieceNames::CAR_ANIMA))
            anima->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (_playerSoul) _playerSoul->SetPosition(_player->position());
    }
    if (playerScript) playerScript->ResetDirection();
    ShowPop(PopName::RECOVER_READY);
}

void GameController::EnterEndZone() {
    if (_player) {
        _player->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (engine::GameObject* anima = _player->Find(TrackPieceNames::CAR_ANIMA))
            anima->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    HidePop(PopName::POINTER);
}

// GameEndAnima must come before ResultsDelay, since it fills and caps `_peopleCount`, from which
// the delay is worked out. The time scale is restored before the walk-out and the results are
// scheduled.
void GameController::ShowSucEndMenu() {
    _gameState = GameState::Suc;
    _DisablePlayerScript();
    _ResumeGame();
    EnterEndZone();
    GameEndAnima();
    Invoke("_ShowResults", ResultsDelay(_peopleCount));
    if (musicCtrl) musicCtrl->PlaySound(MusicController::CLIP_CLAP);
    EventCenter::Broadcast(EventTypeGame::GameOver);
}

// Three people leave at 0.2, 0.3 and 0.4 seconds, so the results wait 0.4 seconds plus
// RESULTS_AFTER_WALK_OUT.
float GameController::ResultsDelay(int people) {
    // The walk-out's first person sets off after 0.2 s, one more every 0.1 s.
    return people > 0 ? 0.2f + 0.1f * static_cast<float>(people - 1) + RESULTS_AFTER_WALK_OUT
                      : RESULTS_WITHOUT_PEOPLE;
}

void GameController::_ShowResults() { ShowPop(PopName::GAME_SUC); }

void GameController::ShowGAMEOVERMenu() {
    // The state is Suc although the race was lost: the run did reach the finish, and this state
    // makes ShowFailMenu ignore a later contact.
    _gameState = GameState::Suc;
    _failReason = FailReason::FinishedBehind;
    _DisablePlayerScript();
    _ResumeGame();
    EnterEndZone();
    ShowPop(PopName::GAME_OVER);
    if (musicCtrl) musicCtrl->PlaySound(MusicController::CLIP_CLAP);
    EventCenter::Broadcast(EventTypeGame::GameOver);
}

// Creates one hidden figure for each person rescued, grouped by type, from the counts kept by
// UpdateSavedPeopleType. Types beyond the end of the template list are skipped, and a template
// that fails to instantiate is not counted.
void GameController::GameEndAnima() {
    for (int t = 0; t < 10; ++t) {
        for (int i = 0; i < _savePeopleType[static_cast<size_t>(t)]; ++i) {
            if (t >= static_cast<int>(_savedPeopleFbxList.size())) break;
            engine::GameObject* person =
                engine::Templates::Instantiate(_savedPeopleFbxList[static_cast<size_t>(t)]);
            if (!person) continue;
            person->SetPosition(glm::vec3(0.0f));
            person->SetActive(false);
            _savedPeople.emplace_back(person);
            ++_peopleCount;
        }
    }
    // There are ten places to walk to, so at most ten people get out; figures beyond the tenth
    // stay hidden. The cap also keeps the place index in _SavedPeopleGettingOut from going below
    // 0.
    _peopleCount = std::min(_peopleCount, 10);
    InvokeRepeating("_SavedPeopleGettingOut", 0.2f, 0.1f);
}

// Sends out one person per call, from the highest index down, and cancels its own repetition when
// none is left. With three people, figures 2, 1 and 0 take places 7, 8 and 9 of `_savedPeoplePos`.
void GameController::_SavedPeopleGettingOut() {
    if (_peopleCount <= 0) {
        CancelInvoke("_SavedPeopleGettingOut");
        return;
    }
    engine::GameObject* person = _savedPeople[static_cast<size_t>(_peopleCount - 1)].get();
    if (person) {
        person->SetParent(_player.get());
        person->SetLocalPosition(glm::vec3(0.0f));
        // The destination is set before the figure is activated, so it is already there when the
        // walk begins.
        if (auto* walk = person->GetComponent<SavingPeopleGetOut>())
            walk->_finishing = _savedPeoplePos[static_cast<size_t>(10 - _peopleCount)];
        person->SetActive(true);
    }
    --_peopleCount;
}

void GameController::UpdatePeopleGoal() {
    ++_rescuedPeople;
    if (popList.realtimeData)
        if (auto* hud = popList.realtimeData->GetComponent<RealtimeData>())
            hud->UpdatePeopleGoal(_rescuedPeople);
}

// Only types 0 to 9 have a counter; any other value is ignored.
void GameController::UpdateSavedPeopleType(int type) {
    if (type >= 0 && type < 10) ++_savePeopleType[static_cast<size_t>(type)];
}

// The sparkles play at the rescued person's place in the world, while the icon belongs to the
// interface. Its start point is therefore projected to the screen and then mapped from window to
// canvas coordinates; without a canvas above the container the screen point is used as it is. The
// sparkles still appear when the icon cannot be made.
void GameController::PlaySavingFlyingAnima(const glm::vec3& peoplePos) {
    if (rescueBurst) {
        rescueBurst->gameObject()->SetPosition(peoplePos + glm::vec3(0.0f, 1.2f, 0.0f));
        rescueBurst->Emit(RESCUE_SPARKLES);
    }
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !savingImgContainer || savingImgPre.empty()) return;
    const glm::vec3 screen = camera->WorldToScreenPoint(peoplePos);
    engine::GameObject* icon =
        engine::Templates::Instantiate(savingImgPre, savingImgContainer.get());
    if (!icon) return;
    glm::vec2 canvasPoint(screen.x, screen.y);
    if (auto* canvas = savingImgContainer->GetComponentInParent<engine::Canvas>()) {
        auto mapping =
            canvas->rootCanvas()->ComputeMapping(engine::Screen::width(), engine::Screen::height());
        canvasPoint = mapping.FromWindow(canvasPoint);
    }
    icon->SetPosition(glm::vec3(canvasPoint, 0.0f));
    icon->SetLocalScale(glm::vec3(12.0f));
    icon->SetActive(true);
}

void GameController::_ResumeGame() { engine::Time::SetTimeScale(1.0f); }

void GameController::_PauseGame() { engine::Time::SetTimeScale(0.0f); }

void GameController::BackToHome() {
    // A run that ended on the failure screen after a crash left the time scale at 0, so it is
    // restored before the menu loads.
    engine::Time::SetTimeScale(1.0f);
    engine::SceneManager::LoadScene("MainMenu");
}
