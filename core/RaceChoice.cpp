/*
 * Keeps the scenery id in memory for the process and reads the Arena level from the settings
 * store.
 */
#include "core/RaceChoice.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/Constants.h"
#include "engine/storage/SettingsStore.h"

int& RaceChoice::BgLevelID() {
    static int id = 0;
    return id;
}

int RaceChoice::SpeedModeLevel() {
    const int64_t level = engine::SettingsStore::Instance().GetInt(Constants::SPEED_MODE_LEVEL, 1);
    // A stored value beyond int stops at its limit; a bare cast would wrap.
    return static_cast<int>(std::clamp<int64_t>(level, INT_MIN, INT_MAX));
}
