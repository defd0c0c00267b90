/*
 * Builds the collider's four world-space corners from the object's rectangle, or from a fixed size
 * once one is set. Without a RectTransform the centre falls back to the object's origin and an
 * unset size to zero.
 */
#include "engine/ui/BoxCollider2D.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

glm::vec2 BoxCollider2D::size() const {
    if (sizeSet_) return size_;
    const auto* rt = gameObject()->GetComponent<RectTransform>();
    return rt ? rt->rect().size : glm::vec2(0.0f);
}

bool BoxCollider2D::WorldPolygon(glm::vec2 out[4]) const {
    const auto* rt = gameObject()->GetComponent<RectTransform>();
    const glm::vec2 centre = (rt ? rt->rect().center() : glm::vec2(0.0f)) + offset;
    const glm::vec2 half = size() * 0.5f;
    const glm::vec2 local[4] = {
        centre + glm::vec2(-half.x, -half.y), centre + glm::vec2(half.x, -half.y),
        centre + glm::vec2(half.x, half.y), centre + glm::vec2(-half.x, half.y)};
    const glm::mat4 m = gameObject()->localToWorld();
    for (int i = 0; i < 4; ++i) out[i] = glm::vec2(m * glm::vec4(local[i], 0.0f, 1.0f));
    // The corners are written even when this returns false for a box without area.
    return half.x > 0.0f && half.y > 0.0f;
}

}  // namespace engine
