/*
 * Runs the guided car in three steps per Update: move forward, decide whether a corner is near
 * enough to switch direction, then compare the finger with that direction. Wrong input sets the
 * time scale to 0 and skips the turn motion; a later Update with the right input sets it back to
 * 1. Start subscribes to the game events and disables the component, so driving begins with
 * BeginPlaying and stops with GameOver.
 */
#include "race/PlayerTeach.h"

#include <variant>

#include "core/EventCenter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "race/Player.h"
#include "race/RaceSession.h"
#include "race/Tags.h"
#include "race/TeachPanel.h"
#include "race/content/TrackPieceNames.h"

namespace {
// Skips the SetActive call when the object is missing or already in the wanted state, since the
// gate calls this on every passing Update.
void show(engine::GameObject* o, bool active) {
    if (o && o->activeSelf() != active) o->SetActive(active);
}
bool showing(const engine::GameObject* o) { return o && o->activeSelf(); }
}  // namespace

void PlayerTeach::RegisterMethods(engine::Methods& methods) {
    methods.AddWithArg("SetEndlessSpeed", [this](const engine::MethodArg& a) {
        if (auto* f = std::get_if<float>(&a)) SetEndlessSpeed(*f);
    });
    methods.AddWithArg("SetEndlessTurningSpeed", [this](const engine::MethodArg& a) {
        if (auto* f = std::get_if<float>(&a)) SetEndlessTurningSpeed(*f);
    });
}

void PlayerTeach::SetEndlessTurningSpeed(float speed) {
    turningSpeed = speed;
    // The car model's turning rate is kept at ten times the path's: a speed of 0.3 gives 3.0.
    // OnEnable sets it to 2.0 whatever `turning` is.
    _carturningSpeed = speed * 10.0f;
}

void PlayerTeach::OnEnable() {
    if (!_gameCtrl) _gameCtrl = RaceSession::Running();
    // Each enable restores the speeds from the public fields, so values set through
    // SetEndlessSpeed or SetEndlessTurningSpeed last only until the next enable.
    _runSpeed = runSpeed;
    turningSpeed = turning;
    _carturningSpeed = 2.0f;
    _SetUpDriving();
}

void PlayerTeach::Start() {
    EventCenter::AddListener(EventTypeGame::BeginPlaying,
                             EventCallback(this, &PlayerTeach::BeginPlaying));
    EventCenter::AddListener(EventTypeGame::GameOver, EventCallback(this, &PlayerTeach::GameOver));
    _listening = true;
    // Disabled only after subscribing, because the BeginPlaying listener is what enables it again.
    SetEnabled(false);
}

void PlayerTeach::OnDestroy() {
    // Without a completed Start there are no listeners to take off.
    if (!_listening) return;
    EventCenter::RemoveListener(EventTypeGame::BeginPlaying,
                                EventCallback(this, &PlayerTeach::BeginPlaying));
    EventCenter::RemoveListener(EventTypeGame::GameOver,
                                EventCallback(this, &PlayerTeach::GameOver));
}

void PlayerTeach::BeginPlaying() { SetEnabled(true); }

void PlayerTeach::GameOver() { SetEnabled(false); }

bool PlayerTeach::Held() const {
    // Answering with the wanted direction itself means the gate cannot freeze an autopilot race.
    if (Player::Autopilot()) return _direction;
    return engine::Input::Tap();
}

void PlayerTeach::Update() {
    const float dt = engine::Time::deltaTime();
    _ForwardStep(dt);
    // Decided before the gate, so the input is checked against the new direction in the same
    // Update that switches it.
    _Decide();
    if (!_Gate()) return;
    _TurnMotion(dt);
}

void PlayerTeach::_Decide() {
    Ground g;
    if (!_ProbeGround(g) || !g.piece) return;
    const std::string& piece = g.piece->name();
    if (piece == "lastLongTracks") return;
    const bool startMarker =
        piece == TrackPieceNames::AI_START || g.collider->name() == TrackPieceNames::AI_START;
    if (startMarker) {
        // The start piece measures plain z distance to its exit and can only switch towards
        // _direction true. It shows no hint.
        if (g.exit && g.exit->position().z - gameObject()->position().z < autoTurn && !_direction)
            _Switch(true, piece);
        return;
    }
    if (!g.exit) return;
    const float toGo = _DistanceToExit(*g.exit);
    // Switches only strictly between 0 and autoTurn: with autoTurn at 5, a distance of 4 switches,
    // while 5 is too early and 0 too late. A piece whose name equals _switchhit is skipped.
    if (toGo <= 0.0f || toGo >= autoTurn || piece == _switchhit) return;
    _Switch(!_direction, piece);
    if (!teachPanel) return;
    // Picks the hint from _direction as it stands after the switch: `down` asks for a press, `up`
    // for a release.
    show(_direction ? teachPanel->down.get() : teachPanel->up.get(), true);
}

bool PlayerTeach::_Gate() {
    // A crash or the finish owns the time scale; the gate only holds a race that is running.
    if (_gameCtrl && _gameCtrl->GetGameState() != GameState::Playing) return true;
    TeachPanel* panel = teachPanel.get();
    const bool held = Held();
    // Turning needs the finger down. The notUP warning appears only if the `down` hint is not
    // already asking for the same thing.
    if (_direction && !held) {
        if (panel && !showing(panel->down.get())) show(panel->notUP.get(), true);
        engine::Time::SetTimeScale(0.0f);
        return false;
    }
    // The mirror case: going straight needs the finger up.
    if (!_direction && held) {
        if (panel && !showing(panel->up.get())) show(panel->notDown.get(), true);
        engine::Time::SetTimeScale(0.0f);
        return false;
    }
    // The input is right, so the hint and the warning for this direction both go away; those of
    // the other direction are left alone.
    if (panel) {
        show(_direction ? panel->down.get() : panel->up.get(), false);
        show(_direction ? panel->notUP.get() : panel->notDown.get(), false);
    }
    // Written on every passing Update while the race is Playing, so a time scale set elsewhere
    // during play is overwritten here.
    engine::Time::SetTimeScale(1.0f);
    return true;
}

void PlayerTeach::OnTriggerEnter(engine::Collider* other) {
    if (other && other->gameObject() && other->gameObject()->CompareTag(Tags::FOREST_END))
        EventCenter::Broadcast(EventTypeGame::RankingLower);
}
