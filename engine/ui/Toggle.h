#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ToggleGroup;
class UIGraphic;

// An on/off switch. A tap flips it (when interactable); onValueChanged runs with the new value
// whenever it changes, except through SetIsOnWithoutNotify. `graphic` (a check mark, a
// highlight) is drawn only while it is on. In a group, turning one on turns the others off, and
// a group that does not allow all-off keeps its last toggle on.
class Toggle : public Selectable, public IPointerClickHandler {
    SKID_COMPONENT(Toggle)
public:
    ~Toggle() override;
    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    UIEvent<bool> onValueChanged;

    void SetGroup(ToggleGroup* group);
    void SetGraphic(UIGraphic* g);

    void OnPointerClick(PointerEventData& eventData) override;
    void Awake() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<UIGraphic> graphic_;
};

// A toggle's group, declared with the toggle: the group switches its toggles off and a toggle
// reports to its group when it turns on, joins or leaves, so the two are one unit.
//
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
    void EnsureValidState();

    void Start() override { EnsureValidState(); }

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
