/*
 * Checks particle emission, motion and drawing at three levels. Simulate with fixed steps gives
 * exact counts and values, RunFor and Tick let the animation phase drive the emitter, and
 * Engine::Draw follows the particles into the UI vertex list. MakeEmitter prepares most emitters
 * here; the draw test places its own under a canvas.
 */
#include "AnimTestFixture.h"
#include "engine/effects/ParticleEmitter2D.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawContext.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {
ParticleEmitter2D* MakeEmitter(const ParticleEmitter2D::Settings& settings,
                               const char* name = "dropCoins") {
    GameObject* o = GameObject::Create(name);
    // If the object were active, adding the component could start it with default settings.
    o->SetActive(false);  // settings first, then the first enable plays
    auto* e = o->AddComponent<ParticleEmitter2D>();
    e->settings = settings;
    o->SetActive(true);
    return e;
}
}  // namespace

TEST_F(AnimTest, RateAndBurstsEmitTheRightCountsAndNonLoopingStops) {
    ParticleEmitter2D::Settings s;
    s.rateOverTime = 10.0f;
    // Lifetimes longer than the test keep particles from dying, so each count is the plain sum of
    // what was emitted.
    s.lifetime = {10.0f, 10.0f};
    s.duration = 1.0f;
    s.looping = false;
    // The bursts are listed out of time order; both must still fire, each at its own time.
    s.bursts = {{0.5f, 7}, {0.0f, 3}};
    ParticleEmitter2D* e = MakeEmitter(s);
    EXPECT_TRUE(e->isPlaying());
    e->Simulate(0.0f);
    EXPECT_EQ(e->particleCount(), 3) << "the burst at 0 fires on the first step";
    // Eight steps of 0.125 s make exactly one cycle, as 0.125 has no rounding error in binary. The
    // total is 3 and 7 from the bursts plus 10 per second for one second.
    for (int i = 0; i < 8; ++i) e->Simulate(0.125f);
    EXPECT_EQ(e->particleCount(), 3 + 7 + 10);
    EXPECT_FALSE(e->isPlaying()) << "one cycle only";
    for (int i = 0; i < 8; ++i) e->Simulate(0.125f);
    EXPECT_EQ(e->particleCount(), 20) << "no emission after the cycle";

    // Looping: bursts come again each cycle, and maxParticles caps the total.
    s.looping = true;
    s.rateOverTime = 0.0f;
    s.maxParticles = 25;
    ParticleEmitter2D* loop = MakeEmitter(s, "loop");
    for (int i = 0; i < 12; ++i) loop->Simulate(0.125f);  // 1.5 s: two bursts, then one again
    EXPECT_EQ(loop->particleCount(), 3 + 7 + 3 + 7);
    // Another 2.5 s of bursts would go well past 25, so the count stops at the cap, even inside a
    // burst.
    for (int i = 0; i < 20; ++i) loop->Simulate(0.125f);
    EXPECT_EQ(loop->particleCount(), 25);
}

TEST_F(AnimTest, ParticlesFallAgeFadeAndDie) {
    ParticleEmitter2D::Settings s;
    s.rateOverTime = 0.0f;
    // Keeps the emitter idle, so the one particle from Emit is the only one to follow.
    s.playOnAwake = false;
    s.lifetime = {1.0f, 1.0f};
    s.speed = {0.0f, 0.0f};
    s.gravity = {0.0f, -100.0f};
    s.startSize = {10.0f, 10.0f};
    s.endSizeFactor = 3.0f;
    s.startAlpha = 1.0f;
    s.endAlpha = 0.0f;
    ParticleEmitter2D* e = MakeEmitter(s);
    EXPECT_FALSE(e->isPlaying());
    e->Emit(1);
    for (int i = 0; i < 5; ++i) e->Simulate(0.1f);
    ASSERT_EQ(e->particleCount(), 1);
    const auto& p = e->particles().front();
    // After 0.5 s exact motion gives -12.5, and adding gravity before moving in steps of 0.1 s
    // gives -15. The bound accepts both.
    EXPECT_LT(p.position.y, -10.0f);
    EXPECT_NEAR(p.velocity.y, -50.0f, 1e-3f);

    // Populate is called directly with a bare list, so the quad can be checked without a canvas or
    // a draw pass.
    UIDrawList list;
    UIDrawContext ctx;
    ctx.list = &list;
    e->Populate(ctx);
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_NEAR(list.vertices[0].color.a, 0.5f, 1e-3f) << "half-way through its life";
    // Neighbouring corners of the quad, so their distance is the particle's size. Half-way between
    // the factors 1 and 3 is 2, which makes 10 into 20.
    const float width = glm::length(list.vertices[1].position - list.vertices[0].position);
    EXPECT_NEAR(width, 20.0f, 1e-3f) << "10 growing to 30";

    // Brings the age to about 1.1 s, past the lifetime of 1 s.
    for (int i = 0; i < 6; ++i) e->Simulate(0.1f);
    EXPECT_EQ(e->particleCount(), 0);
    EXPECT_FALSE(e->IsAlive());
}

