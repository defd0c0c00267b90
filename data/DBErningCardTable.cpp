/*
 * Lists the earning cards, stores their purchase status and finds the greatest card id, all from
 * EARNING_CARD.
 */
#include "data/DBErningCardTable.h"

#include <string>

#include "data/TableAccess.h"

DBErningCardTable& DBErningCardTable::GetInstance() {
    static DBErningCardTable instance;
    return instance;
}

// PRICE is read as text while the other numbers are integers, so callers must convert it before
// calculating.
std::vector<EntityProps> DBErningCardTable::GetGoldStorePropsList() {
    std::vector<EntityProps> cards;
    for (const ResultRow& row : TableAccess::Rows("select * from EARNING_CARD").rows)
        cards.emplace_back(row.Int("ID"), row.Text("NAME"), row.Int("EFFECT"), row.Text("PRICE"),
                           row.Int("STATUS"), row.Int("SORT"));
    return cards;
}

void DBErningCardTable::UpdateGoldStorePropsBuyStatus(int32_t idInt, int32_t statusInt) {
    TableAccess::Run("UPDATE EARNING_CARD SET STATUS = " + std::to_string(statusInt) +
                     " WHERE ID = " + std::to_string(idInt));
}

// Sorting by ID downwards with a limit of one leaves just the row with the greatest id.
int32_t DBErningCardTable::GetMaxId() {
    return TableAccess::First("select * from EARNING_CARD order by ID desc limit 1").Int("ID");
}
