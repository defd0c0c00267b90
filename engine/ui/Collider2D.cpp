/*
 * Keeps the scene's collider list holding only enabled areas, and reports each departure through
 * the scene's callback, if one is set.
 */
#include "engine/ui/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UISceneData.h"

namespace engine {

void Collider2D::OnEnable() {
    if (Scene* s = gameObject()->scene())
        UISceneData::Add(s->Extension<UISceneData>().colliders, this);
}

void Collider2D::OnDisable() {
    if (Scene* s = gameObject()->scene()) {
        auto& data = s->Extension<UISceneData>();
        UISceneData::Remove(data.colliders, this);
        // Called after the removal, so the listener already finds the list without this collider.
        if (data.colliderRemoved) data.colliderRemoved(this);
    }
}

}  // namespace engine
