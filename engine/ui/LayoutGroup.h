#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

// Base of the layout groups: places the active children of its object (leaving out those with a
// LayoutElement that ignores layout) inside its rectangle less the padding. Children are anchored
// at the top-left corner of the group; placed by the layout pass each tick.
class LayoutGroup : public Component {
    SKID_COMPONENT(LayoutGroup)
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void Awake() override;
    void OnDestroy() override;

    // The size this group needs for its children (padding included).
    virtual glm::vec2 PreferredSize() = 0;
    // Places the children in the group's current rectangle.
    virtual void Arrange() = 0;

    // The size a layout takes for one object: a LayoutElement's preferred values, else a group's
    // preferred size, else a text's preferred size, else its current rectangle.
    static glm::vec2 PreferredSizeOf(RectTransform* rect);

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    // Puts a child's rectangle at (x, y) from the group's top-left corner (y downwards) with size.
    static void Place(RectTransform* child, const glm::vec2& topLeftOffset, const glm::vec2& size);
    // Where a block of `used` size starts inside `available` by the child alignment.
    glm::vec2 AlignmentOffset(const glm::vec2& available, const glm::vec2& used) const;
    RectTransform* rect_ = nullptr;
};

}  // namespace engine
