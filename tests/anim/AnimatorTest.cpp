/*
 * Drives Animator state machines built in code and checks states, triggers, exit times and clip
 * events. Tests that care about the frame loop use Engine::Tick or RunFor, where transitions are
 * taken in the animation phase; those about step size call Advance directly with a large step.
 * MakeRig puts a CallCounter beside the animator, so an event in a clip ends up as a count the
 * test can read. The controllers are small models of game set-ups such as the coin flight and the
 * race fade.
 */
#include <cmath>

#include "AnimTestFixture.h"
#include "engine/anim/Animator.h"

using namespace engine;

namespace {

// The flying-coin set-up: an idle state, a one-second flight "feijinbi" entered on the trigger
// "Play", an event at nine tenths, and a return to idle when the flight ends.
std::shared_ptr<AnimatorController> FlightController(bool withEvent = true) {
    // The event is optional because the pose test needs the same flight without a call to
    // "Credit".
    auto clip = std::make_shared<AnimationClip>("feijinbi", 1.0f);
    clip->Position("Coin", {{0.0f, {0, 0, 0}}, {1.0f, {0, 800, 0}}});
    if (withEvent) clip->Event(0.9f, "Credit", std::string("5000000"));
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle");
    c->AddState("feijinbi", clip);
    c->AddTrigger("Play");
    // An any-state transition lets the trigger start the flight without a separate link from
    // "Idle".
    c->AddAnyStateTransition("feijinbi").WhenTrigger("Play");
    c->AddTransition("feijinbi", "Idle").ExitTime(1.0f);
    return c;
}

// Plain pointers into the scene, valid until the root is destroyed. Tests that build several rigs
// destroy each root themselves.
struct Rig {
    GameObject* root;
    GameObject* coin;
    Animator* animator;
    CallCounter* counter;
};

// The order matters: the "Coin" child and the counter exist before SetController, which binds the
// clip paths to objects and records their current pose.
Rig MakeRig(std::shared_ptr<AnimatorController> controller) {
    Rig r;
    r.root = GameObject::Create("Fly");
    r.coin = GameObject::Create("Coin", r.root);
    r.counter = r.root->AddComponent<CallCounter>();
    r.animator = r.root->AddComponent<Animator>();
    r.animator->SetController(std::move(controller));
    return r;
}

}  // namespace

TEST_F(AnimTest, FlightCreditsOnceAtNineTenthsAndReturnsToIdle) {
    Rig r = MakeRig(FlightController());
    EXPECT_TRUE(r.animator->GetCurrentStateInfo().IsName("Idle"));

    r.animator->SetTrigger("Play");
    // The trigger is taken in the animation phase of the next tick, not at once.
    EXPECT_FALSE(r.animator->GetCurrentStateInfo().IsName("feijinbi"));
    // One tick takes the trigger and enters the flight.
    Engine::Tick();
    AnimatorStateInfo info = r.animator->GetCurrentStateInfo();
    EXPECT_TRUE(info.IsName("feijinbi"));
    EXPECT_FLOAT_EQ(info.length, 1.0f);

    // Watch like the flight routine does: every frame, state name and normalised time.
    int framesAtOrPastNineTenths = 0;
    while (r.animator->GetCurrentStateInfo().IsName("feijinbi")) {
        // The time before the tick tells whether the flight was still short of the event when this
        // frame began.
        const float before = r.animator->GetCurrentStateInfo().normalizedTime;
        Engine::Tick();
        const AnimatorStateInfo now = r.animator->GetCurrentStateInfo();
        if (now.IsName("feijinbi") && now.normalizedTime >= 0.9f) {
            ++framesAtOrPastNineTenths;
            // Checked on each later frame of the flight too, so a second call in the same pass
            // would show here.
            EXPECT_EQ(r.counter->calls["Credit"], 1);
        } else if (before < 0.9f && now.IsName("feijinbi")) {
            EXPECT_EQ(r.counter->calls["Credit"], 0) << "fired early at " << now.normalizedTime;
        }
        // Ends the test if the flight never returns to "Idle"; otherwise this loop would run
        // forever.
        ASSERT_LT(Time::frameCount(), 1000);
    }
    EXPECT_GT(framesAtOrPastNineTenths, 0);
    EXPECT_TRUE(r.animator->GetCurrentStateInfo().IsName("Idle"));
    // A further second in "Idle" shows that the finished flight leaves no late event behind.
    RunFor(1.0f);
    EXPECT_EQ(r.counter->calls["Credit"], 1);
    EXPECT_EQ(r.counter->args, std::vector<std::string>{"5000000"});

    // The trigger was consumed: a second flight needs a second trigger, and fires again once.
    r.animator->SetTrigger("Play");
    // 1.5 s covers the one-second flight and the return to "Idle".
    RunFor(1.5f);
    EXPECT_EQ(r.counter->calls["Credit"], 2);
    EXPECT_TRUE(r.animator->GetCurrentStateInfo().IsName("Idle"));
}

