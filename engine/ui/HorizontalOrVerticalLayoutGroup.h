#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in one row (horizontal) or column (vertical), in child order, `spacing` apart. Along
// the line each child keeps its size, or takes its preferred size when childControl is on for
// that axis. Across the line a child keeps its size, takes its preferred size (childControl) or
// fills the line (childControl and childForceExpand). The block is placed by childAlignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    glm::vec2 PreferredSize() override;
    void Arrange() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}

private:
    glm::vec2 ChildSize(RectTransform* child, const glm::vec2& inner) const;
    int axis_;  // 0: a row, 1: a column
};

}  // namespace engine
