/*
 * Every body is empty and its parameter unnamed, so values passed in are dropped without
 * unused-parameter warnings.
 */
#include "core/LeaderboardUtils.h"

void LeaderboardUtils::InitPlayGamesAndGameCenter() {}
void LeaderboardUtils::SetCar(int) {}
void LeaderboardUtils::SetPeople(int) {}
void LeaderboardUtils::SetLevel(int) {}
void LeaderboardUtils::SetDistanceForEndless(int64_t) {}
void LeaderboardUtils::SetRacingLevel(int) {}
void LeaderboardUtils::Recover() {}
