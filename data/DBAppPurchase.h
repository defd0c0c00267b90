#pragma once
#include <optional>
#include <vector>

#include "data/EntityPurchase.h"

// Store packs (INAPP_PURCHASE): kept in the database; no feature of this version uses them.
class DBAppPurchase {
public:
    static DBAppPurchase& GetInstance();

    std::vector<EntityPurchase> GetPurchaseList();
    std::optional<EntityPurchase> GetPurchaseById(int32_t id);
    void UpdatePurchaseNum(int32_t num, int32_t id);

private:
    DBAppPurchase() = default;
};
