/*
 * Adds a fixed -1 about z in each Update.
 */
#include "lot/UnlockNewCarBgRotate.h"

#include "engine/core/GameObject.h"

void UnlockNewCarBgRotate::Update() { gameObject()->Rotate({0.0f, 0.0f, -1.0f}); }
