/*
 * Plays the seven-day check-in through the headless menu: pages are opened, buttons tapped and the
 * wall clock shifted. Results are read from the CHECK_IN and PLAYER tables, from the visible texts
 * and from the diamond amounts announced on the event bus. A claim needs a day later than the last
 * claim and goes to the next open day. The ladder is cleared once day seven is claimed and a later
 * day has come.
 */
#include "core/AdManager.h"
#include "daily/CheckIn.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/daily/DailySceneTest.h"

namespace {
class CheckInTest : public DailySceneTest {
protected:
    void SetUp() override {
        DailySceneTest::SetUp();
        BuildMenu();
        engine::Engine::Tick();  // the hub starts
    }
    // Switching the page off first means that a page already showing is opened anew, so its state
    // is brought up to date after a change of date or data.
    void OpenPage() {
        taskPage->SetActive(false);
        taskPage->SetActive(true);
        engine::Engine::Tick();
    }
    // Rows are numbered from 0, so row 0 is day 1 and row 6 is day 7; the button and title lists
    // use the same index.
    static int Status(int day) {
        return IntOf("select STATUS from CHECK_IN where ID = " + std::to_string(day));
    }
    static std::string Date(int day) {
        return TextOf("select CHECK_IN_DATE from CHECK_IN where ID = " + std::to_string(day));
    }
};

TEST_F(CheckInTest, DaysAreClaimedOncePerDayAndInOrderAcrossThreeDays) {
    EXPECT_TRUE(redDot->activeSelf()) << "a first check-in is due";
    OpenPage();
    EXPECT_EQ(dayTitles[0]->text(), "Claim");
    EXPECT_EQ(dayTitles[1]->text(), "Day 2");
    EXPECT_FALSE(alreadyText->activeSelf());
    EXPECT_FALSE(checkTwoButton->gameObject()->activeSelf()) << "no video is loaded";

    TapObject(dayButtons[2]->gameObject());
    EXPECT_TRUE(diamonds.empty()) << "day 3 cannot be taken while day 2 is open";
    EXPECT_EQ(Status(2), 0);

    TapObject(dayButtons[0]->gameObject());
    EXPECT_EQ(diamonds, std::vector<std::string>{"5"});
    EXPECT_EQ(Status(0), 1);
    EXPECT_EQ(Date(0), engine::WallClock::LocalDateText());
    EXPECT_EQ(dayTitles[0]->text(), "Claimed");
    EXPECT_TRUE(dayClaimed[0]->activeSelf());
    EXPECT_TRUE(alreadyText->activeSelf());
    EXPECT_FALSE(redDot->activeSelf()) << "nothing else waits today";

    // Day 2 is next in order, but today's date already has its claim, so the tap pays nothing.
    TapObject(dayButtons[1]->gameObject());
    EXPECT_EQ(diamonds.size(), 1u) << "one claim per calendar day";

    AdvanceDays(1);
    OpenPage();
    EXPECT_EQ(dayTitles[1]->text(), "Claim");
    // Even on a new day the order holds: day 3 is refused while day 2 is open, then day 2 pays 10.
    TapObject(dayButtons[2]->gameObject());
    EXPECT_EQ(diamonds.size(), 1u);
    TapObject(dayButtons[1]->gameObject());
    EXPECT_EQ(diamonds.back(), "10");

    // A missed day does not reset the ladder: the next claim takes the next open day.
    AdvanceDays(2);
    OpenPage();
    EXPECT_EQ(dayTitles[2]->text(), "Claim");
    TapObject(dayButtons[2]->gameObject());
    EXPECT_EQ(diamonds, (std::vector<std::string>{"5", "10", "15"}));
    // Day 4 stays open, so the missed day did not lead to a double claim.
    EXPECT_EQ(Status(3), 0);
}

// Pairs the status the video reports on closing with the diamonds expected for day 1. Statuses 0
// and 2 pay 3 x 5 = 15, while 1 pays the plain 5.
struct VideoCase {
    const char* status;
    const char* paid;
};

class CheckInVideoTest : public CheckInTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(CheckInVideoTest, VideoClaimTriplesUnlessClosedEarly) {
    // The video is made available before the page opens, because the button is expected to be
    // visible right after opening.
    SetVideo(true, GetParam().status);
    OpenPage();
    ASSERT_TRUE(checkTwoButton->gameObject()->activeSelf());
    TapObject(checkTwoButton->gameObject());
    EXPECT_EQ(diamonds, std::vector<std::string>{GetParam().paid});
    EXPECT_EQ(Status(0), 1) << "even a video closed early checks in";
    EXPECT_FALSE(checkTwoButton->gameObject()->activeSelf())
        << "hidden after today's claim, video or not";
    EXPECT_TRUE(alreadyText->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Statuses, CheckInVideoTest,
                         ::testing::Values(VideoCase{"0", "15"}, VideoCase{"2", "15"},
                                           VideoCase{"1", "5"}),
                         [](const auto& info) {
                             // The suffix uses letters and digits, as GoogleTest requires of
                             // parameter names, giving for example Status2.
                             return std::string("Status") + info.param.status;
                         });

TEST_F(CheckInTest, VideoCheckInWithoutVideoPaysNothing) {
    OpenPage();
    // The handler is called directly, since the button is hidden when no video is loaded.
    checkIn->TapSeeAdCheckIn();
    EXPECT_TRUE(diamonds.empty());
    EXPECT_EQ(Status(0), 0);
}

TEST_F(CheckInTest, LadderStartsAgainOnlyOnADayAfterDaySeven) {
    const std::string today = engine::WallClock::LocalDateText();
    // All seven days are marked claimed on an old date, then row 6 is dated today, which makes the
    // seventh claim the latest one.
    Sql("update CHECK_IN set STATUS = 1, CHECK_IN_DATE = '2000/1/1'");
    Sql("update CHECK_IN set CHECK_IN_DATE = '" + today + "' where ID = 6");
    OpenPage();
    EXPECT_EQ(Status(0), 1) << "no reset on the day of the seventh claim";
    EXPECT_EQ(dayTitles[0]->text(), "Claimed");
    EXPECT_FALSE(checkIn->GetTodayCheckInState());

    AdvanceDays(1);
    EXPECT_TRUE(checkIn->GetTodayCheckInState());
    OpenPage();
    // The new round clears the dates along with the states, so no old date can block the first
    // claim.
    for (int day = 0; day < CheckIn::DAYS; ++day) {
        EXPECT_EQ(Status(day), 0);
        EXPECT_EQ(Date(day), "");
    }
    EXPECT_EQ(dayTitles[0]->text(), "Claim");
    TapObject(dayButtons[0]->gameObject());
    EXPECT_EQ(diamonds, std::vector<std::string>{"5"});
}

TEST_F(CheckInTest, AClockMovedBackAndForthGivesOneClaimPerNewDay) {
    // Today's claim, then the clock toggled between tomorrow and today: only tomorrow is a new
    // day; going back before the last claim, and forward to it again, is none.
    OpenPage();
    TapObject(dayButtons[0]->gameObject());
    // Four toggles open the page eight times. The first opening falls on a new day and pays 10 for
    // day 2; the other seven must pay nothing.
    for (int toggle = 0; toggle < 4; ++toggle) {
        for (int days : {1, -1}) {
            AdvanceDays(days);
            OpenPage();
            // The number of payouts so far is also the index of the next open day. The bound keeps
            // the index inside the list should too many claims go through.
            if (diamonds.size() < static_cast<size_t>(CheckIn::DAYS))
                TapObject(dayButtons[diamonds.size()]->gameObject());
        }
    }
    EXPECT_EQ(diamonds, (std::vector<std::string>{"5", "10"}));
    EXPECT_EQ(Status(2), 0);
    // A claim dated after today (the clock set back since) makes none due either.
    Sql("update CHECK_IN set STATUS = 1, CHECK_IN_DATE = '2999/1/1' where ID = 2");
    EXPECT_FALSE(checkIn->GetTodayCheckInState());
}

// The claim and its diamonds are one write: when the diamonds cannot be stored (here the
// balance cannot be read), the day stays unclaimed.
TEST_F(CheckInTest, AClaimWhoseDiamondsCannotBeStoredStaysOpen) {
    Sql("update PLAYER set DIAMOND = 'unreadable' where ID = 0");
    OpenPage();
    TapObject(dayButtons[0]->gameObject());
    EXPECT_EQ(Status(0), 0);
    EXPECT_EQ(Date(0), "");
    // With a readable balance of 20 the same day can still be claimed and gives 25, so the failed
    // attempt used nothing up.
    Sql("update PLAYER set DIAMOND = '20' where ID = 0");
    OpenPage();
    TapObject(dayButtons[0]->gameObject());
    EXPECT_EQ(Status(0), 1);
    EXPECT_EQ(TextOf("select DIAMOND from PLAYER where ID = 0"), "25");
}

TEST_F(CheckInTest, AClaimIsInTheWalletBeforeItsFlightLands) {
    // The starting balance is read before the tap, so the check does not depend on the amount a
    // new player is given.
    const std::string before = TextOf("select DIAMOND from PLAYER where ID = 0");
    OpenPage();
    TapObject(dayButtons[0]->gameObject());
    // No frame has run since the tap: a quit now keeps the reward.
    EXPECT_EQ(TextOf("select DIAMOND from PLAYER where ID = 0"),
              std::to_string(std::stoll(before) + 5));
}
}  // namespace
