/*
 * Keeps a toggle's state, its graphic and its group in step. A toggle's own change goes through
 * Set, which stores the value, lets the group switch the others off or refuse, then refreshes the
 * graphic and runs the callback. The group writes the others' isOn_ directly, so their switching
 * off does not come back through Set.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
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
        // A toggle that joins while on takes over: the others go off with their callbacks, while
        // its own does not run because its value is unchanged.
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool value, bool notify) {
    if (value == isOn_) return;
    const bool before = isOn_;
    // Stored before the group is asked, so that AnyTogglesOn sees this toggle as already off and
    // answers for the others alone.
    isOn_ = value;
    if (ToggleGroup* g = group_.get()) {
        // A group that must keep one on refuses to turn its last one off.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    ShowGraphic();
    // After a refused switch-off isOn_ equals before again, so no callback runs.
    if (notify && isOn_ != before) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

// The group.

void ToggleGroup::Register(Toggle* toggle) {
    for (auto& t : toggles_)
        if (t.get() == toggle) return;
    toggles_.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    for (auto it = toggles_.begin(); it != toggles_.end(); ++it)
        if (it->get() == toggle) {
            toggles_.erase(it);
            return;
        }
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (auto& t : toggles_)
        if (Toggle* p = t.get()) out.push_back(p);
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // toggles() returns a new list, so a callback that makes a toggle join or leave does not
    // disturb this loop.
    for (Toggle* t : toggles()) {
        if (t == toggle || !t->isOn()) continue;
        t->isOn_ = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : toggles())
        if (t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::EnsureValidState() {
    const auto list = toggles();
    const auto on = ActiveToggles();
    if (!allowSwitchOff && on.empty() && !list.empty()) {
        list.front()->SetIsOn(true);
    } else if (on.size() > 1) {
        // With several on, the one registered first stays on.
        NotifyToggleOn(on.front());
    }
}

}  // namespace engine
