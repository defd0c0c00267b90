#include "race/UpdateStringUnlimited.h"

#include <string>

#include "core/I18N.h"
#include "core/PlayerInfo.h"
#include "engine/ui/Text.h"

void UpdateStringUnlimited::Awake() {
    const int best = PlayerInfo::GetInstance().GetPlayerInfo().SafePeopleNum();
    if (bestScore)
        bestScore->SetText(
            I18N::Format(I18N::GetInst().GetValue("RUN_BEST").value_or("{0}"), {std::to_string(best)}));
}
