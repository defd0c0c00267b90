#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

Toggle::~Toggle() {
    if (ToggleGroup* g = group_.get()) g->Unregister(this);
}

void Toggle::Awake() { ShowGraphic(); }

void Toggle::SetGraphic(UIGraphic* g) {
    graphic_ = g;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (UIGraphic* g = graphic_.get()) g->SetEnabled(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->Unregister(this);
    group_ = group;
    if (group) {
        group->Register(this);
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool value, bool notify) {
    if (value == isOn_) return;
    const bool before = isOn_;
    isOn_ = value;
    if (ToggleGroup* g = group_.get()) {
        // A group that must keep one on refuses to turn its last one off.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    ShowGraphic();
    if (notify && isOn_ != before) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace engine
