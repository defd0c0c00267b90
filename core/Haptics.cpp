/*
 * Gates each vibration on the platform's ability and then on the stored switch, both asked again
 * on every call, so a changed setting counts from the next one.
 */
#include "core/Haptics.h"

#include "core/PlatformSide.h"
#include "engine/storage/SettingsStore.h"

bool Haptics::Available() { return PlatformSide::Get().canVibrate(); }

bool Haptics::Enabled() {
    return Available() && engine::SettingsStore::Instance().GetInt(KEY_VIBRATION, 1) != 0;
}

void Haptics::SetEnabled(bool on) {
    if (!Available()) return;
    engine::SettingsStore::Instance().SetInt(KEY_VIBRATION, on ? 1 : 0);
}

void Haptics::Crash() {
    if (Enabled()) PlatformSide::Get().vibrate(CRASH_MS);
}

void Haptics::Perfect() {
    if (Enabled()) PlatformSide::Get().vibrate(PERFECT_MS);
}
