/*
 * Places children in a grid of equal cells and reports the size that grid needs. PreferredSize and
 * Arrange both get the column count from Columns and derive the rows from it, so the measured and
 * the placed grid agree for the same width and children. In Flexible mode the preferred height
 * therefore depends on the current width.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

int GridLayoutGroup::Columns(int count, float innerWidth) const {
    // Returning early keeps the clamp below valid, as its upper bound is count.
    if (count <= 0) return 1;
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return std::max(1, constraintCount);
        case Constraint::FixedRowCount: {
            const int rows = std::max(1, constraintCount);
            // Rounded up: 7 children in 3 rows need 3 columns. The rows that result can be fewer
            // than asked, as 5 children for 4 rows give 2 columns and 3 rows.
            return std::max(1, (count + rows - 1) / rows);
        }
        case Constraint::Flexible:
        default: {
            const float step = cellSize.x + spacing.x;
            // n cells have n - 1 gaps, so one spacing is added to the width before dividing. Width
            // 320 with cells of 100 and spacing 10 gives 330 / 110 = 3; the small extra absorbs
            // rounding just below a whole number.
            const int fit =
                step > 0.0f ? static_cast<int>(std::floor((innerWidth + spacing.x + 0.001f) / step))
                            : 1;
            return std::clamp(fit, 1, count);
        }
    }
}

glm::vec2 GridLayoutGroup::PreferredSize() {
    const int count = static_cast<int>(LayoutChildren().size());
    const float innerWidth = rect_ ? rect_->rect().size.x - padding.left - padding.right : 0.0f;
    const int columns = Columns(count, innerWidth);
    const int rows = count > 0 ? (count + columns - 1) / columns : 0;
    // Columns beyond the number of children take no space, so a short single row is measured and
    // aligned by its real width.
    const int shownColumns = std::min(columns, count);
    const float w = shownColumns * cellSize.x + std::max(0, shownColumns - 1) * spacing.x;
    const float h = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void GridLayoutGroup::Arrange() {
    const auto children = LayoutChildren();
    if (children.empty() || !rect_) return;
    const glm::vec2 size = rect_->rect().size;
    const glm::vec2 inner(size.x - padding.left - padding.right,
                          size.y - padding.top - padding.bottom);
    const int count = static_cast<int>(children.size());
    const int columns = Columns(count, inner.x);
    const int rows = (count + columns - 1) / columns;
    const int shownColumns = std::min(columns, count);
    const glm::vec2 used(shownColumns * cellSize.x + (shownColumns - 1) * spacing.x,
                         rows * cellSize.y + (rows - 1) * spacing.y);
    const glm::vec2 start = glm::vec2(padding.left, padding.top) + AlignmentOffset(inner, used);
    for (int i = 0; i < count; ++i) {
        const int col = i % columns, row = i / columns;
        Place(children[i],
              start + glm::vec2(col * (cellSize.x + spacing.x), row * (cellSize.y + spacing.y)),
              cellSize);
    }
}

}  // namespace engine
