#pragma once
#include "engine/core/Component.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Keeps its object's rectangle to the part of its parent the screen's safe area leaves clear
// (Screen::safeArea: a phone's notch, its rounded corners, the home bar), so that what is anchored
// to its edges stays where a finger and an eye reach it. Put under a box that fills the canvas;
// the layout pass applies it before it places the object's children. Without insets (a desktop
// window) it simply fills its parent.
class SafeArea : public Component, public RectDriver {
    SKID_COMPONENT(SafeArea)
public:
    void Awake() override;
    void OnDestroy() override;
    // Sets the rectangle for the insets now, in the root canvas's units (while enabled).
    void DriveRect() override;

private:
    RectTransform* rect_ = nullptr;
    Screen::Insets applied_{-1.0f, -1.0f, -1.0f, -1.0f};
    float appliedScale_ = 0.0f;
};

}  // namespace engine
