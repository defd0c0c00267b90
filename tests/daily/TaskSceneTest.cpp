/*
 * Drives the daily task page through its scene and the TASK table: which tasks are listed, how
 * progress shows, what a claim pays and where an unfinished task leads. A test sets up the table
 * with SQL or by counting steps, reopens the page so that its cells are drawn again, taps a cell's
 * button, and then reads back both widgets and rows. The scene objects, the lists of paid rewards
 * and the movable clock come from the shared daily fixture. Rows have to be in place before the
 * page is opened, since the cells are read right after.
 */
#include "core/AdManager.h"
#include "core/Constants.h"
#include "core/GetI18N.h"
#include "daily/TaskScene.h"
#include "daily/TaskScript.h"
#include "data/DBGarage.h"
#include "data/DBTaskTable.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lot/UpdateMainMenu.h"
#include "tests/daily/DailySceneTest.h"

namespace {
class TaskSceneTest : public DailySceneTest {
protected:
    void SetUp() override {
        DailySceneTest::SetUp();
        // Today's check-in is taken, so the red dot speaks for the tasks alone.
        Sql("update CHECK_IN set STATUS = 1, CHECK_IN_DATE = '" +
            engine::WallClock::LocalDateText() + "' where ID = 0");
        // Built after the check-in row is written, so the menu never meets an open check-in.
        BuildMenu();
        engine::Engine::Tick();
    }
    void OpenPage() {
        // Switching off first makes the next call a real change to active even if the page is
        // already open, so a test can call this again after changing TASK and get fresh cells.
        taskPage->SetActive(false);
        taskPage->SetActive(true);
        engine::Engine::Tick();
    }
    // The cell showing task `id` after the page was drawn.
    TaskScript* CellOf(int id) {
        // A cell without data is skipped before its id is read, so the null is never followed.
        for (TaskScript* cell : taskCells)
            if (cell->gameObject()->activeSelf() && cell->taskData && cell->taskData->Id() == id)
                return cell;
        // Null means that no active cell shows the task, as for the one that sorts first. Tests
        // that use the result directly rely on the task being listed.
        return nullptr;
    }
    static std::string Caption(engine::GameObject* o) {
        // The object must carry a Text component, because the lookup is used without a check.
        return o->GetComponent<engine::Text>()->text();
    }
    static int Task(const char* column, int id) {
        // The column name goes into the statement as it is, so it has to be a name written in the
        // test.
        return IntOf(std::string("select ") + column +
                     " from TASK where ID = " + std::to_string(id));
    }
    void Count(int id, int times) {
        // The table calls back on each step that ends at the goal, not just on the first. Three
        // steps of a two-step task give 1, 2, 2 and therefore two callbacks.
        for (int i = 0; i < times; ++i)
            DBTaskTable::GetInstance().UpdateTaskDayDateOtherPages(
                id, [this] { hub->TaskSuccessfulBlock(); });
    }
};

TEST_F(TaskSceneTest, ListLeavesOutTheFirstTaskBySort) {
    OpenPage();
    std::vector<std::string> titles;
    // Every cell is read, active or not, so the five expected titles also fix the number of cells.
    for (TaskScript* cell : taskCells) titles.push_back(Caption(cell->taskTitleText->gameObject()));
    EXPECT_EQ(titles,
              (std::vector<std::string>{"Watch videos", "Win level races", "Crash out of races",
                                        "Spin the lucky wheel", "Merge cars"}));

    // The left-out row is chosen by SORT and not by id: with 0, task 5 takes the hidden place and
    // the pet task moves into the first cell.
    Sql("update TASK set SORT = 0 where ID = 5");
    OpenPage();
    EXPECT_EQ(Caption(taskCells[0]->taskTitleText->gameObject()), "Adopt a pet");
    EXPECT_EQ(CellOf(5), nullptr) << "the merge task now sorts first and is never listed";
}

TEST_F(TaskSceneTest, TaskCountedToItsGoalIsClaimedOnceAndResetsTheNextDay) {
    EXPECT_FALSE(redDot->activeSelf());
    // One step more than the goal of 2, to show that the extra one is not added.
    Count(Constants::TASK_TYPE_GAME_FAILED, 3);
    EXPECT_EQ(Task("READY", 3), 2) << "progress stops at the goal";
    EXPECT_TRUE(redDot->activeSelf()) << "the completing step lights the menu's dot";

    OpenPage();
    TaskScript* cell = CellOf(3);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->taskProgressText->text(), "2/2");
    EXPECT_EQ(Caption(cell->taskReceiveButtonText->gameObject()), "Claim");
    // At 2 of 2 the fill has the full width of 250.
    EXPECT_FLOAT_EQ(
        engine::RectTransform::Of(cell->taskLineChooseImage->gameObject())->sizeDelta().x, 250.0f);

