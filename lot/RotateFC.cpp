/*
 * Turns its object by a constant step, so a full circle takes 360 frames.
 */
#include "lot/RotateFC.h"

#include "engine/core/GameObject.h"

void RotateFC::Update() { gameObject()->Rotate({1.0f, 0.0f, 0.0f}); }
