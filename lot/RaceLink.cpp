/*
 * Forwards menu values to installed hooks, or to local fallbacks when a hook is empty.
 */
#include "lot/RaceLink.h"

#include "core/Constants.h"
#include "engine/storage/SettingsStore.h"

namespace {
RaceLink::Hooks& hooks() {
    static RaceLink::Hooks h;
    return h;
}
int& localBgLevel() {
    static int id = 0;
    return id;
}
}  // namespace

// Replaces all three hooks together. A scenery id kept locally before this is not passed on to the
// new setter.
void RaceLink::Install(Hooks h) { hooks() = std::move(h); }

void RaceLink::SetBgLevelID(int id) {
    if (hooks().setBgLevelID) {
        hooks().setBgLevelID(id);
    } else {
        localBgLevel() = id;
    }
}

int RaceLink::GetBgLevelID() {
    return hooks().getBgLevelID ? hooks().getBgLevelID() : localBgLevel();
}

int RaceLink::GetSpeedModeLevel() {
    if (hooks().getSpeedModeLevel) return hooks().getSpeedModeLevel();
    return static_cast<int>(
        engine::SettingsStore::Instance().GetInt(Constants::SPEED_MODE_LEVEL, 1));
}
