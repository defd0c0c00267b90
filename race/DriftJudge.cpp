/*
 * Judges the moment of each tap against the corner ahead. Update measures, tick by tick, how far
 * off the next centre line a throw would land, and OnThrow, called by the SpeedDown broadcast,
 * compares that figure with the window and gives the feedback. The measurement must be taken
 * before the car handles the tap, because by the time OnThrow runs the heading has already
 * flipped.
 */
#include "race/DriftJudge.h"

#include <cmath>
#include <string>

#include "core/EventCenter.h"
#include "core/GetI18N.h"
#include "core/Haptics.h"
#include "core/I18N.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "race/FollowPlayer.h"
#include "race/MusicController.h"
#include "race/Player.h"
#include "race/RaceAutopilot.h"
#include "race/Tags.h"
#include "race/TrackSpawner.h"

namespace {
constexpr float kLookAhead = 48.0f;  // corners farther than this are not measured
}

void DriftJudge::RegisterMethods(engine::Methods& methods) {
    methods.Add("_HideCue", [this] { _HideCue(); });
}

void DriftJudge::OnEnable() {
    if (!player) player = GetComponent<Player>();
    // Every tap of the car broadcasts its slow-down: that is the throw.
    EventCenter::AddListener(EventTypeGame::SpeedDown, EventCallback(this, &DriftJudge::OnThrow));
}

void DriftJudge::OnDisable() {
    EventCenter::RemoveListener(EventTypeGame::SpeedDown,
                                EventCallback(this, &DriftJudge::OnThrow));
}

void DriftJudge::Update() {
    // Cleared first, so that each early return below leaves no measurement from an older tick; a
    // tap in the air or in mid-turn therefore counts as imperfect.
    _judged = false;
    if (!_spawner)
        if (engine::GameObject* env = engine::GameObject::FindWithTag(Tags::ENV_CONTAINER))
            _spawner = env->GetComponent<TrackSpawner>();
    if (!player || !player->enabled() || !_spawner || !player->IsGrounded() ||
        !player->TurnFinished())
        return;
    float distance = 0.0f;
    if (!RaceAutopilot::NextCorner(*player, *_spawner, _nextCorner, distance) ||
        distance > kLookAhead)
        return;
    // Positive when the car would fall short of the centre line, negative when it would overrun
    // it. With 10 units to go and a predicted run-on of 9, the miss is 1, inside the window of
    // 1.2; a run-on of 8.5 gives 1.5 and breaks the combo.
    _miss = distance - RaceAutopilot::PredictRunOn(*player, RaceAutopilot::SlowDownFor(*player));
    _judged = true;
}

void DriftJudge::OnThrow() {
    if (!player) return;
    // The camera swings a little to the outside of the turn: +x when turning onto -x, -z when
    // turning back onto +z.
    if (follow)
        follow->Kick(player->_direction ? glm::vec3(KICK, 0.2f, 0.0f)
                                        : glm::vec3(0.0f, 0.2f, -KICK));
    const bool perfect = _judged && std::fabs(_miss) <= PERFECT_WINDOW;
    // One measurement serves one throw only.
    _judged = false;
    if (!perfect) {
        _combo = 0;
        return;
    }
    ++_combo;
    ++_perfects;
    if (cueText) {
        const std::string key = _combo > 1 ? "RUN_PERFECT_COMBO" : "RUN_PERFECT";
        const std::string text = I18N::Text(key);
        cueText->SetText(_combo > 1 ? I18N::Format(text, {std::to_string(_combo)}) : text);
    }
    if (cue) {
        cue->SetActive(true);
        if (auto* anim = cue->GetComponent<engine::Animator>()) anim->SetTrigger("Play");
        // Drops the hide still pending from the previous perfect throw, which would cut this
        // notice short.
        CancelInvoke("_HideCue");
        Invoke("_HideCue", CUE_SECONDS);
    }
    if (musicCtrl) musicCtrl->PlayFeel(CLIP_PERFECT);
    Haptics::Perfect();
}

void DriftJudge::_HideCue() {
    if (cue) cue->SetActive(false);
}
