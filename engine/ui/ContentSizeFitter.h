#pragma once
#include "engine/core/Component.h"

namespace engine {

class RectTransform;

// Sizes its object to what it needs along the chosen axes: the preferred size of its layout
// group (a list of tiles), of its text, or of a LayoutElement. Applied by the layout pass, inner
// objects before outer ones, keeping the current anchors and the pivot's place (content anchored
// at the top with its pivot at the top grows downwards).
class ContentSizeFitter : public Component {
    SKID_COMPONENT(ContentSizeFitter)
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Awake() override;
    void OnDestroy() override;
    void Apply();

private:
    RectTransform* rect_ = nullptr;
};

}  // namespace engine
