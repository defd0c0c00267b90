/*
 * Spins its object by a constant Y step on each Update.
 */
#include "lot/CarRotate.h"

#include "engine/core/GameObject.h"

void CarRotate::Update() { gameObject()->Rotate({0.0f, 0.5f, 0.0f}); }
