/*
 * Hands the sprite texture of the child "BG" to the main camera every LateUpdate, so a changed
 * sprite is picked up; if anything is missing, the camera keeps its previous background.
 */
#include "race/RaceBackground.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/world/Camera.h"

void RaceBackground::LateUpdate() {
    engine::GameObject* bg = gameObject()->Find("BG");
    auto* image = bg ? bg->GetComponent<engine::Image>() : nullptr;
    engine::Camera* camera = engine::Camera::main();
    if (!image || !camera || !image->sprite()) return;
    camera->backgroundTexture = image->sprite()->texture;
}
