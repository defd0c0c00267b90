#pragma once
#include <cstdint>

// The platform leaderboard and achievements service. This build has no such service, so every
// call is accepted and does nothing.
class LeaderboardUtils {
public:
    static void InitPlayGamesAndGameCenter();
    static void SetCar(int car);
    static void SetPeople(int people);
    static void SetLevel(int level);
    static void SetDistanceForEndless(int64_t distance);
    static void SetRacingLevel(int level);
    static void Recover();
};
