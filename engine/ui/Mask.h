#pragma once
#include "engine/ui/RectMask2D.h"

namespace engine {

// A mask that clips to its object's rectangle like RectMask2D (the picture's shape is not used)
// and may hide its own graphic.
class Mask : public RectMask2D {
    SKID_COMPONENT(Mask)
public:
    bool showMaskGraphic = true;
    bool showsOwnGraphic() const override { return showMaskGraphic; }
};

}  // namespace engine
