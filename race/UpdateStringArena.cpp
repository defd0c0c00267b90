/*
 * Fills the captions in Awake from the Arena's own level counter rather than the player's level;
 * unset captions are skipped.
 */
#include "race/UpdateStringArena.h"

#include <string>

#include "core/I18N.h"
#include "engine/ui/Text.h"
#include "race/TrackUtils.h"

void UpdateStringArena::Awake() {
    const std::string level = std::to_string(TrackUtils::GetInstance().GetSpeedModeLevel());
    const std::string text = I18N::Text("RUN_LEVEL", {level});
    for (auto* caption : {runLevel1.get(), runLevel3.get(), runLevel4.get()})
        if (caption) caption->SetText(text);
}
