#pragma once

// What the hub asks of menu pages that live in the daily-rewards layer above the lot. A page
// component implements the interface beside engine::Component; the hub finds it with
// GetComponent, and a page that is not there answers "nothing to show".
class ITaskRedDot {
public:
    virtual ~ITaskRedDot() = default;
    // A finished task waits to be claimed.
    virtual bool GetCanReceiveTask() = 0;
};

class ICheckInRedDot {
public:
    virtual ~ICheckInRedDot() = default;
    // Today's check-in is not taken yet.
    virtual bool GetTodayCheckInState() = 0;
};

// The turntable page as the offline popup's detour sees it.
class ITurntableDetour {
public:
    virtual ~ITurntableDetour() = default;
    virtual void SetLiXianTiaoZhuan(bool value) = 0;
};

class EntityGarage;

// The new-car popup (its canvas is the hub's unlockNewCarCanvas).
class IUnlockNewCarPop {
public:
    virtual ~IUnlockNewCarPop() = default;
    virtual void ShowPop(const EntityGarage& entityGarage) = 0;
};
