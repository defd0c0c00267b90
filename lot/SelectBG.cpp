#include "lot/SelectBG.h"

#include "core/GetI18N.h"
#include "core/I18N.h"
#include "core/RaceChoice.h"
#include "data/DBPlayer.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"

int SelectBG::DefaultScenery(int level) { return level >= 51 ? 5 : level / 10; }

void SelectBG::Start() {
    const int level = DBPlayer::GetInstance().GetLevel();
    if (text) text->SetText(I18N::Text("BG_UNLOCK", {std::to_string(ID * 10)}));
    auto* toggle = gameObject()->GetComponent<engine::Toggle>();
    if (toggle) toggle->onValueChanged.AddListener([this](bool isOn) { ToggleBG(isOn); });
    if (level >= ID * 10 && lockImg) lockImg->SetActive(false);
    RaceChoice::BgLevelID() = DefaultScenery(level);
    if (ID == RaceChoice::BgLevelID()) {
        // The toggle group may have switched this entry on already (it keeps one on and takes
        // the first), before this entry listened: then the change is shown here.
        if (toggle && toggle->isOn())
            ToggleBG(true);
        else if (toggle)
            toggle->SetIsOn(true);
        // The page lists the sceneries from the first at the top: the first three are in view
        // at the top (normalised 1), the later ones at the bottom (0).
        if (scrollRect) scrollRect->SetVerticalNormalizedPosition(ID < 3 ? 1.0f : 0.0f);
    }
}

void SelectBG::ToggleBG(bool isOn) {
    if (isOn) RaceChoice::BgLevelID() = ID;
    engine::Tween::Scale(gameObject(), glm::vec3(isOn ? 1.3f : 1.0f, isOn ? 1.3f : 1.0f, 1.0f),
                         0.2f);
}