TEST_F(AnimTest, CoinRainPlaysInTheAnimationPhaseAndStopsCleanly) {
    ParticleEmitter2D* rain = MakeEmitter(ParticleEmitter2D::CoinRain(nullptr));
    RunFor(1.0f);
    EXPECT_TRUE(rain->isPlaying());
    const int live = rain->particleCount();
    EXPECT_GE(live, 10);
    for (const auto& p : rain->particles()) EXPECT_LT(p.velocity.y, 0.0f) << "coins fall";

    rain->Stop();
    RunFor(0.2f);
    EXPECT_FALSE(rain->isPlaying());
    EXPECT_GT(rain->particleCount(), 0) << "falling coins finish their fall";
    // Nothing new may appear after Stop, so the number can only stay or shrink.
    EXPECT_LE(rain->particleCount(), live);

    // Started again first, so that hiding has to end emission as well as clear the live coins.
    rain->Play();
    rain->gameObject()->SetActive(false);  // hiding clears it
    EXPECT_EQ(rain->particleCount(), 0);
    RunFor(0.5f);
    EXPECT_EQ(rain->particleCount(), 0);

    for (auto preset :
         {ParticleEmitter2D::Sparkles(nullptr), ParticleEmitter2D::MergeFlash(nullptr),
          ParticleEmitter2D::Confetti(nullptr)}) {
        ParticleEmitter2D* e = MakeEmitter(preset, "preset");
        e->Play();
        int ticks = 0;
        while (e->particleCount() == 0 && ticks++ < 240) Engine::Tick();
        EXPECT_GT(e->particleCount(), 0) << "every preset shows something within 2 s";
    }
}

TEST_F(AnimTest, TheUIDrawWalkDrawsOneQuadPerParticleWithTheSprite) {
    // The fixture installs only the animation phase; drawing the canvas needs the UI system too.
    Engine::AddSystem(std::make_shared<UISystem>());
    Screen::SetSize(540, 960);
    GameObject* canvasObject = GameObject::Create("MainRootCanvas");
    canvasObject->AddComponent<Canvas>();
    auto sprite = std::make_shared<Sprite>();
    // An arbitrary texture number that marks this sprite's draw commands in the frame.
    sprite->texture = 7;
    ParticleEmitter2D::Settings s = ParticleEmitter2D::MergeFlash(sprite);
    s.lifetime = {5.0f, 5.0f};
    GameObject* effect = GameObject::Create("mergeFlash", canvasObject);
    RectTransform::Of(effect)->SetAnchoredPosition({100, 200});
    auto* e = effect->AddComponent<ParticleEmitter2D>();
    e->settings = s;
    // The object was already active when the component was added, so the burst is started by hand
    // once the settings are in place.
    e->Play();
    Engine::Tick();
    ASSERT_EQ(e->particleCount(), 16);

    FrameDrawData frame;
    frame.viewportWidth = 540;
    frame.viewportHeight = 960;
    Engine::Draw(frame);
    size_t quads = 0;
    // A quad is two triangles, six indices. The sum covers several commands in case the batch is
    // split.
    for (const auto& c : frame.ui.commands)
        if (c.texture == 7) quads += c.indexCount / 6;
    EXPECT_EQ(quads, 16u);
    // The burst is centred on the emitter: (100, 200) canvas units right of and above the
    // centre of the 540 x 960 window is (320, 380) in window pixels.
    glm::vec2 sum(0.0f);
    // Quads are symmetric about their particle, so the mean of the corners is the mean of the
    // particle positions.
    for (const auto& v : frame.ui.vertices) sum += v.position;
    const glm::vec2 centre = sum / static_cast<float>(frame.ui.vertices.size());
    // The window centre is (270, 480). The offset of (100, 200) units becomes 50 pixels right and
    // 100 up, at half a pixel per unit with window y pointing down. The margin of 25 allows for
    // the spread of the burst.
    EXPECT_NEAR(centre.x, 320.0f, 25.0f);
    EXPECT_NEAR(centre.y, 380.0f, 25.0f);
}
