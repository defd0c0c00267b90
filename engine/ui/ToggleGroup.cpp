/*
 * Holds the toggles of a group and enforces that at most one is on. Queries and changes go through
 * toggles(), a fresh list of the members still alive, in the order they joined. Toggle::Set calls
 * back into NotifyToggleOn and AnyTogglesOn, so the rule also holds when a toggle is changed
 * directly.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

namespace engine {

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
    // Walks a copy of the list, so a callback that makes a toggle join or leave does not disturb
    // the loop.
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

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool keep = allowSwitchOff;
    // Without this, Toggle::Set would turn the last toggle straight back on. The group's own
    // setting is restored after the loop.
    allowSwitchOff = true;
    for (Toggle* t : toggles()) notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    allowSwitchOff = keep;
}

void ToggleGroup::EnsureValidState() {
    const auto list = toggles();
    const auto on = ActiveToggles();
    if (!allowSwitchOff && on.empty() && !list.empty()) {
        list.front()->SetIsOn(true);
    } else if (on.size() > 1) {
        NotifyToggleOn(on.front());
    }
}

}  // namespace engine
