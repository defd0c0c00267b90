#pragma once
#include <vector>

#include "data/ResultRow.h"

// The prizes of the lottery wheel (TURNTABLE), by ascending SORT. The wheel reads ID,
// REWARD_TYPE, REWARD_NUM and PROBABILITY from the rows by name.
class DBTurntable {
public:
    static DBTurntable& GetInstance();

    std::vector<ResultRow> GetTurntable();

private:
    DBTurntable() = default;
};
