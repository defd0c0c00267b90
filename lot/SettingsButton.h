#pragma once
#include "engine/core/Component.h"

// The gear button of the main menu: opens the settings page "SettingsPage" (a child of the root
// canvas), and shows the notice an import left when the menu was rebuilt from the imported files.
class SettingsButton : public engine::Component {
    SKID_COMPONENT(SettingsButton)
public:
    void Awake() override;
    void Start() override;
    void OpenSettings();
    void RegisterMethods(engine::Methods& methods) override;
};
