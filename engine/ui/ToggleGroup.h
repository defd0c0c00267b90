#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on. With allowSwitchOff false (the default) one stays on:
// tapping the one that is on does nothing, and when the group starts with none on, its first
// toggle is switched on. Toggles join with Toggle::SetGroup, active or not.
class ToggleGroup : public Component {
    SKID_COMPONENT(ToggleGroup)
public:
    bool allowSwitchOff = false;

    // Turns every other toggle of the group off (with their callbacks when `notify`).
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    std::vector<Toggle*> toggles() const;
    void SetAllTogglesOff(bool notify = true);
    void EnsureValidState();

    void Start() override { EnsureValidState(); }

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
