/*
 * Turns the pickup by a fixed step each frame and, on waking, finds whichever burst effects were
 * not already assigned under its parent.
 */
#include "race/SpinningPickup.h"

#include "engine/core/GameObject.h"
#include "race/content/TrackPieceNames.h"

void SpinningPickup::Awake() {
    engine::GameObject* holder = gameObject()->parent();
    if (!holder) return;
    if (!boom) boom = holder->Find(TrackPieceNames::BOOM);
    if (!boomTimer) boomTimer = holder->Find(TrackPieceNames::BOOM_TIMER);
}

void SpinningPickup::Update() { gameObject()->Rotate(glm::vec3(0.0f, rotateSpeed, 0.0f)); }
