/*
 * Opens the settings page when its button is clicked or its registered method is called, and at
 * menu start picks up what the page left before a reload: a request to open again and a notice to
 * show.
 */
#include "lot/SettingsButton.h"

#include "core/menu/IMenuHub.h"
#include "core/menu/PageActions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "lot/SettingsPage.h"

void SettingsButton::Awake() {
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->onClick.AddListener([this] { OpenSettings(); });
}

void SettingsButton::Start() {
    if (SettingsPage::TakeReopen()) PageActions::OpenUnderRoot("SettingsPage");
    const std::string notice = SettingsPage::TakePendingNotice();
    if (notice.empty()) return;
    if (IMenuHub* hub = PageActions::FindHub(this)) hub->ShowFlyText(gameObject(), notice);
}

void SettingsButton::OpenSettings() {
    PageActions::ClickSound(PageActions::FindHub(this));
    PageActions::OpenUnderRoot("SettingsPage");
}

void SettingsButton::RegisterMethods(engine::Methods& methods) {
    methods.Add("OpenSettings", [this] { OpenSettings(); });
}
