/*
 * Watches the car after the frame's movement and reacts once to its leaving the road and once to
 * its return. `_fell` is the latch between the two: it keeps _Fall from repeating on each frame of
 * the drop and lets _Resume run only after a fall.
 */
#include "race/FallCue.h"

#include "engine/core/GameObject.h"
#include "engine/world/ParticleSystem3D.h"
#include "race/FollowPlayer.h"
#include "race/MusicController.h"
#include "race/Player.h"
#include "race/RoadLevel.h"

void FallCue::LateUpdate() {
    if (!player) return;
    const glm::vec3 at = gameObject()->position();
    if (!_fell && player->enabled() && !player->IsGrounded() && RoadLevel::LeftRoad(at)) {
        // The return does not ask for an enabled Player, because a revive moves the car while its
        // Player is still switched off.
        _Fall();
    } else if (_fell && !RoadLevel::LeftRoad(at)) {
        _Resume();  // revived: put back on the road
    }
}

void FallCue::_Fall() {
    _fell = true;
    if (hud) hud->SetEnabled(false);
    if (progress) progress->SetEnabled(false);
    if (tapHint) tapHint->SetActive(false);
    if (follow) {
        follow->Hold(true);
        follow->Shake(0.45f, 0.5f);
    }
    if (dust) {
        glm::vec3 edge = gameObject()->position();
        // The car may already be below the surface, so the dust is lifted to road height, y = 0.
        edge.y = 0.0f;
        dust->gameObject()->SetPosition(edge);
        dust->Emit(DUST_PUFFS);
    }
    if (musicCtrl) musicCtrl->PlayFeel(CLIP_THUD);
}

void FallCue::_Resume() {
    _fell = false;
    if (hud) hud->SetEnabled(true);
    if (progress) progress->SetEnabled(true);
    if (follow) {
        // The car stands somewhere else now: cut back to it instead of sweeping over the gap.
        follow->Hold(false);
        follow->SnapToPlayer();
    }
}