// Events are found by the interval a step covers, not by sampling the time at its end. With the
// event at 0.9 in a one-second clip, a looping step of 2.95 s crosses 0.9, 1.9 and 2.9, so three
// calls are due.
TEST_F(AnimTest, EventsFireOncePerPassEvenWhenAStepJumpsOverThem) {
    struct Case {
        const char* name;
        bool loop;
        float startNormalized;
        float step;  // seconds in one Advance
        int expected;
    };
    const Case cases[] = {
        {"jump over the event", false, 0.0f, 0.95f, 1},
        {"land exactly on it", false, 0.0f, 0.9f, 1},
        {"stop short of it", false, 0.0f, 0.85f, 0},
        {"non-looping runs far past the end", false, 0.0f, 5.0f, 1},
        {"looping: three passes in one step", true, 0.0f, 2.95f, 3},
        {"play from past the event", false, 0.95f, 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = std::make_shared<AnimationClip>("Spin", 1.0f, c.loop);
        clip->Event(0.9f, "Tick");
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Spin", clip);
        Rig r = MakeRig(controller);
        // Starting at 0.95 puts the event behind the play position, and a start past an event must
        // not count as crossing it.
        r.animator->Play("Spin", c.startNormalized);
        r.animator->Advance(c.step);
        EXPECT_EQ(r.counter->calls["Tick"], c.expected);
        // Small steps afterwards fire what is left of the pass, and never the same pass again.
        if (!c.loop) {
            // Another 1.5 s in small steps finishes the pass. The case that stopped at 0.85 now
            // gets its one call, the cases that already fired stay at 1, and the one started at
            // 0.95 stays at 0.
            for (int i = 0; i < 150; ++i) r.animator->Advance(0.01f);
            EXPECT_EQ(r.counter->calls["Tick"], c.startNormalized < 0.9f ? 1 : 0);
        }
        GameObject::Destroy(r.root);
        // Destroy takes effect at the end of a tick, so this removes the old rig before the next
        // case builds its own.
        Engine::Tick();
    }
}

TEST_F(AnimTest, NormalizedTimeGrowsPastOneWhileThePoseHoldsOrWraps) {
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "non-looping");
        auto clip = std::make_shared<AnimationClip>("Move", 2.0f, loop);
        clip->Position("Coin", {{0.0f, {0, 0, 0}}, {2.0f, {100, 0, 0}}});
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Move", clip);
        Rig r = MakeRig(controller);
        // 4.5 s of a 2 s clip is 2.25 passes. Looping wraps the pose to a quarter of the way, x =
        // 25; without looping the last key holds at x = 100. The reported time is 2.25 in both
        // cases, so its whole part can serve as a pass count.
        r.animator->Advance(4.5f);
        EXPECT_NEAR(r.animator->GetCurrentStateInfo().normalizedTime, 2.25f, 1e-4f);
        EXPECT_NEAR(r.coin->localPosition().x, loop ? 25.0f : 100.0f, 1e-3f);
        GameObject::Destroy(r.root);
        Engine::Tick();
    }
}

