/*
 * Lines children up along one axis and aligns each on the other. One implementation serves rows
 * and columns by indexing vectors with axis_ for the line and 1 - axis_ for across it. ChildSize
 * settles each child's size for both measuring and placing, so Arrange adds up the sizes first,
 * aligns the whole line, then places the children one after another.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

glm::vec2 HorizontalOrVerticalLayoutGroup::ChildSize(RectTransform* child,
                                                     const glm::vec2& inner) const {
    const glm::vec2 own = child->rect().size;
    const glm::vec2 preferred = PreferredSizeOf(child);
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    glm::vec2 size = own;
    for (int a = 0; a < 2; ++a) {
        if (!control[a]) continue;
        // Force expand matters only across the line and only on a controlled axis; along the line
        // a controlled child gets its preferred size.
        size[a] = (a != axis_ && expand[a]) ? inner[a] : preferred[a];
    }
    return size;
}

glm::vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() {
    const auto children = LayoutChildren();
    glm::vec2 total(0.0f);
    for (size_t i = 0; i < children.size(); ++i) {
        // With no inner size, a child that fills the line counts as zero across, so the thickness
        // comes from the others and the padding.
        const glm::vec2 s = ChildSize(children[i], glm::vec2(0.0f));
        // Spacing goes between children only: lengths 50 and 30 with spacing 10 make 90.
        total[axis_] += s[axis_] + (i > 0 ? spacing : 0.0f);
        total[1 - axis_] = std::max(total[1 - axis_], s[1 - axis_]);
    }
    return total + glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    const auto children = LayoutChildren();
    if (children.empty() || !rect_) return;
    const glm::vec2 size = rect_->rect().size;
    const glm::vec2 inner(size.x - padding.left - padding.right,
                          size.y - padding.top - padding.bottom);
    std::vector<glm::vec2> sizes;
    glm::vec2 used(0.0f);
    for (size_t i = 0; i < children.size(); ++i) {
        sizes.push_back(ChildSize(children[i], inner));
        used[axis_] += sizes.back()[axis_] + (i > 0 ? spacing : 0.0f);
        used[1 - axis_] = std::max(used[1 - axis_], sizes.back()[1 - axis_]);
    }
    // Only the component along the line is kept from this; the loop replaces the other for each
    // child.
    const glm::vec2 start =
        glm::vec2(padding.left, padding.top) + AlignmentOffset(inner, {used[0], used[1]});
    float along = 0.0f;
    for (size_t i = 0; i < children.size(); ++i) {
        glm::vec2 offset = start;
        offset[axis_] += along;
        // Across the line each child is aligned on its own.
        const glm::vec2 across = AlignmentOffset(inner, sizes[i]);
        // Starts again from the padding, because start was aligned for the thickest child and
        // would shift thinner ones wrongly.
        offset[1 - axis_] = (1 - axis_ == 0 ? padding.left : padding.top) + across[1 - axis_];
        Place(children[i], offset, sizes[i]);
        // With lengths 50 and 30 and spacing 10, the second child begins 60 after the first.
        along += sizes[i][axis_] + spacing;
    }
}

}  // namespace engine
