/*
 * Holds what layout groups share: registering on the object's RectTransform, and the helpers a
 * derived group uses to collect its children, measure them, align the block and place each one.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Awake() {
    rect_ = RectTransform::Of(gameObject());
    rect_->layoutGroup = this;
}

void LayoutGroup::OnDestroy() {
    // Clears the pointer only while it is still this group's, so another group registered since
    // then stays.
    if (rect_ && rect_->layoutGroup == this) rect_->layoutGroup = nullptr;
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    GameObject* self = gameObject();
    for (int i = 0; i < self->childCount(); ++i) {
        GameObject* child = self->GetChild(i);
        if (!child->activeSelf() || child->destroyed()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        if (auto* le = child->GetComponent<LayoutElement>();
            le && le->enabled() && le->ignoreLayout)
            continue;
        out.push_back(rt);
    }
    return out;
}

glm::vec2 LayoutGroup::PreferredSizeOf(RectTransform* rt) {
    glm::vec2 size = rt->rect().size;
    GameObject* o = rt->gameObject();
    // A nested group measures its own children first, so sizes are worked out from the inside
    // outwards.
    if (rt->layoutGroup && rt->layoutGroup->enabled()) {
        size = rt->layoutGroup->PreferredSize();
    } else if (auto* text = o->GetComponent<Text>(); text && text->enabled()) {
        size = {text->preferredWidth(), text->preferredHeight()};
    }
    // Each axis is overridden separately; a negative value leaves the measured one.
    if (auto* le = o->GetComponent<LayoutElement>(); le && le->enabled()) {
        if (le->preferredWidth >= 0.0f) size.x = le->preferredWidth;
        if (le->preferredHeight >= 0.0f) size.y = le->preferredHeight;
    }
    return size;
}

void LayoutGroup::Place(RectTransform* child, const glm::vec2& offset, const glm::vec2& size) {
    const glm::vec2 pivot = child->pivot();
    // The anchor is the top-left corner with y up, hence the minus sign. Size 100 x 40 at offset
    // (10, 20) with a central pivot gives the position (60, -40).
    child->Set({0.0f, 1.0f}, {0.0f, 1.0f}, pivot,
               {offset.x + pivot.x * size.x, -(offset.y + (1.0f - pivot.y) * size.y)}, size);
}

glm::vec2 LayoutGroup::AlignmentOffset(const glm::vec2& available, const glm::vec2& used) const {
    // Relies on the anchor values running row by row, three to a row: 5 gives fx = 1 and fy = 0.5.
    const int a = static_cast<int>(childAlignment);
    const float fx = (a % 3) * 0.5f, fy = (a / 3) * 0.5f;
    return {(available.x - used.x) * fx, (available.y - used.y) * fy};
}

}  // namespace engine
