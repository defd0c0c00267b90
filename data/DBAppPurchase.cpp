/*
 * Reads and updates store packs, turning each INAPP_PURCHASE row into an EntityPurchase.
 */
#include "data/DBAppPurchase.h"

#include <string>

#include "data/TableAccess.h"

namespace {
// Shared by both readers, so the mapping from columns to constructor arguments stands in one
// place. No matching row gives an empty list.
std::vector<EntityPurchase> list(const std::string& query) {
    std::vector<EntityPurchase> packs;
    for (const ResultRow& row : TableAccess::Rows(query).rows)
        packs.emplace_back(row.Int("ID"), row.Text("SKU"), row.Int("NUM"), row.Int("TYPE"),
                           row.Int("SORT"));
    return packs;
}
}  // namespace

DBAppPurchase& DBAppPurchase::GetInstance() {
    static DBAppPurchase instance;
    return instance;
}

std::vector<EntityPurchase> DBAppPurchase::GetPurchaseList() {
    return list("select * from INAPP_PURCHASE");
}

// An unknown id gives nullopt, so callers must test the result.
std::optional<EntityPurchase> DBAppPurchase::GetPurchaseById(int32_t id) {
    std::vector<EntityPurchase> packs =
        list("select * from INAPP_PURCHASE where ID = " + std::to_string(id));
    if (packs.empty()) return std::nullopt;
    return packs.front();
}

// Overwrites NUM with the given value; it does not add to it.
void DBAppPurchase::UpdatePurchaseNum(int32_t num, int32_t id) {
    TableAccess::Run("update INAPP_PURCHASE set NUM = " + std::to_string(num) +
                     " where ID = " + std::to_string(id));
}
