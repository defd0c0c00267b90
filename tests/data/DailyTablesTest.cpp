/*
 * Checks the task and check-in tables against a database supplied by the DataTest fixture. Rows
 * are changed either through the table singletons or by raw SQL, then read back by the other route
 * or as entities, so both the stored columns and the entity mapping are covered. Dates are treated
 * as plain text throughout.
 */
#include <gtest/gtest.h>

#include "data/DBCheckInTable.h"
#include "data/DBTaskTable.h"
#include "data/DataConstants.h"
#include "engine/core/WallClock.h"
#include "tests/data/DataTestFixture.h"

using DailyTablesTest = DataTest;

namespace {
DBTaskTable& tasks() { return DBTaskTable::GetInstance(); }
}  // namespace

TEST_F(DailyTablesTest, TaskRowsAreTheSixKindsWithTheHiddenKindFirst) {
    QueryResult all = Rows("select * from TASK order by SORT");
    ASSERT_EQ(all.rows.size(), 6u);
    EXPECT_EQ(all.rows[0].Int("ID"), DataConstants::TASK_TYPE_HAVE_PET);
    // The list leaves out the first row in SORT order, so six stored rows give five entities, with
    // IDs 1 to 5.
    std::vector<EntityTask> listed = tasks().GetTaskItemsList();
    ASSERT_EQ(listed.size(), 5u);
    for (size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(listed[i].Id(), static_cast<int32_t>(i) + 1);
        EXPECT_TRUE(listed[i].Reward() == 0 || listed[i].Reward() == 2);
        EXPECT_GT(listed[i].Reward_num(), 0);
        EXPECT_GT(listed[i].Need(), 0);
        EXPECT_EQ(listed[i].Ready(), 0);
        EXPECT_EQ(listed[i].Task_finish_date(), "");
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(listed[i].Name().rfind("TASK_NAME_", 0), 0u) << listed[i].Name();
    }
}

TEST_F(DailyTablesTest, SingleTaskIsNotRemovedFromTheList) {
    Sql("delete from TASK where ID > 0");
    // One row is left, and dropping the first as usual would empty the list.
    EXPECT_EQ(tasks().GetTaskItemsList().size(), 1u);
}

TEST_F(DailyTablesTest, CountingAStepStopsAtNeedAndCallsBackOnEveryCompletingStep) {
    // READY starts one step short of the NEED of 3 set below. The first step reaches 3 and the
    // second stays there, yet each runs the callback, so a caller must expect repeats. The old
    // date does not restart the count; it is replaced by today's.
    tasks().UpdateTaskDayDate(4, 2, 1, "2020/1/1");
    Sql("update TASK set NEED = 3 where ID = 4");
    int calls = 0;
    auto done = [&calls] { ++calls; };
    for (int step = 1; step <= 2; ++step) {
        tasks().UpdateTaskDayDateOtherPages(4, done);
        ResultRow row = Rows("select * from TASK where ID = 4").rows[0];
        EXPECT_EQ(row.Int("READY"), 3);
        EXPECT_EQ(row.Int("IS_GET"), 1);
        EXPECT_EQ(row.Text("TASK_FINISH_DATE"), engine::WallClock::LocalDateText());
        EXPECT_EQ(calls, step);
    }
}

TEST_F(DailyTablesTest, StepBelowNeedCallsNothingAndNoCallbackIsFine) {
    Sql("update TASK set NEED = 3, READY = 0 where ID = 1");
    int calls = 0;
    tasks().UpdateTaskDayDateOtherPages(1, [&calls] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Rows("select * from TASK where ID = 1").rows[0].Int("READY"), 1);
    EXPECT_NO_THROW(tasks().UpdateTaskDayDateOtherPages(1));
    EXPECT_EQ(Rows("select * from TASK where ID = 1").rows[0].Int("READY"), 2);
}

TEST_F(DailyTablesTest, DayTextsAreComparedAsStored) {
    tasks().UpdateTaskDayDate(2, 1, 0, "2027/03/05");
    // IDs start at 1 in this list, so index 1 holds task 2.
    EntityTask stored = tasks().GetTaskItemsList()[1];
    EXPECT_EQ(stored.Id(), 2);
    EXPECT_EQ(stored.Task_finish_date(), "2027/03/05");
    EXPECT_NE(stored.Task_finish_date(), "2027/3/5");
}

TEST_F(DailyTablesTest, CheckInHasSevenDaysInOrderAndResets) {
    auto& checkIn = DBCheckInTable::GetInstance();
    std::vector<EntityCheckIn> days = checkIn.GetCheckInItemsList();
    ASSERT_EQ(days.size(), 7u);
    for (int32_t i = 0; i < 7; ++i) {
        // Unlike the listed tasks, days are numbered from 0, so index and ID agree.
        EXPECT_EQ(days[i].Id(), i);
        EXPECT_GT(days[i].Reward_num(), 0);
    }
    checkIn.UpdateCheckInDayDate(0, 1, "2027/3/5");
    // The apostrophe must come back unchanged; unescaped inside a quoted SQL literal it would end
    // the text early.
    checkIn.UpdateCheckInDayDate(3, 1, std::string("it's 2027/3/8"));
    EXPECT_EQ(checkIn.GetCheckInItemsList()[3].Check_in_date(), "it's 2027/3/8");
    EXPECT_EQ(checkIn.GetCheckInItemsList()[0].Status(), 1);
    checkIn.ResetCheckInData();
    for (const EntityCheckIn& day : checkIn.GetCheckInItemsList()) {
        EXPECT_EQ(day.Status(), 0);
        EXPECT_EQ(day.Check_in_date(), "");
    }
}
