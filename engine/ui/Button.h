#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A tap target: onClick runs when the pointer is released over the button it went down on,
// while the button is interactable. A drag that a scroll view (or any drag handler above) takes
// over cancels the tap (see the table in EventSystem.h).
class Button : public Selectable, public IPointerClickHandler {
    SKID_COMPONENT(Button)
public:
    UIEvent<> onClick;
    void OnPointerClick(PointerEventData& eventData) override;
    // What a tap does, for code that presses a button directly.
    void Press();
};

}  // namespace engine
