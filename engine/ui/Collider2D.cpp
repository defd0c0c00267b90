#include "engine/ui/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Trigger2DSystem.h"
#include "engine/ui/UISceneData.h"

namespace engine {

void Collider2D::OnEnable() {
    if (Scene* s = gameObject()->scene()) UISceneData::Add(s->Extension<UISceneData>().colliders, this);
}

void Collider2D::OnDisable() {
    if (Scene* s = gameObject()->scene()) {
        UISceneData::Remove(s->Extension<UISceneData>().colliders, this);
        Trigger2DSystem::ColliderRemoved(*s, this);
    }
}

}  // namespace engine
