/*
 * Converts the placeholder's layout height into the height passed to the ad manager; a null
 * argument or a reference without height shows no ad.
 */
#include "race/NativeAdSlot.h"

#include "core/AdManager.h"
#include "core/VKUtils.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"

void NativeAdSlot::Show(AdManager* adManager, engine::GameObject* heightImage,
                        engine::GameObject* referImage) {
    if (!adManager || !heightImage || !referImage) return;
    const float referHeight = engine::RectTransform::Of(referImage)->rect().size.y;
    if (referHeight <= 0.0f) return;
    // Screen pixels per layout unit: a screen 1920 high over a reference of 1280 gives 1.5.
    const float unit = static_cast<float>(engine::Screen::height()) / referHeight;
    const float height = engine::RectTransform::Of(heightImage)->rect().size.y;
    adManager->ShowNativeAd(static_cast<float>(VKUtils::AdpixelHeight(height, unit)));
}
