#pragma once
#include <cstdint>

// The kinds of event on the game's bus. FeiJinBi and FeiZuanShi carry a coin or diamond amount
// as BigNumber text; the others carry nothing.
enum class EventTypeGame : int32_t {
    BeginPlaying = 0,
    RankingLower = 1,
    SpeedUp = 2,
    GameOver = 3,
    First = 4,
    CaiDan = 5,
    FeiJinBi = 6,
    FeiZuanShi = 7,
    SpeedDown = 8,
    DiamondUp = 9,
    CoinUp = 10,
};