    TapObject(cell->taskReceiveButton->gameObject());
    EXPECT_EQ(diamonds, std::vector<std::string>{"5"});
    EXPECT_EQ(Task("IS_GET", 3), 1);
    EXPECT_FALSE(cell->taskReceiveButton->gameObject()->activeSelf());
    EXPECT_TRUE(cell->AlreadyText->activeSelf());
    EXPECT_FALSE(redDot->activeSelf());

    // The button is hidden by now, so the handler is called directly: it has to refuse a second
    // claim by itself.
    cell->TaskTapWay();
    EXPECT_EQ(diamonds.size(), 1u) << "a claimed task pays nothing more";

    // The row is already reset before the page is opened again: progress and claim go back to 0
    // and the date becomes the new day.
    AdvanceDays(1);
    EXPECT_FALSE(taskScene->GetCanReceiveTask());
    EXPECT_EQ(Task("READY", 3), 0);
    EXPECT_EQ(Task("IS_GET", 3), 0);
    EXPECT_EQ(TextOf("select TASK_FINISH_DATE from TASK where ID = 3"),
              engine::WallClock::LocalDateText());
    OpenPage();
    EXPECT_EQ(CellOf(3)->taskProgressText->text(), "0/2");
    EXPECT_TRUE(CellOf(3)->taskReceiveButton->gameObject()->activeSelf());
    EXPECT_FALSE(CellOf(3)->taskLineChooseImage->gameObject()->activeSelf())
        << "an empty bar shows no fill";
}

TEST_F(TaskSceneTest, ProgressBarGrowsFromTheLeftEdge) {
    Count(Constants::TASK_TYPE_SEE_AD, 1);
    OpenPage();
    TaskScript* cell = CellOf(1);
    auto* fill = engine::RectTransform::Of(cell->taskLineChooseImage->gameObject());
    // One step of three fills a third of 250, about 83.33. The position is half of that, about
    // 41.67, which holds the left edge of a centred fill in place while it grows.
    EXPECT_NEAR(fill->sizeDelta().x, 250.0f / 3.0f, 1e-3);
    EXPECT_FLOAT_EQ(fill->sizeDelta().y, 20.0f);
    EXPECT_NEAR(fill->anchoredPosition().x, 125.0f / 3.0f, 1e-3);
    EXPECT_EQ(cell->taskProgressText->text(), "1/3");
    EXPECT_EQ(Caption(cell->taskReceiveButtonText->gameObject()), "In progress");
    EXPECT_FALSE(cell->AlreadyText->activeSelf());
}

TEST_F(TaskSceneTest, RewardCarsFillTheFreeSlotAndTheRestWait) {
    FillLot(1);
    // Today's date goes in with the progress, because a row from an earlier day is reset before it
    // can be claimed.
    Sql("update TASK set READY = 3, TASK_FINISH_DATE = '" + engine::WallClock::LocalDateText() +
        "' where ID = 2");
    OpenPage();
    TapObject(CellOf(2)->taskReceiveButton->gameObject());
    EXPECT_EQ(IntOf("select count(*) from PARKING where PARKING_TYPE = -1"), 0);
    // One car takes the free slot and one waits in REWARD_CAR_NUM, which together make the reward
    // of two.
    EXPECT_EQ(IntOf("select count(*) from PARKING where PARKING_TYPE in (1, 2)"), 1);
    EXPECT_EQ(IntOf("select REWARD_CAR_NUM from PLAYER"), 1);
    EXPECT_TRUE(diamonds.empty());
    EXPECT_EQ(Task("IS_GET", 2), 1);
}

struct RouteCase {
    int task;
    const char* opens;  // the page an unfinished task leads to, or none
};

class TaskRouteTest : public TaskSceneTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(TaskRouteTest, UnfinishedTaskClosesThePageAndLeadsOn) {
    OpenPage();
    // The button is the same one that claims; with the progress at 0 a tap leads on and pays
    // nothing.
    TapObject(CellOf(GetParam().task)->taskReceiveButton->gameObject());
    EXPECT_FALSE(taskPage->activeSelf());
    // Null becomes an empty text, which matches neither page name, so both pages are then expected
    // to stay closed.
    const std::string opens = GetParam().opens ? GetParam().opens : "";
    EXPECT_EQ(freeCurrencyPage->activeSelf(), opens == "InAppPurchaseRootCanvasGN");
    EXPECT_EQ(turntablePage->activeSelf(), opens == "TurntableRootCanvas");
    EXPECT_TRUE(diamonds.empty());
}

