/*
 * Reads and changes the slots of PARKING, with each call building and running its own SQL and
 * keeping nothing between calls. Reads come in two shapes: joined() fills a slot together with its
 * car's GARAGE data, while slotList() fills the four slot fields alone. PARKING_TYPE -1 marks an
 * empty slot, and the empty-slot queries, the occupied-slot filter and the clearing write all
 * depend on it.
 */
#include "data/DBParking.h"

#include <string>

#include "data/TableAccess.h"

namespace {
// The outer join keeps a slot whose CAR_ID matches no car, such as -1 after clearing; an inner
// join would drop it from the lot. The aliases here are the names that joined() looks up.
const char* const JOINED =
    "SELECT PARKING.ID AS PARKING_ID,PARKING.CAR_ID,PARKING.PARKING_TYPE,PARKING.SORT,"
    "GARAGE.PROPERTY,GARAGE.LEVEL,GARAGE.IS_LOCKED,GARAGE.COIN_NUM,GARAGE.DIAMOND_NUM,"
    "GARAGE.INCOME,GARAGE.UNLOCK_REWARD_DIAMOND FROM PARKING LEFT OUTER JOIN GARAGE ON CAR_ID = "
    "GARAGE.ID";

EntityParking joined(const ResultRow& row) {
    // The car columns are NULL when the join found no car, so they take fallbacks; the slot's own
    // columns are read without one.
    return EntityParking(row.Int("PARKING_ID"), row.Int("CAR_ID"), row.Int("PARKING_TYPE"),
                         row.Int("SORT"), "", row.IntOr("LEVEL", -1), row.IntOr("IS_LOCKED", -1),
                         row.TextOr("COIN_NUM", ""), row.TextOr("DIAMOND_NUM", ""),
                         row.TextOr("INCOME", ""), row.TextOr("UNLOCK_REWARD_DIAMOND", ""));
}

std::vector<EntityParking> joinedList(const std::string& query) {
    std::vector<EntityParking> slots;
    for (const ResultRow& row : TableAccess::Rows(query).rows) slots.push_back(joined(row));
    return slots;
}

std::vector<EntityParking> slotList(const std::string& query) {
    std::vector<EntityParking> slots;
    for (const ResultRow& row : TableAccess::Rows(query).rows)
        slots.emplace_back(row.Int("ID"), row.Int("CAR_ID"), row.Int("PARKING_TYPE"),
                           row.Int("SORT"));
    return slots;
}
}  // namespace

DBParking& DBParking::GetInstance() {
    static DBParking instance;
    return instance;
}

std::vector<EntityParking> DBParking::GetParkingInfo() {
    return joinedList(std::string(JOINED) + " ORDER BY PARKING.SORT");
}

std::vector<EntityParking> DBParking::GetAllParkingCars() {
    // The filter tests the slot's type, not the join result, so an occupied slot whose car is
    // absent from GARAGE is still listed.
    return joinedList(std::string(JOINED) + " WHERE PARKING_TYPE != -1 ORDER BY PARKING.SORT");
}

EntityParking DBParking::GetParkingById(int32_t parkingId) {
    return joined(TableAccess::First(std::string(JOINED) +
                                     " WHERE PARKING.ID = " + std::to_string(parkingId)));
}

std::optional<EntityParking> DBParking::GetParkingInfoNoCarFirst() {
    std::vector<EntityParking> slots =
        slotList("select * from PARKING where PARKING_TYPE = -1 order by SORT limit 1");
    // No row is the normal result for a full lot, and front() on an empty vector would be
    // undefined.
    if (slots.empty()) return std::nullopt;
    return slots.front();
}

std::vector<EntityParking> DBParking::GetParkingInfoNoCarAll() {
    return slotList("select * from PARKING where PARKING_TYPE = -1 order by SORT");
}

void DBParking::UpdateParking(int32_t parkingIdInt, int32_t carIdInt, int32_t parkingType) {
    // Car and type change in one statement, so no reader can see the new car with the old type.
    TableAccess::Run("update PARKING set CAR_ID = " + std::to_string(carIdInt) +
                     ",PARKING_TYPE = " + std::to_string(parkingType) +
                     " where ID = " + std::to_string(parkingIdInt));
}

EntityParking DBParking::UpdateParkingEmpty(int32_t parkingIdInt) {
    TableAccess::Run("update PARKING set CAR_ID = -1,PARKING_TYPE = -1 where ID = " +
                     std::to_string(parkingIdInt));
    // The row is read back after the write, so the caller gets the slot as it is now stored.
    return GetParkingById(parkingIdInt);
}
