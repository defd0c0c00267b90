/*
 * Lists pets by SORT and sets their two flags, STATUS and IS_GET, with one SQL statement per call.
 * The flags are independent columns: setting one leaves the other as it was. The updates only ever
 * write 1, and an id with no row changes nothing.
 */
#include "data/DBPet.h"

#include <string>

#include "data/TableAccess.h"

namespace {
std::vector<EntityPet> list(const std::string& query) {
    std::vector<EntityPet> pets;
    for (const ResultRow& row : TableAccess::Rows(query).rows)
        pets.emplace_back(row.Int("ID"), row.Int("STATUS"), row.Int("IS_GET"),
                          row.Int("REWARD_TYPE"), row.Int("REWARD_NUM"), row.Int("SORT"));
    return pets;
}
}  // namespace

DBPet& DBPet::GetInstance() {
    static DBPet instance;
    return instance;
}

std::vector<EntityPet> DBPet::GetPetList() { return list("select * from PET order by SORT"); }

std::vector<EntityPet> DBPet::GetUnlockedPetList() {
    return list("select * from PET where STATUS = 1 order by SORT");
}

void DBPet::UpdatePetGet(int32_t id) {
    TableAccess::Run("update PET set IS_GET = 1 where ID = " + std::to_string(id));
}

void DBPet::UpdatePetStatus(int32_t id) {
    TableAccess::Run("update PET set STATUS = 1 where ID = " + std::to_string(id));
}

void DBPet::UpdatePetStatusAndGet(int32_t id) {
    // Both flags go into one statement, so a failure cannot leave just one of them set.
    TableAccess::Run("update PET set STATUS = 1, IS_GET = 1 where ID = " + std::to_string(id));
}
