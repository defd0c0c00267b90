/*
 * Hands out the one lazily made instance and passes clock, device and advert calls on to the
 * engine, the platform side and the ad manager.
 */
#include "core/VKUtils.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>

#include "core/AdManager.h"
#include "core/PlatformSide.h"
#include "engine/core/WallClock.h"

VKUtils& VKUtils::GetInstance() {
    static std::atomic<VKUtils*> instance{nullptr};
    static std::mutex lock;
    // The acquire load pairs with the release store below: a thread that sees the pointer also
    // sees the finished object, without taking the lock.
    VKUtils* utils = instance.load(std::memory_order_acquire);
    if (!utils) {
        std::lock_guard<std::mutex> guard(lock);
        utils = instance.load(std::memory_order_relaxed);
        if (!utils) {
            utils = new VKUtils();
            instance.store(utils, std::memory_order_release);
        }
    }
    return *utils;
}

int64_t VKUtils::GetUnixTimeSeconds() { return engine::WallClock::NowUnixSeconds(); }

int VKUtils::AdpixelHeight(float height, float unit) {
    const float pixels = height * unit;
    // A layout that is not yet measured can give NaN or a huge value; ask for no advert then.
    if (!std::isfinite(pixels) || pixels <= 0.0f ||
        pixels >= static_cast<float>(std::numeric_limits<int>::max())) {
        return 0;
    }
    // The int maximum rounds up to 2147483648 as a float, so the >= above keeps that value out of
    // this cast.
    return static_cast<int>(pixels);
}

void VKUtils::Adpixel(float height, float unit, AdManager* adManager) {
    if (adManager) adManager->ShowNativeAd(static_cast<float>(AdpixelHeight(height, unit)));
}

bool VKUtils::isLowPhone() { return PlatformSide::Get().lowPhone(); }