TEST_F(AnimTest, TransitionsOnParametersAndExitTime) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle");
    // These states have no clip, so Length gives them the duration that ExitTime is measured
    // against.
    c->AddState("Double").Length(0.5f);
    c->AddState("Single").Length(0.5f);
    c->AddState("Down").Loop(true);
    c->AddInt("double");
    c->AddBool("Down");
    // Greater than 1 and equal to 1 never hold together, so the order of the two transitions does
    // not matter.
    c->AddTransition("Idle", "Double").WhenInt("double", ConditionMode::Greater, 1);
    c->AddTransition("Idle", "Single").WhenInt("double", ConditionMode::Equals, 1);
    c->AddTransition("Idle", "Down").WhenBool("Down", true);
    c->AddTransition("Down", "Idle").WhenBool("Down", false);
    c->AddTransition("Double", "Idle").ExitTime(1.0f);
    c->AddTransition("Single", "Idle").ExitTime(1.0f);
    Rig r = MakeRig(c);
    Animator& a = *r.animator;

    Engine::Tick();
    EXPECT_TRUE(a.GetCurrentStateInfo().IsName("Idle")) << "no condition holds yet";

    a.SetInteger("double", 2);
    EXPECT_EQ(a.GetInteger("double"), 2);
    Engine::Tick();
    EXPECT_TRUE(a.GetCurrentStateInfo().IsName("Double"));
    // Cleared while "Double" still plays; an integer is not consumed like a trigger, so a value of
    // 2 would send "Idle" straight back into "Double".
    a.SetInteger("double", 0);
    // 0.45 s of a 0.5 s state is about nine tenths, still short of the exit time; the next 0.1 s
    // carries it over.
    RunFor(0.45f);
    EXPECT_TRUE(a.GetCurrentStateInfo().IsName("Double")) << "leaves only at its exit time";
    RunFor(0.1f);
    EXPECT_TRUE(a.GetCurrentStateInfo().IsName("Idle"));

    a.SetInteger("double", 1);
    Engine::Tick();
    EXPECT_TRUE(a.GetCurrentStateInfo().IsName("Single"));
    a.SetInteger("double", 0);
    // Longer than the 0.5 s state, so the machine is back in "Idle" before the bool is tested.
    RunFor(0.6f);

    a.SetBool("Down", true);
    EXPECT_TRUE(a.GetBool("Down"));
    Engine::Tick();
    EXPECT_TRUE(a.GetCurrentStateInfo().IsName("Down"));
    // There is no exit time on "Down", so many passes go by and only the bool can end it.
    RunFor(2.0f);
    EXPECT_TRUE(a.GetCurrentStateInfo().IsName("Down")) << "a looping state stays";
    a.SetBool("Down", false);
    Engine::Tick();
    EXPECT_TRUE(a.GetCurrentStateInfo().IsName("Idle"));
}

TEST_F(AnimTest, ResetTriggerCancelsAPendingTriggerAndUnknownNamesLogOnce) {
    Rig r = MakeRig(FlightController());
    r.animator->SetTrigger("Play");
    r.animator->ResetTrigger("Play");
    // Enough ticks for a trigger that was still pending to be taken.
    RunFor(0.2f);
    EXPECT_TRUE(r.animator->GetCurrentStateInfo().IsName("Idle"));

    r.animator->SetTrigger("Missing");
    // The same unknown name twice must give one log line, so a call repeated each frame does not
    // flood the log.
    r.animator->SetTrigger("Missing");
    r.animator->Play("NoSuchState");
    EXPECT_TRUE(r.animator->GetCurrentStateInfo().IsName("Idle"));
    int missingLines = 0, stateLines = 0;
    for (const auto& line : log) {
        // The quotes are part of the search, so the name is matched whole and not as a piece of a
        // longer word.
        if (line.find("\"Missing\"") != std::string::npos) ++missingLines;
        if (line.find("\"NoSuchState\"") != std::string::npos) ++stateLines;
    }
    EXPECT_EQ(missingLines, 1);
    EXPECT_EQ(stateLines, 1);
}

TEST_F(AnimTest, FadeEventsCallTheSceneFadeThroughTheTrigger) {
    // The race fade: "FadeOut" plays the fade and its last frame calls OnFadeOutComplete.
    auto fadeOut = std::make_shared<AnimationClip>("FadeOut", 0.5f);
    // Event times are fractions of the clip, while curve keys are in seconds: 1.0 means the end of
    // this 0.5 s clip.
    fadeOut->Event(1.0f, "OnFadeOutComplete");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("FadeIn").Length(0.5f);
    c->AddState("Shown");
    c->AddState("FadeOut", fadeOut);
    c->AddTrigger("FadeOut");
    c->AddTransition("FadeIn", "Shown").ExitTime(1.0f);
    c->AddTransition("Shown", "FadeOut").WhenTrigger("FadeOut");
    Rig r = MakeRig(c);
    // Runs past the 0.5 s "FadeIn" so that "Shown" is current; the trigger's only transition
    // starts there.
    RunFor(0.6f);
    EXPECT_TRUE(r.animator->GetCurrentStateInfo().IsName("Shown"));
    r.animator->SetTrigger("FadeOut");
    // Stops shortly before the end of the fade, and the next 0.1 s crosses it.
    RunFor(0.45f);
    EXPECT_EQ(r.counter->calls["OnFadeOutComplete"], 0);
    RunFor(0.1f);
    EXPECT_EQ(r.counter->calls["OnFadeOutComplete"], 1);
    // The fade has no way out and does not loop, so the state keeps running past its end without
    // calling again.
    RunFor(1.0f);
    EXPECT_EQ(r.counter->calls["OnFadeOutComplete"], 1);
}

