#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// A row of children from the left; see HorizontalOrVerticalLayoutGroup.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    SKID_COMPONENT(HorizontalLayoutGroup)
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

}  // namespace engine
