#pragma once
#include <memory>
#include <string>

// The menu's pages as the hub and the other pages see them, so that the daily-rewards pages and
// the lot's pages never include each other. A page component implements the interface beside
// engine::Component; the other side finds it with GetComponent, and a page that is not there
// answers "nothing to show".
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

// The reward popup "PopRootCanvas" (the lot's PopScript): shows a prize of the lucky wheel's
// four kinds (Constants::REWARD_TYPE_*).
class IRewardPop {
public:
    virtual void ShowPop(const std::string& numStr, int type) = 0;
    virtual const std::shared_ptr<char>& lifetimeToken() const = 0;

protected:
    ~IRewardPop() = default;
};

// The offline popup as the lucky wheel's detour returns to it.
class IOfflinePopReturn {
public:
    virtual ~IOfflinePopReturn() = default;
    // Whether the popup may lead on to the lucky wheel again (tiaoChouJiang).
    virtual void SetTiaoChouJiang(bool value) = 0;
};
