/*
 * Checks the easing functions by themselves and then tweens that move, scale, rotate and fade
 * scene objects. A tween is created with its target and end value, set up through chained calls,
 * and advanced by the animation phase during RunFor. Much of the file is about lifetime: when a
 * tween counts as active, when its callback runs, and what happens if it is killed, rewound or
 * loses its target.
 */
#include <cmath>

#include "AnimTestFixture.h"
#include "engine/anim/Easing.h"
#include "engine/ui/Graphic.h"

using namespace engine;

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so a new curve placed between Linear and InOutBounce is tested
    // without a change here.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(Evaluate(e, 1.0f), 1.0f);
        EXPECT_NEAR(Evaluate(e, 0.999f), 1.0f, 0.05f) << "continuous at the end";
        EXPECT_NEAR(Evaluate(e, 0.001f), 0.0f, 0.05f) << "continuous at the start";
    }
    struct Mid {
        Ease ease;
        float half;
    };
    // Half-way values follow from the powers: 0.5 squared is 0.25 and cubed is 0.125, and the Out
    // forms are one minus that.
    for (Mid m :
         {Mid{Ease::Linear, 0.5f}, Mid{Ease::InQuad, 0.25f}, Mid{Ease::OutQuad, 0.75f},
          Mid{Ease::InOutQuad, 0.5f}, Mid{Ease::InCubic, 0.125f}, Mid{Ease::OutCubic, 0.875f}}) {
        EXPECT_NEAR(Evaluate(m.ease, 0.5f), m.half, 1e-5f);
    }
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f) << "back pulls away first";
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f) << "and overshoots at the other end";
}

TEST_F(AnimTest, ScaleTweenEndsExactlyAndCallsBackOnce) {
    for (Ease ease :
         {Ease::Linear, Ease::OutQuad, Ease::InOutSine, Ease::OutBack, Ease::OutBounce}) {
        GameObject* entry = GameObject::Create("BG1");
        int finished = 0;
        auto t = Tween::Scale(entry, {1.3f, 1.3f, 1.0f}, 0.2f);
        t->SetEase(ease).OnComplete([&] { ++finished; });
        RunFor(0.1f);
        EXPECT_EQ(finished, 0);
        EXPECT_TRUE(t->IsPlaying());
        // 0.25 s in total, just past the 0.2 s duration.
        RunFor(0.15f);
        EXPECT_EQ(finished, 1);
        // An exact comparison: the last step must write the end value itself, even for curves that
        // overshoot or bounce on the way.
        EXPECT_EQ(entry->localScale(), glm::vec3(1.3f, 1.3f, 1.0f));
        EXPECT_FALSE(t->IsActive()) << "finished tweens are killed";
        RunFor(0.5f);
        EXPECT_EQ(finished, 1);
        GameObject::Destroy(entry);
    }
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(AnimTest, EasingShapesTheWayAndTheDelayHoldsTheStart) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    Tween::LocalMove(a, {100, 0, 0}, 1.0f)->SetEase(Ease::Linear);
    Tween::LocalMove(b, {100, 0, 0}, 1.0f)->SetEase(Ease::OutQuad).SetDelay(0.5f);
    RunFor(0.25f);
    // Shows that the start value is read when the delay ends, not when the tween is created.
    b->SetLocalPosition({20, 0, 0});  // moved during the delay: the tween starts from here
    RunFor(0.2f);
    // At 0.45 s the delay of 0.5 s is still running.
    EXPECT_EQ(b->localPosition().x, 20.0f) << "nothing moves during the delay";
    RunFor(0.3f);
    EXPECT_NEAR(a->localPosition().x, 75.0f, 1.0f);
    // At 0.75 s `b` is a quarter into its move, where OutQuad gives 1 - 0.75 * 0.75 = 0.4375, so x
    // is about 55.
    EXPECT_NEAR(b->localPosition().x, 20.0f + 80.0f * 0.4375f, 1.5f);  // a quarter in OutQuad
    RunFor(0.25f);
    EXPECT_NEAR(b->localPosition().x, 20.0f + 80.0f * 0.75f, 1.5f);  // half-way in OutQuad
    RunFor(0.6f);
    EXPECT_EQ(a->localPosition().x, 100.0f);
    EXPECT_EQ(b->localPosition().x, 100.0f);
}

TEST_F(AnimTest, RotationTweenSpinsWholeTurnsNotTheShortWay) {
    // The turntable: from 0 to -720 degrees over 1 s must turn twice, not stand still.
    GameObject* wheel = GameObject::Create("Wheel");
    bool paid = false;
    Tween::LocalRotate(wheel, {0, 0, -720.0f}, 1.0f)
        ->From(glm::vec3(0.0f))
        .SetEase(Ease::Linear)
        .OnComplete([&] { paid = true; });
    // An eighth of -720 is -90 degrees, read back as 270. Interpolating by the shortest path would
    // leave the wheel still, as both ends are the same orientation.
    RunFor(0.125f);
    float z = wheel->localEulerAngles().z;
    if (z < 0) z += 360.0f;
    EXPECT_NEAR(z, 270.0f, 0.5f);
    RunFor(0.125f);
    z = wheel->localEulerAngles().z;
    if (z < 0) z += 360.0f;
    EXPECT_NEAR(z, 180.0f, 0.5f);
    EXPECT_FALSE(paid);
    RunFor(0.8f);
    EXPECT_TRUE(paid);
}

