#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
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

    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);
    UIGraphic* graphic() const { return graphic_.get(); }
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

}  // namespace engine
