/*
 * Drives an Arena rival by itself. Each frame it moves, probes the ground it has reached, decides
 * whether to turn, applies the turn and updates the crown. Start leaves the component disabled
 * until BeginPlaying enables it, and GameOver disables it again. The piece under the car supplies
 * both the exit to turn before and the place copied into its own ArenaRoad.
 */
#include "race/OtherPlayer.h"

#include "core/EventCenter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "race/ArenaRoad.h"
#include "race/RaceSession.h"
#include "race/Tags.h"
#include "race/content/TrackPieceNames.h"

void OtherPlayer::Awake() {
    if (!_gameCtrl) _gameCtrl = RaceSession::Running();
    _car = gameObject()->Find(TrackPieceNames::CAR_ANIMA);
    if (_gameCtrl && _car) _gameCtrl->GetCarAI(_car.get());
}

void OtherPlayer::OnEnable() {
    if (!_gameCtrl) _gameCtrl = RaceSession::Running();
    _huangguan = gameObject()->Find(TrackPieceNames::CROWN);
    if (_gameCtrl && _gameCtrl->GetGameType() != GameType::Unlimited) {
        // Set a little below the player's speed: a player at 20 gives a rival at 18.
        _runSpeed = _gameCtrl->GetPlayerSpeed() - SPEED_BELOW_PLAYER;
        turningSpeed = turning;
        _carturningSpeed = 2.0f;
    }
    _SetUpDriving();
}

void OtherPlayer::Start() {
    EventCenter::AddListener(EventTypeGame::BeginPlaying,
                             EventCallback(this, &OtherPlayer::BeginPlaying));
    EventCenter::AddListener(EventTypeGame::GameOver, EventCallback(this, &OtherPlayer::GameOver));
    EventCenter::AddListener(EventTypeGame::First, EventCallback(this, &OtherPlayer::First));
    // The listeners stay registered while the component is disabled and go only in OnDestroy;
    // otherwise BeginPlaying could not wake it.
    _listening = true;
    SetEnabled(false);
}

void OtherPlayer::OnDestroy() {
    if (!_listening) return;
    EventCenter::RemoveListener(EventTypeGame::BeginPlaying,
                                EventCallback(this, &OtherPlayer::BeginPlaying));
    EventCenter::RemoveListener(EventTypeGame::GameOver,
                                EventCallback(this, &OtherPlayer::GameOver));
    EventCenter::RemoveListener(EventTypeGame::First, EventCallback(this, &OtherPlayer::First));
}

void OtherPlayer::BeginPlaying() { SetEnabled(true); }

void OtherPlayer::GameOver() { SetEnabled(false); }

void OtherPlayer::First() { _SetActive(_huangguan.get(), false); }

void OtherPlayer::Update() {
    const float dt = engine::Time::deltaTime();
    _ForwardStep(dt);
    _Decide();
    _TurnMotion(dt);
    _UpdateCrown();
}

// Without ground under the car, nothing changes in this frame: neither its direction nor its
// place.
void OtherPlayer::_Decide() {
    Ground g;
    if (!_ProbeGround(g)) return;
    const std::string& name = g.collider->name();
    if (name == TrackPieceNames::AI_START) {
        // The start road: the first turn, onto the course; the rival's place is not taken here.
        if (g.exit && g.exit->position().z - gameObject()->position().z < autoTurn && !_direction)
            _Switch(true, name);
        return;
    }
    if (g.exit) {
        const float toGo = _DistanceToExit(*g.exit);
        // With autoTurn at 3, a car 2.5 from the exit turns, one at 3.2 waits, and one past the
        // exit no longer qualifies. The name test bars a second turn on the piece held in
        // _switchhit.
        if (toGo > 0.0f && toGo < autoTurn && name != _switchhit) _Switch(!_direction, name);
    }
    if (_arenaRoad && g.piece)
        if (ArenaRoad* road = g.piece->GetComponent<ArenaRoad>()) _arenaRoad->CopyFrom(*road);
}

void OtherPlayer::_UpdateCrown() {
    if (!_huangguan || !_arenaRoad) return;
    const bool leads = _arenaRoad->rankCar == 0;
    // SetActive is called only when the lead changes hands, not every frame.
    if (leads != _huangguan->activeSelf()) _huangguan->SetActive(leads);
}

void OtherPlayer::OnTriggerEnter(engine::Collider* other) {
    if (other && other->gameObject() && other->gameObject()->CompareTag(Tags::FOREST_END))
        EventCenter::Broadcast(EventTypeGame::RankingLower);
}
