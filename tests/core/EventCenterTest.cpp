/*
 * Checks how callbacks are registered, matched, called and removed in a registry that is reached
 * through static functions and so shared by the whole process. The fixture empties that registry
 * around each test and offers two listeners that write to one log. Tests subscribe them,
 * broadcast, and compare the log, which shows who was called, in what order and with which
 * payload. Where the log can't tell the difference, ListenerCount does: it has no value for an
 * event without an entry and 0 for an emptied one.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/EventCenter.h"

namespace {
// Every listener writes its name and the payload into one shared log, so order shows.
struct Listener {
    std::string name;
    std::vector<std::string>* log;
    // A broadcast without a payload reaches the listener as an empty optional and is logged as
    // "-".
    void OnEvent(const EventData& data) { log->push_back(name + ":" + data.value_or("-")); }
    // Takes no argument: a callback can be made from a method with or without the payload
    // parameter.
    void OnOther() { log->push_back(name + ":other"); }
    void Fail(const EventData&) { throw std::runtime_error("listener failed"); }
};

class EventCenterTest : public ::testing::Test {
protected:
    // The registry outlives the fixture, while its callbacks point at the fixture's listeners.
    // Clearing before a test drops what other code left behind; clearing after it drops the
    // pointers before a and b are destroyed.
    void SetUp() override { EventCenter::Clear(); }
    void TearDown() override { EventCenter::Clear(); }
    std::vector<std::string> log;
    Listener a{"a", &log};
    Listener b{"b", &log};
};

// Builds a new callback on every call, so a removal succeeds only if callbacks compare by target
// object and method, not by identity.
EventCallback onEvent(Listener& l) { return EventCallback(&l, &Listener::OnEvent); }
}  // namespace

TEST_F(EventCenterTest, BroadcastWithoutListenersDoesNothing) {
    EventCenter::Broadcast(EventTypeGame::CaiDan);
    // Tests for a missing value, not for zero: broadcasting must not create an entry.
    EXPECT_FALSE(EventCenter::ListenerCount(EventTypeGame::CaiDan));
    EXPECT_TRUE(log.empty());
}

TEST_F(EventCenterTest, CallsInSubscriptionOrderWithThePayload) {
    // b goes first so that the expected order can't come from sorting by name.
    EventCenter::AddListener(EventTypeGame::FeiJinBi, onEvent(b));
    EventCenter::AddListener(EventTypeGame::FeiJinBi, onEvent(a));
    EventCenter::AddListener(EventTypeGame::GameOver, onEvent(a));
    EventCenter::Broadcast(EventTypeGame::FeiJinBi, "5000000");
    EventCenter::Broadcast(EventTypeGame::GameOver);
    EXPECT_EQ(log, (std::vector<std::string>{"b:5000000", "a:5000000", "a:-"}));
}

TEST_F(EventCenterTest, TheSameHandlerOfTwoObjectsCountsTwice) {
    EventCenter::AddListener(EventTypeGame::GameOver, onEvent(a));
    EventCenter::AddListener(EventTypeGame::GameOver, onEvent(b));
    // Both callbacks name the same method, so only the target object tells them apart. Ignoring it
    // could remove b instead of a.
    EventCenter::RemoveListener(EventTypeGame::GameOver, onEvent(a));
    EventCenter::Broadcast(EventTypeGame::GameOver);
    EXPECT_EQ(log, (std::vector<std::string>{"b:-"}));
}

TEST_F(EventCenterTest, TwoMethodsOfOneObjectAreDifferentCallbacks) {
    EventCenter::AddListener(EventTypeGame::SpeedUp, onEvent(a));
    EventCenter::AddListener(EventTypeGame::SpeedUp, EventCallback(&a, &Listener::OnOther));
    // Here the target is the same and only the method differs; OnOther has to stay subscribed.
    EventCenter::RemoveListener(EventTypeGame::SpeedUp, onEvent(a));
    EventCenter::Broadcast(EventTypeGame::SpeedUp);
    EXPECT_EQ(log, (std::vector<std::string>{"a:other"}));
}

TEST_F(EventCenterTest, AddingTwiceListsTwiceAndRemovalTakesTheLastOccurrence) {
    EventCenter::AddListener(EventTypeGame::First, onEvent(a));
    EventCenter::AddListener(EventTypeGame::First, onEvent(b));
    EventCenter::AddListener(EventTypeGame::First, onEvent(a));
    EventCenter::Broadcast(EventTypeGame::First);
    EXPECT_EQ(log, (std::vector<std::string>{"a:-", "b:-", "a:-"}));

    log.clear();
    // The list is a, b, a. Dropping the last a leaves a, b; dropping the first would leave b, a,
    // which the log would show.
    EventCenter::RemoveListener(EventTypeGame::First, onEvent(a));
    EventCenter::Broadcast(EventTypeGame::First);
    EXPECT_EQ(log, (std::vector<std::string>{"a:-", "b:-"}));  // the first "a" stays in front
}

TEST_F(EventCenterTest, EmptiedEntryStaysAndUnknownRemovalChangesNothing) {
    EventCenter::RemoveListener(EventTypeGame::CoinUp, onEvent(a));
    EXPECT_FALSE(EventCenter::ListenerCount(EventTypeGame::CoinUp));

    EventCenter::AddListener(EventTypeGame::CoinUp, onEvent(a));
    EventCenter::RemoveListener(EventTypeGame::CoinUp, onEvent(b));
    // Compares an optional with a number, so a missing entry would fail here, and also in the
    // check against 0 below.
    EXPECT_EQ(EventCenter::ListenerCount(EventTypeGame::CoinUp), 1u);
    EventCenter::RemoveListener(EventTypeGame::CoinUp, onEvent(a));
    // The second removal meets an entry that is already empty and must leave it in place.
    EventCenter::RemoveListener(EventTypeGame::CoinUp, onEvent(a));
    EXPECT_EQ(EventCenter::ListenerCount(EventTypeGame::CoinUp), 0u);
    EventCenter::Broadcast(EventTypeGame::CoinUp);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventCenterTest, ChangesMadeDuringABroadcastCountFromTheNextOne) {
    struct Changer {
        Listener* late;
        Listener* victim;
        void Run() {
            EventCenter::AddListener(EventTypeGame::BeginPlaying, onEvent(*late));
            EventCenter::RemoveListener(EventTypeGame::BeginPlaying, onEvent(*victim));
        }
    };
    Listener late{"late", &log};
    Changer changer{&late, &b};
    // The changer is subscribed before b, so b is already removed when its turn comes. It is still
    // called, because a running broadcast keeps to the list it started with.
    EventCenter::AddListener(EventTypeGame::BeginPlaying, EventCallback(&changer, &Changer::Run));
    EventCenter::AddListener(EventTypeGame::BeginPlaying, onEvent(b));
    EventCenter::Broadcast(EventTypeGame::BeginPlaying);
    EXPECT_EQ(log, (std::vector<std::string>{"b:-"}));  // b removed, late added, neither yet

    log.clear();
    // Without this the changer would run again and add a second "late".
    EventCenter::RemoveListener(EventTypeGame::BeginPlaying,
                                EventCallback(&changer, &Changer::Run));
    EventCenter::Broadcast(EventTypeGame::BeginPlaying);
    EXPECT_EQ(log, (std::vector<std::string>{"late:-"}));
}

TEST_F(EventCenterTest, AFailingCallbackStopsTheBroadcast) {
    EventCenter::AddListener(EventTypeGame::RankingLower, onEvent(a));
    EventCenter::AddListener(EventTypeGame::RankingLower, EventCallback(&b, &Listener::Fail));
    Listener c{"c", &log};
    EventCenter::AddListener(EventTypeGame::RankingLower, onEvent(c));
    // The exception reaches the caller of Broadcast. a ran before it and keeps its log line; c,
    // subscribed after the failing callback, is not called.
    EXPECT_THROW(EventCenter::Broadcast(EventTypeGame::RankingLower), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"a:-"}));
}

TEST_F(EventCenterTest, ACallbackNeedsATarget) {
    Listener* none = nullptr;
    EXPECT_THROW(EventCallback(none, &Listener::OnEvent), std::invalid_argument);
}
