#pragma once
#include <vector>

#include "data/EntityProps.h"

// The earning cards of the gold store (EARNING_CARD): bought in id order, one on sale at a time.
class DBErningCardTable {
public:
    static DBErningCardTable& GetInstance();

    std::vector<EntityProps> GetGoldStorePropsList();
    void UpdateGoldStorePropsBuyStatus(int32_t idInt, int32_t statusInt);
    int32_t GetMaxId();

private:
    DBErningCardTable() = default;
};
