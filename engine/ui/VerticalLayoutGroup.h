#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// A column of children from the top; see HorizontalOrVerticalLayoutGroup.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    SKID_COMPONENT(VerticalLayoutGroup)
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

}  // namespace engine