TEST_F(AnimTest, LoopsYoyoRestartRewindAndUnscaledTime) {
    GameObject* button = GameObject::Create("Btn");
    int done = 0;
    // A pulse that grows and shrinks back: two yoyo passes end at the start.
    Tween::Scale(button, {1.2f, 1.2f, 1.0f}, 0.25f)
        ->SetLoops(2, LoopType::Yoyo)
        .SetEase(Ease::Linear)
        .OnComplete([&] { ++done; });
    // Exactly one pass, so the button is at its largest; the second pass brings it back.
    RunFor(0.25f);
    EXPECT_NEAR(button->localScale().x, 1.2f, 1e-3f);
    RunFor(0.3f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(button->localScale(), glm::vec3(1.0f));

    // A kept tween can be rewound (back to the start, paused) and restarted.
    auto kept = Tween::LocalMove(button, {0, 50, 0}, 0.5f);
    // Without this the finished tween would be killed, and Rewind and Restart would have nothing
    // to act on.
    kept->SetAutoKill(false).SetEase(Ease::Linear);
    RunFor(0.6f);
    EXPECT_TRUE(kept->IsComplete());
    EXPECT_TRUE(kept->IsActive());
    kept->Rewind();
    EXPECT_EQ(button->localPosition(), glm::vec3(0.0f));
    RunFor(0.3f);
    EXPECT_EQ(button->localPosition(), glm::vec3(0.0f)) << "rewound tweens wait";
    kept->Restart();
    // Half of the 0.5 s duration, so linear motion is at 25 of 50.
    RunFor(0.25f);
    EXPECT_NEAR(button->localPosition().y, 25.0f, 0.5f);
    kept->Kill();
    RunFor(0.5f);
    EXPECT_NEAR(button->localPosition().y, 25.0f, 0.5f) << "killed tweens stop where they are";

    // Paused game: a scaled tween waits, an unscaled one runs.
    Time::SetTimeScale(0.0f);
    GameObject* a = GameObject::Create("Scaled");
    GameObject* b = GameObject::Create("Unscaled");
    Tween::LocalMove(a, {10, 0, 0}, 0.1f);
    // SetUpdate(true) makes this tween follow unscaled time.
    Tween::LocalMove(b, {10, 0, 0}, 0.1f)->SetUpdate(true);
    RunFor(0.2f);
    EXPECT_EQ(a->localPosition().x, 0.0f);
    EXPECT_EQ(b->localPosition().x, 10.0f);
}

TEST_F(AnimTest, ATweenWhoseTargetIsDestroyedIsDroppedWithoutItsCallback) {
    GameObject* toast = GameObject::Create("FlyText");
    Graphic* g = toast->AddComponent<Graphic>();
    bool called = false;
    Tween::LocalMove(toast, {0, 300, 0}, 1.0f)->OnComplete([&] { called = true; });
    // This tween's target is the Graphic component rather than the object, so it must notice the
    // destruction through its owner.
    Tween::Fade(g, 0.0f, 1.0f)->OnComplete([&] { called = true; });
    Tween::Scale(toast, {2, 2, 2}, 1.0f)->SetDelay(0.8f);
    RunFor(0.4f);
    // The scale tween is still inside its 0.8 s delay but already counts as active.
    EXPECT_EQ(Tween::ActiveCount(), 3);
    GameObject::Destroy(toast);  // marked now, gone at the end of the tick
    RunFor(1.5f);                // the sanitizer catches any use of the freed object
    EXPECT_FALSE(called);
    EXPECT_EQ(Tween::ActiveCount(), 0);

    GameObject* other = GameObject::Create("Other");
    Tween::Scale(other, {2, 2, 2}, 1.0f);
    Tween::LocalMove(other, {1, 0, 0}, 1.0f);
    // Returns how many tweens were killed. No tick has passed since they were made, so the scale
    // below is still exactly 1.
    EXPECT_EQ(Tween::KillTweensOf(other), 2);
    RunFor(0.5f);
    EXPECT_EQ(other->localScale(), glm::vec3(1.0f));
}

TEST_F(AnimTest, ACallbackMayRestartItsOwnTween) {
    GameObject* o = GameObject::Create("Spinner");
    int passes = 0;
    Tween::Ptr t = Tween::LocalRotate(o, {0, 0, 90}, 0.1f);
    // The callback holds a plain pointer because a shared one, stored inside the tween it points
    // to, would keep that tween alive for good. `t` keeps it valid here.
    Tween* raw = t.get();
    t->SetEase(Ease::Linear).OnComplete([&passes, raw] {
        // Restarting from inside OnComplete must stop the automatic kill that follows completion.
        // Passes one and two restart, the third does not, and the tween then ends as usual.
        if (++passes < 3) raw->Restart();
    });
    RunFor(1.0f);
    EXPECT_EQ(passes, 3);
    EXPECT_FALSE(t->IsActive());
}
