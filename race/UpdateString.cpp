/*
 * Fills the captions with the player's level in Awake alone, so a level change afterwards does not
 * reach them from here.
 */
#include "race/UpdateString.h"

#include <string>

#include "core/I18N.h"
#include "core/PlayerInfo.h"
#include "engine/ui/Text.h"

void UpdateString::Awake() {
    const std::string level = std::to_string(PlayerInfo::GetInstance().GetLevel());
    const std::string text = I18N::Text("RUN_LEVEL", {level});
    for (auto* caption : {runLevel1.get(), runLevel3.get(), runLevel4.get()})
        if (caption) caption->SetText(text);
}