// Each instance is named after its task, so the task ids in this list must differ.
INSTANTIATE_TEST_SUITE_P(Tasks, TaskRouteTest,
                         ::testing::Values(RouteCase{1, "InAppPurchaseRootCanvasGN"},
                                           RouteCase{4, "TurntableRootCanvas"},
                                           RouteCase{2, nullptr}, RouteCase{3, nullptr},
                                           RouteCase{5, nullptr}),
                         [](const auto& info) { return "Task" + std::to_string(info.param.task); });

// The places outside the daily pages that count task steps.
TEST_F(TaskSceneTest, VideosAndMergesCountTheirTasks) {
    SetVideo(true, "1");
    // The callback does nothing, so the step has to be counted on the way through the ad manager.
    adManager->ShowRewardedVideo([](const std::string&) {});
    EXPECT_EQ(Task("READY", 1), 1) << "a video closed early still counts";

    hub->UpdateAfterSyntheticCar(DBGarage::GetInstance().GetUsingCar());
    EXPECT_EQ(Task("READY", 5), 1);
}

TEST_F(TaskSceneTest, CloseHidesTheWholePage) {
    OpenPage();
    taskScene->CloseTackPage();
    EXPECT_FALSE(taskPage->activeSelf());
}
// The reward and the claim are one write: when the claim cannot be stored (here a trigger
// refuses it), no diamonds are paid, so the task can never pay twice.
TEST_F(TaskSceneTest, ARewardWhoseClaimCannotBeStoredIsNotPaid) {
    const std::string before = TextOf("select DIAMOND from PLAYER where ID = 0");
    Count(Constants::TASK_TYPE_GAME_FAILED, 2);
    // It fires only when IS_GET is set to 1, so other writes to the row still pass and just the
    // claim fails.
    Sql("create trigger REFUSE before update of IS_GET on TASK when NEW.IS_GET = 1 "
        "begin select raise(abort, 'the claim cannot be stored'); end");
    OpenPage();
    TapObject(CellOf(3)->taskReceiveButton->gameObject());
    EXPECT_EQ(Task("IS_GET", 3), 0);
    EXPECT_EQ(TextOf("select DIAMOND from PLAYER where ID = 0"), before);
    // Once the trigger is gone the same tap works, so the failed try has left the task open to
    // claim.
    Sql("drop trigger REFUSE");
    OpenPage();
    TapObject(CellOf(3)->taskReceiveButton->gameObject());
    EXPECT_EQ(Task("IS_GET", 3), 1);
    EXPECT_EQ(TextOf("select DIAMOND from PLAYER where ID = 0"),
              std::to_string(std::stoll(before) + 5));
}

TEST_F(TaskSceneTest, AClockMovedBackAndForthNeverResetsAClaimedTask) {
    const std::string diamondsBefore = TextOf("select DIAMOND from PLAYER where ID = 0");
    Count(Constants::TASK_TYPE_GAME_FAILED, 2);
    OpenPage();
    TapObject(CellOf(3)->taskReceiveButton->gameObject());
    // The reward is stored with the claim, before any flight lands.
    EXPECT_EQ(TextOf("select DIAMOND from PLAYER where ID = 0"),
              std::to_string(std::stoll(diamondsBefore) + 5));
    // A day back and forward again, the task played to its goal and claimed where it can be.
    for (int toggle = 0; toggle < 3; ++toggle) {
        // Each round goes one day back and then returns, so the clock never passes the day of the
        // claim.
        for (int days : {-1, 1}) {
            AdvanceDays(days);
            OpenPage();
            Count(Constants::TASK_TYPE_GAME_FAILED, 2);
            OpenPage();
            EXPECT_EQ(Task("IS_GET", 3), 1) << "toggle " << toggle << ", days " << days;
            // Wherever the button shows, a second claim is tried; the single payment checked at
            // the end covers all six tries.
            if (CellOf(3)->taskReceiveButton->gameObject()->activeSelf())
                TapObject(CellOf(3)->taskReceiveButton->gameObject());
        }
    }
    EXPECT_EQ(diamonds, std::vector<std::string>{"5"});
}
}  // namespace
