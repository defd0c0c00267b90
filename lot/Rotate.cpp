/*
 * Turns its object a fixed step each frame; a speed of 0 leaves it still and avoids dividing by
 * zero.
 */
#include "lot/Rotate.h"

#include "engine/core/GameObject.h"

void Rotate::Update() {
    if (speed != 0.0f) gameObject()->Rotate({0.0f, 1.0f / speed, 0.0f});
}
