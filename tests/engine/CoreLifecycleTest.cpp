/*
 * Drives the engine frame by frame and checks what its objects, components, timers, coroutines,
 * scene loads, lookups and references do. Recorder components append their callbacks to g_calls, a
 * log shared by the tests, so many checks compare an exact order of calls; others read state kept
 * by small helper components or lines caught by a log sink. Several tests clear g_calls after
 * set-up, so that only the step under test is compared. The frame counts rest on 120 ticks to a
 * second: 240 steps make the two seconds of the timer test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

class Recorder : public Component {
    SKID_COMPONENT(Recorder)
public:
    explicit Recorder(std::string id) : id_(std::move(id)) {}
    void Awake() override { g_calls.push_back(id_ + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id_ + ".OnEnable"); }
    void Start() override { g_calls.push_back(id_ + ".Start"); }
    void Update() override {
        // Off by default, because a line per frame would break the exact comparisons in tests that
        // tick many times.
        if (logUpdates) g_calls.push_back(id_ + ".Update");
    }
    void OnDisable() override { g_calls.push_back(id_ + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id_ + ".OnDestroy"); }
    // Timed calls and SendMessage take a method's name as a string, and this list is what ties the
    // names to code. The lambdas capture this, so they hold only as long as the component does.
    void RegisterMethods(Methods& m) override {
        m.Add("Ping", [this] { g_calls.push_back(id_ + ".Ping"); });
        m.AddWithArg("Say", [this](const MethodArg& a) {
            g_calls.push_back(id_ + ".Say:" + std::get<std::string>(a));
        });
    }
    bool logUpdates = false;

private:
    std::string id_;
};

class Thrower : public Component {
    SKID_COMPONENT(Thrower)
public:
    void Update() override { throw std::runtime_error("boom"); }
};

// Looks up its page by name when it is set up, as the menu's pages do.
class PageOpener : public Component {
    SKID_COMPONENT(PageOpener)
public:
    // On an active object this runs inside AddComponent, before the caller gets the pointer back,
    // so the lookup uses the default pageName.
    void Awake() override { page = gameObject()->Find(pageName); }
    // Runs at the next tick, which leaves a test time to set otherName after AddComponent.
    void Start() override { other = GameObject::FindObject(otherName); }
    std::string pageName = "SettingsPage", otherName = "MainRootCanvas";
    GameObject* page = nullptr;
    GameObject* other = nullptr;
};

// Follows a stored reference every frame.
class Follower : public Component {
    SKID_COMPONENT(Follower)
public:
    void Update() override {
        // Counted before the reference is followed, so a frame whose Update throws still counts.
        ++updates;
        (void)target->name();
    }
    Ref<GameObject> target;
    int updates = 0;
};

class EngineCoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::ClearRegistry();
        Time::Reset();
        g_calls.clear();
    }
    void TearDown() override {
        SceneManager::ClearRegistry();
        // The sinks installed by the tests capture locals of the test body by reference, so none
        // may stay in place for the next test.
        SetLogSink(nullptr);
    }
};

TEST_F(EngineCoreTest, LifecycleOrderAcrossActivationAndDestruction) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    child->SetActive(false);
    parent->AddComponent<Recorder>("p");
    child->AddComponent<Recorder>("c");  // inactive: Awake waits for the first activation
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));

    g_calls.clear();
    // The tick runs the Start that p still owes. The child then gets Awake and OnEnable inside
    // SetActive, while its own Start would wait for another tick.
    Engine::Tick();
    child->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Start", "c.Awake", "c.OnEnable"}));

    g_calls.clear();
    parent->SetActive(false);  // parent first
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));

    g_calls.clear();
    parent->SetActive(true);
    GameObject::Destroy(parent);
    EXPECT_TRUE(parent->destroyed());
    EXPECT_EQ(GameObject::FindObject("Parent"), nullptr);  // gone from lookups at once
    // Destroy only marks the objects; they last until the tick, so the Ref can still be made from
    // child here and must turn false afterwards.
    Ref<GameObject> ref(child);
    Engine::Tick();
    EXPECT_FALSE(ref);
    // Reactivating the parent has already added lines, so only the last four are compared:
    // disabling runs parent first, destruction child first.
    const std::vector<std::string> tail(g_calls.end() - 4, g_calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "c.OnDestroy",
                                              "p.OnDestroy"}));
}

TEST_F(EngineCoreTest, TimedCallsFollowScaledTimeAndCanBeCancelled) {
    auto* rec = GameObject::Create("Timer")->AddComponent<Recorder>("t");
    // Gets Awake, OnEnable and Start out of the way, so that the log holds nothing but timed calls
    // from here on.
    Engine::Tick();
    g_calls.clear();
    rec->Invoke("Ping", 0.5f);
    rec->InvokeRepeating("Say", 0.25f, 0.25f);  // "Say" needs an argument; a missing one throws
    rec->CancelInvoke("Say");
    EXPECT_TRUE(rec->IsInvoking("Ping"));

    Time::SetTimeScale(0.0f);
    Engine::Step(240);  // two seconds frozen
    EXPECT_TRUE(g_calls.empty());

    Time::SetTimeScale(1.0f);
    // Half a second is 60 ticks. Stopping at 59 and then going to 61 tests both sides of the due
    // time without depending on how the sum of frame times rounds at exactly 60.
    Engine::Step(59);
    EXPECT_TRUE(g_calls.empty());
    Engine::Step(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"t.Ping"}));
    EXPECT_FALSE(rec->IsInvoking("Ping"));

    g_calls.clear();
    rec->InvokeRepeating("Ping", 0.0f, 0.5f);
    // With no delay the calls fall due at ticks 1, 61 and 121, hence one step more than a full
    // second.
    Engine::Step(121);  // 0, 0.5, 1.0
    EXPECT_EQ(g_calls.size(), 3u);
    rec->CancelInvoke();
    Engine::Step(240);
    EXPECT_EQ(g_calls.size(), 3u);
}

TEST_F(EngineCoreTest, SendMessageReachesOnlyListedMethods) {
    GameObject* o = GameObject::Create("Target");
    o->AddComponent<Recorder>("a");
    o->AddComponent<Recorder>("b");
    g_calls.clear();
    EXPECT_TRUE(o->SendMessage("Ping"));
    EXPECT_TRUE(o->SendMessage("Say", std::string("hi")));
    // The result tells whether some component listed the method; an unknown name is reported as
    // false and adds nothing to the log.
    EXPECT_FALSE(o->SendMessage("NotListed"));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Ping", "b.Ping", "a.Say:hi", "b.Say:hi"}));
}

TEST_F(EngineCoreTest, ExceptionInCallbackIsLoggedAndTheTickGoesOn) {
    std::vector<std::string> log;
    SetLogSink([&](const std::string& l) { log.push_back(l); });
    GameObject* o = GameObject::Create("Bad");
    o->AddComponent<Thrower>();
    auto* rec = GameObject::Create("Good")->AddComponent<Recorder>("g");
    rec->logUpdates = true;
    g_calls.clear();
    Engine::Tick();
    // Update of another object must still run in the very tick in which Thrower throws.
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "g.Update"), g_calls.end());
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log[0].find("Bad Thrower.Update: boom"), std::string::npos) << log[0];
}

class Waiter : public Component {
    SKID_COMPONENT(Waiter)
public:
    std::vector<int64_t> marks;
    // Each mark is the frame in which the routine got that far. Started in frame 1, it marks 1,
    // then 2 after NextFrame, then 62 after half a second; the last mark comes only when the
    // nested Child routine has finished its three frames.
    Routine Run() {
        marks.push_back(Time::frameCount());
        co_await NextFrame{};
        marks.push_back(Time::frameCount());
        co_await WaitSeconds(0.5f);
        marks.push_back(Time::frameCount());
        co_await Child();
        marks.push_back(Time::frameCount());
    }
    Routine Child() { co_await WaitFrames(3); }
};

TEST_F(EngineCoreTest, RoutinesWaitWithoutBlockingAndStopWithTheirObject) {
    Engine::Tick();  // frame 1
    GameObject* o = GameObject::Create("W");
    auto* w = o->AddComponent<Waiter>();
    w->StartCoroutine(w->Run());
    ASSERT_EQ(w->marks.size(), 1u);  // ran up to the first wait at once
    Engine::Tick();
    ASSERT_EQ(w->marks.size(), 2u);
    EXPECT_EQ(w->marks[1], w->marks[0] + 1);
    Engine::Step(60);
    ASSERT_EQ(w->marks.size(), 3u);
    EXPECT_EQ(w->marks[2], w->marks[1] + 60);
    Engine::Step(3);
    ASSERT_EQ(w->marks.size(), 4u);

    auto* w2 = GameObject::Create("W2")->AddComponent<Waiter>();
    w2->StartCoroutine(w2->Run());
    w2->gameObject()->SetActive(false);
    // A full run needs about 64 frames, so 200 would have produced all four marks had the routine
    // lived on.
    Engine::Step(200);
    EXPECT_EQ(w2->marks.size(), 1u);  // deactivation ended the routine
}

TEST_F(EngineCoreTest, AsyncLoadReportsProgressAndReplacesTheOldScene) {
    SceneManager::Register(
        "A", 0, [](Scene&) { GameObject::Create("FromA")->AddComponent<Recorder>("a"); });
    SceneManager::Register(
        "B", 1, [](Scene&) { GameObject::Create("FromB")->AddComponent<Recorder>("b"); });
    ASSERT_TRUE(SceneManager::LoadScene("A"));  // outside a tick: at once
    EXPECT_NE(GameObject::FindObject("FromA"), nullptr);
    EXPECT_FALSE(SceneManager::LoadScene("Nope"));

    auto op = SceneManager::LoadSceneAsync(1);
    ASSERT_TRUE(op);
    std::vector<float> progress;
    // The limit of 20 ticks turns a load that never finishes into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 20 && !op->isDone; ++i) {
        Engine::Tick();
        progress.push_back(op->progress);
        // The old scene has to stay in place until the load reports that it is done.
        if (!op->isDone) {
            EXPECT_NE(GameObject::FindObject("FromA"), nullptr);
        }
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_GT(progress.size(), 3u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(GameObject::FindObject("FromA"), nullptr);
    EXPECT_NE(GameObject::FindObject("FromB"), nullptr);
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "a.OnDestroy"), g_calls.end());
    EXPECT_EQ(SceneManager::Active()->buildIndex(), 1);
}

TEST_F(EngineCoreTest, FindByPathNameAndTagAndWorldTransforms) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* data = GameObject::Create("RealtimeData", canvas);
    GameObject* img = GameObject::Create("ImgPeople", data);
    img->SetTag("ObsGold");
    EXPECT_EQ(GameObject::FindObject("Canvas/RealtimeData/ImgPeople"), img);
    EXPECT_EQ(canvas->Find("RealtimeData/ImgPeople"), img);
    EXPECT_EQ(GameObject::FindObject("ImgPeople"), img);
    EXPECT_EQ(GameObject::FindWithTag("ObsGold"), img);
    data->SetActive(false);
    EXPECT_EQ(GameObject::FindObject("ImgPeople"), nullptr);  // bare names find active objects only
    EXPECT_EQ(canvas->Find("RealtimeData/ImgPeople"), img);   // paths below an object see all

    canvas->SetLocalPosition({10, 0, 0});
    canvas->SetLocalEulerAngles({0, 90, 0});
    data->SetLocalPosition({0, 0, 5});
    // Turning the canvas 90 degrees about y carries the local offset (0, 0, 5) to (5, 0, 0);
    // adding the canvas position of (10, 0, 0) gives (15, 0, 0).
    const glm::vec3 p = data->position();
    EXPECT_NEAR(p.x, 15.0f, 1e-4);
    EXPECT_NEAR(p.z, 0.0f, 1e-4);
    EXPECT_NEAR(data->eulerAngles().y, 90.0f, 1e-3);
    // The second argument keeps the world pose. Without a parent, local and world position are the
    // same, so the local x becomes 15.
    data->SetParent(nullptr, true);
    EXPECT_NEAR(data->localPosition().x, 15.0f, 1e-4);
}

}  // namespace

// Following a Ref whose object is gone is caught: a log line, then a stop in a Debug build, and
// in an optimised one an exception the frame loop logs with the object and callback.
TEST_F(EngineCoreTest, FollowingAStaleRefIsCaughtNotACrash) {
    GameObject* target = GameObject::Create("Doomed");
    Ref<GameObject> stale(target);
    GameObject::Destroy(target);
    Engine::Tick();
    ASSERT_FALSE(stale);
    EXPECT_EQ(stale.get(), nullptr);
    Ref<GameObject> empty;
#ifdef NDEBUG
    // This branch needs the exception to reach the test. The other build stops the process
    // instead, so it uses death tests, which run the statement in a child process and match its
    // error output.
    std::vector<std::string> lines;
    SetLogSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_THROW((void)stale->name(), StaleReference);
    EXPECT_THROW((void)(*empty).name(), StaleReference);
    SetLogSink(nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("destroyed object"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("empty reference"), std::string::npos) << lines[1];

    // Inside a callback the frame loop logs it with the object and goes on.
    auto* follower = GameObject::Create("Follower")->AddComponent<Follower>();
    // The copy carries the stale state along, so the follower fails in each of its updates.
    follower->target = stale;
    lines.clear();
    SetLogSink([&](const std::string& line) { lines.push_back(line); });
    Engine::Tick();
    Engine::Tick();
    SetLogSink(nullptr);
    // Two updates in two ticks show that a component which threw is called again in the next
    // frame.
    EXPECT_EQ(follower->updates, 2);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("Follower"), std::string::npos) << lines.back();
#else
    EXPECT_DEATH((void)stale->name(), "destroyed object");
    EXPECT_DEATH((void)(*empty).name(), "empty reference");
#endif
}

// A name a component's set-up looks for and the scene lacks is logged with the component and
// the name; a lookup that finds its object, or one outside a set-up, stays quiet.
TEST_F(EngineCoreTest, AFailedLookupInASetUpNamesTheComponentAndTheName) {
    std::vector<std::string> lines;
    SetLogSink([&](const std::string& line) { lines.push_back(line); });
    GameObject* good = GameObject::Create("Good");
    GameObject::Create("SettingsPage", good);
    good->AddComponent<PageOpener>()->otherName = "Good";
    GameObject* bad = GameObject::Create("Bad");
    GameObject::Create("SettingPage", bad);  // the builder's name differs by one letter
    auto* opener = bad->AddComponent<PageOpener>();
    // Must be set before the tick: with the default name, Start would fail too and log a second
    // line.
    opener->otherName = "Good";
    Engine::Tick();               // the Starts
    (void)good->Find("NotHere");  // outside any set-up
    SetLogSink(nullptr);

    // A single line proves both halves: the misnamed page was reported, and the lookups that
    // succeeded, the two Starts and the Find made outside a set-up logged nothing.
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_EQ(opener->page, nullptr);
    EXPECT_NE(lines[0].find("Bad PageOpener.Awake"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\"SettingsPage\""), std::string::npos) << lines[0];
}
