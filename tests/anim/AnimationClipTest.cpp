/*
 * Checks how clips turn keys into values, first through an Animator that writes to a small object
 * tree and then on a bare curve. The first test jumps straight to chosen normalised times, so its
 * expected poses do not depend on frame steps. The second samples the curve between, on and
 * outside its keys.
 */
#include "AnimTestFixture.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"

using namespace engine;

namespace {
SpritePtr MakeSprite(const std::string& path) {
    auto s = std::make_shared<Sprite>();
    s->path = path;
    return s;
}
}  // namespace

// A box opening: the lid child moves up and fades out smoothly, its picture swaps to the open
// box half-way, and a glow child switches on at the end.
TEST_F(AnimTest, ClipMovesFadesSwapsAndActivatesChildren) {
    const SpritePtr closed = MakeSprite("UI/box_closed");
    const SpritePtr open = MakeSprite("UI/box_open");
    auto clip = std::make_shared<AnimationClip>("Open", 1.0f);
    clip->Position("Box/Lid", {{0.0f, {0, 0, 0}}, {1.0f, {0, 120, 0}}})
        .Alpha("Box/Lid", {{0.0f, 1.0f}, {1.0f, 0.0f}}, Interpolation::Smooth)
        .Sprites("Box/Lid", {{0.0f, closed}, {0.5f, open}})
        .RotationZ("Box", {{0.0f, 0.0f}, {1.0f, -90.0f}})
        .Active("Glow", {{0.0f, false}, {0.99f, true}});
    // "Closed" has no clip, so entering it shows what happens to properties that only "Open"
    // animates.
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Closed");
    controller->AddState("Open", clip);

    GameObject* root = GameObject::Create("ParkingCar");
    GameObject* box = GameObject::Create("Box", root);
    GameObject* lid = GameObject::Create("Lid", box);
    GameObject* glow = GameObject::Create("Glow", root);
    Graphic* lidGraphic = lid->AddComponent<Graphic>();
    auto* animator = root->AddComponent<Animator>();
    animator->SetController(controller);
    EXPECT_TRUE(glow->activeSelf());

    // One row is the full expected pose at a normalised time. Position and rotation are linear,
    // while sprite and active keys switch in steps: the open sprite holds from 0.5 on, and the
    // glow is still off at 0.75.
    struct Sample {
        float normalized;
        float y;
        float alpha;
        SpritePtr sprite;
        float rotZ;
        bool glowOn;
    };
    // Smooth with two keys eases in and out: a quarter of the way the alpha has lost 15.6 %.
    const Sample samples[] = {
        {0.0f, 0.0f, 1.0f, closed, 0.0f, false},  {0.25f, 30.0f, 0.84375f, closed, -22.5f, false},
        {0.5f, 60.0f, 0.5f, open, -45.0f, false}, {0.75f, 90.0f, 0.15625f, open, -67.5f, false},
        {1.0f, 120.0f, 0.0f, open, -90.0f, true},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.normalized);
        // Play applies the pose at once, so no tick is needed before the checks.
        animator->Play("Open", s.normalized);
        EXPECT_NEAR(lid->localPosition().y, s.y, 1e-3f);
        EXPECT_NEAR(lidGraphic->alpha(), s.alpha, 1e-4f);
        float z = box->localEulerAngles().z;
        // Euler angles may come back as 0 to 360, so 337.5 is folded to -22.5 before the
        // comparison.
        if (z > 180.0f) z -= 360.0f;
        EXPECT_NEAR(z, s.rotZ, 1e-2f);
        EXPECT_EQ(glow->activeSelf(), s.glowOn);
    }

    // Back to the closed state: what "Open" animated returns to its bound values.
    animator->Play("Closed");
    EXPECT_EQ(lid->localPosition(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(lidGraphic->alpha(), 1.0f);
    EXPECT_TRUE(glow->activeSelf());
}

TEST(AnimationCurve, SmoothPassesThroughEveryKeyWithoutOvershootAtFlatEnds) {
    AnimationClip clip("Bounce", 1.0f);
    clip.Scale("", {{0.0f, {1, 1, 1}}, {0.5f, {1.5f, 1.5f, 1}}, {1.0f, {1, 1, 1}}},
               Interpolation::Smooth);
    const AnimationCurve& curve = clip.curves().front();
    for (float t : {0.0f, 0.5f, 1.0f})
        EXPECT_NEAR(curve.Evaluate(t).value.x, t == 0.5f ? 1.5f : 1.0f, 1e-5f);
    // Samples between the keys catch a spline that swings past 1.0 or 1.5, which the key checks
    // above would miss.
    for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
        const float v = curve.Evaluate(t).value.x;
        EXPECT_GE(v, 1.0f - 1e-5f);
        EXPECT_LE(v, 1.5f + 1e-5f);
    }
    // Times before the first key and after the last one hold the end values instead of
    // extrapolating.
    EXPECT_NEAR(curve.Evaluate(-1.0f).value.x, 1.0f, 1e-6f);
    EXPECT_NEAR(curve.Evaluate(2.0f).value.x, 1.0f, 1e-6f);
}