// Events of one step are called in time order, and a callback may switch state in between. The
// step of 0.9 s covers both events, but "Jump" at 0.2 leaves "A", so "Tick" at 0.5 belongs to a
// pass that no longer plays.
TEST_F(AnimTest, AnEventThatChangesTheStateStopsTheRestOfTheOldPass) {
    auto clip = std::make_shared<AnimationClip>("A", 1.0f);
    clip->Event(0.2f, "Jump").Event(0.5f, "Tick");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("A", clip);
    c->AddState("B");
    Rig r = MakeRig(c);
    r.counter->onCall = [&](const std::string& name) {
        if (name == "Jump") r.animator->Play("B");
    };
    r.animator->Advance(0.9f);
    EXPECT_EQ(r.counter->calls["Jump"], 1);
    EXPECT_EQ(r.counter->calls["Tick"], 0);
    EXPECT_TRUE(r.animator->GetCurrentStateInfo().IsName("B"));
}

TEST_F(AnimTest, DisabledFreezesRebindRestoresTheBoundPose) {
    Rig r = MakeRig(FlightController(false));
    r.coin->SetLocalPosition({5, 6, 0});  // set after binding: the bound pose is the origin
    // A new controller makes the animator record the pose again. Without this second call Rebind
    // would put the coin back at the origin.
    r.animator->SetController(FlightController(false));  // binds again, now at (5, 6, 0)
    r.animator->Play("feijinbi", 0.0f);
    RunFor(0.5f);
    const glm::vec3 mid = r.coin->localPosition();
    // Half of the 800 unit flight. The margin of 5 is less than one frame of travel, which is 800
    // / 120, about 6.7 units.
    EXPECT_NEAR(mid.y, 400.0f, 5.0f);

    r.animator->SetEnabled(false);
    RunFor(0.3f);
    EXPECT_EQ(r.coin->localPosition(), mid);

    // Works while disabled: the bound pose and the default state return at once, without a tick.
    r.animator->Rebind();
    EXPECT_EQ(r.coin->localPosition(), glm::vec3(5, 6, 0));
    EXPECT_TRUE(r.animator->GetCurrentStateInfo().IsName("Idle"));

    // Enabled again: it starts over in the default state.
    r.animator->Play("feijinbi", 0.5f);
    // The Play made while disabled is dropped, so enabling does not resume at the middle of the
    // flight.
    r.animator->SetEnabled(true);
    EXPECT_TRUE(r.animator->GetCurrentStateInfo().IsName("Idle"));
}

TEST_F(AnimTest, IdleAfterAPulseShowsTheBuiltScaleAndUnscaledModeRunsWhilePaused) {
    auto pulse = std::make_shared<AnimationClip>("Play", 0.3f);
    pulse->Scale("", {{0.0f, {1, 1, 1}}, {0.15f, {1.3f, 1.3f, 1}}, {0.3f, {1.1f, 1.1f, 1}}});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle");
    c->AddState("Play", pulse);
    c->AddTrigger("Play");
    // ToSelf lets a new trigger restart the pulse while it is still playing.
    c->AddAnyStateTransition("Play").WhenTrigger("Play").ToSelf(true);
    c->AddTransition("Play", "Idle").ExitTime(1.0f);
    Rig r = MakeRig(c);
    r.animator->SetUpdateMode(Animator::UpdateMode::UnscaledTime);
    Time::SetTimeScale(0.0f);

    r.animator->SetTrigger("Play");
    RunFor(0.15f);
    // The peak of 1.3 is at 0.15 s and the scale changes by about 0.017 per frame, so 1.25 leaves
    // room for a frame or two either way.
    EXPECT_GT(r.root->localScale().x, 1.25f) << "unscaled animators run at time scale 0";
    RunFor(0.3f);
    EXPECT_TRUE(r.animator->GetCurrentStateInfo().IsName("Idle"));
    // The last key is 1.1, chosen different from the built scale so that a leftover pose would be
    // noticed.
    EXPECT_EQ(r.root->localScale(), glm::vec3(1.0f))
        << "idle writes the bound scale, not the last key";

    r.animator->SetUpdateMode(Animator::UpdateMode::Normal);
    r.animator->SetTrigger("Play");
    RunFor(0.2f);
    EXPECT_LT(r.animator->GetCurrentStateInfo().normalizedTime, 1e-6f) << "scaled time is frozen";
}
