#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/EntityCheckIn.h"

// The seven days of the check-in calendar (CHECK_IN); list index = day index.
class DBCheckInTable {
public:
    static DBCheckInTable& GetInstance();

    std::vector<EntityCheckIn> GetCheckInItemsList();
    // No date stores an empty text.
    void UpdateCheckInDayDate(int32_t idInt, int32_t statusInt,
                              const std::optional<std::string>& checkinTime);
    // Every day back to not collected, with an empty date.
    void ResetCheckInData();

    static constexpr int32_t DAY_COUNT = 7;

private:
    DBCheckInTable() = default;
};
