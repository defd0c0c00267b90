#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in cells of cellSize, row by row from the top-left, `spacing` apart. The number of
// columns fits the width (Flexible), or is fixed (FixedColumnCount), or follows from a fixed
// number of rows (FixedRowCount). The whole block is placed by childAlignment.
class GridLayoutGroup : public LayoutGroup {
    SKID_COMPONENT(GridLayoutGroup)
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    glm::vec2 PreferredSize() override;
    void Arrange() override;

private:
    int Columns(int childCount, float innerWidth) const;
};

}  // namespace engine
