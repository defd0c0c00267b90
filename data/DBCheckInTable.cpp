/*
 * Loads the check-in days and writes their status and date back to CHECK_IN.
 */
#include "data/DBCheckInTable.h"

#include "data/TableAccess.h"

DBCheckInTable& DBCheckInTable::GetInstance() {
    static DBCheckInTable instance;
    return instance;
}

std::vector<EntityCheckIn> DBCheckInTable::GetCheckInItemsList() {
    std::vector<EntityCheckIn> days;
    for (const ResultRow& row : TableAccess::Rows("select * from CHECK_IN").rows)
        days.emplace_back(row.Int("ID"), row.Text("NAME"), row.Int("REWARD_NUM"), row.Int("STATUS"),
                          row.Text("CHECK_IN_DATE"), row.Int("SORT"));
    return days;
}

// Status and date change in one statement, so a row does not get one without the other. The date
// is text and is bound as a parameter, which spares quoting it.
void DBCheckInTable::UpdateCheckInDayDate(int32_t idInt, int32_t statusInt,
                                          const std::optional<std::string>& checkinTime) {
    TableAccess::Run("UPDATE CHECK_IN SET STATUS = " + std::to_string(statusInt) +
                         ", CHECK_IN_DATE = ? WHERE ID = " + std::to_string(idInt),
                     {checkinTime.value_or("")});
}

// Relies on the rows having the ids 0 to 6.
void DBCheckInTable::ResetCheckInData() {
    for (int32_t day = 0; day < DAY_COUNT; ++day) UpdateCheckInDayDate(day, 0, std::nullopt);
}
