#pragma once
#include "engine/core/Component.h"

namespace engine {

// Overrides what layout groups and size fitters take as this object's size: a preferred width
// or height (negative: not set), or ignoreLayout to leave the object out of its parent's group.
class LayoutElement : public Component {
    SKID_COMPONENT(LayoutElement)
public:
    bool ignoreLayout = false;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
};

}  // namespace engine
