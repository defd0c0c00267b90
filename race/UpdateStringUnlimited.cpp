/*
 * Reads the stored distance record in Awake and shows it in the caption, or hides the caption's
 * object when the record is not positive.
 */
#include "race/UpdateStringUnlimited.h"

#include <string>

#include "core/I18N.h"
#include "engine/core/GameObject.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Text.h"
#include "race/RealtimeData.h"

void UpdateStringUnlimited::Awake() {
    if (!bestScore) return;
    const std::string record =
        engine::SettingsStore::Instance().GetString(RealtimeData::KEY_DISTANCE_RECORD, "0");
    long long metres = 0;
    try {
        // Parsing stops at the first non-digit, so "12.7" gives 12; only text without a leading
        // number or out of range throws.
        metres = std::stoll(record);
    } catch (const std::exception&) {
        metres = 0;  // an unreadable record counts as none
    }
    bestScore->gameObject()->SetActive(metres > 0);
    bestScore->SetText(I18N::Text("RUN_BEST", {std::to_string(metres) + "m"}));
}
