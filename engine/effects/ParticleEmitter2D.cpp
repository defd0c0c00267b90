/*
 * Runs sprite particle effects in two passes: a simulation step and a draw step. Enabled emitters
 * sit in one shared registry, and UpdateAll walks a copy of it and calls Simulate on those that
 * belong to the given scene. Simulate ages, moves and removes particles, then adds new ones by
 * rate and by timed bursts through Emit and Spawn, drawing random values from the emitter's own
 * generator. Populate later turns the survivors into rotated quads and changes nothing. Play has
 * to start a cycle, because it sorts the bursts and resets the clock that Simulate relies on.
 */
#include "engine/effects/ParticleEmitter2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/UIDrawContext.h"

namespace engine {
namespace {
// Never destroyed: a scene still loaded at exit disables its emitters after the function statics
// made later are gone.
std::vector<Ref<ParticleEmitter2D>>& registry() {
    static auto* list = new std::vector<Ref<ParticleEmitter2D>>;
    return *list;
}
// Sweeps out entries whose reference has gone null as well, so destroyed emitters do not pile up
// in the list.
void unregister(ParticleEmitter2D* e) {
    auto& list = registry();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [e](const Ref<ParticleEmitter2D>& r) { return !r || r.get() == e; }),
               list.end());
}
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// Fixed seeds keep scripted runs and screenshots repeatable; each emitter gets its own stream.
uint32_t nextSeed() {
    static uint32_t counter = 0;
    // The seed follows construction order: the first emitter gets 0x5eed0000, the second
    // 0x5eed0001. Creating emitters in another order changes which stream each one has.
    return 0x5eed0000u + counter++;
}
}  // namespace

ParticleEmitter2D::ParticleEmitter2D() : random_(nextSeed()) { raycastTarget_ = false; }

// ---- presets ----

ParticleEmitter2D::Settings ParticleEmitter2D::CoinRain(SpritePtr coin) {
    Settings s;
    s.sprite = std::move(coin);
    // At 12 per second and at most 3 s of life, about 36 coins are alive at once, well below the
    // cap of 120.
    s.rateOverTime = 12.0f;
    s.maxParticles = 120;
    s.lifetime = {2.2f, 3.0f};
    s.speed = {250.0f, 450.0f};
    s.direction = -90.0f;
    s.spread = 8.0f;
    s.gravity = {0.0f, -400.0f};
    s.emitArea = {540.0f, 0.0f};
    s.startSize = {60.0f, 90.0f};
    s.startAlpha = 1.0f;
    s.endAlpha = 0.6f;
    s.startRotation = {-30.0f, 30.0f};
    s.angularVelocity = {-180.0f, 180.0f};
    return s;
}

ParticleEmitter2D::Settings ParticleEmitter2D::Sparkles(SpritePtr star) {
    Settings s;
    s.sprite = std::move(star);
    s.rateOverTime = 2.0f;
    s.maxParticles = 40;
    s.lifetime = {0.6f, 1.0f};
    s.speed = {10.0f, 30.0f};
    // 180 degrees to either side covers the full circle, so the default direction no longer
    // matters.
    s.spread = 180.0f;
    s.emitArea = {80.0f, 50.0f};
    s.startSize = {18.0f, 34.0f};
    s.endSizeFactor = 0.2f;
    s.startAlpha = 1.0f;
    s.endAlpha = 0.0f;
    s.colors = {{1.0f, 0.95f, 0.6f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
    s.angularVelocity = {-90.0f, 90.0f};
    return s;
}

ParticleEmitter2D::Settings ParticleEmitter2D::MergeFlash(SpritePtr glow) {
    Settings s;
    s.sprite = std::move(glow);
    s.duration = 0.6f;
    s.looping = false;
    // Waits for an explicit Play. The 0.6 s cycle outlasts the longest particle life of 0.5 s, so
    // a replay after it ends starts with no particles left from the burst.
    s.playOnAwake = false;
    s.rateOverTime = 0.0f;
    s.bursts = {{0.0f, 16}};
    s.maxParticles = 32;
    s.lifetime = {0.35f, 0.5f};
    s.speed = {250.0f, 400.0f};
    s.spread = 180.0f;
    s.startSize = {30.0f, 50.0f};
    s.endSizeFactor = 0.3f;
    s.colors = {{1.0f, 1.0f, 0.8f, 1.0f}};
    return s;
}

ParticleEmitter2D::Settings ParticleEmitter2D::Confetti(SpritePtr piece) {
    Settings s;
    s.sprite = std::move(piece);
    s.duration = 2.0f;
    s.looping = false;
    s.rateOverTime = 0.0f;
    // Both bursts fall inside the 2 s cycle and add up to 100 pieces, which fits under the cap of
    // 150.
    s.bursts = {{0.0f, 60}, {0.4f, 40}};
    s.maxParticles = 150;
    s.lifetime = {1.8f, 2.6f};
    s.speed = {700.0f, 1200.0f};
    s.spread = 35.0f;
    // A piece thrown straight up at 1200 slows to a stop after 1 s, about 600 units up, and then
    // falls for the rest of its life.
    s.gravity = {0.0f, -1200.0f};
    s.emitArea = {200.0f, 0.0f};
    s.startSize = {20.0f, 36.0f};
    s.startAlpha = 1.0f;
    s.endAlpha = 0.8f;
    s.colors = {{0.96f, 0.30f, 0.35f, 1.0f},
                {0.30f, 0.75f, 0.95f, 1.0f},
                {1.0f, 0.85f, 0.25f, 1.0f},
                {0.45f, 0.85f, 0.40f, 1.0f},
                {0.75f, 0.45f, 0.95f, 1.0f}};
    s.startRotation = {0.0f, 360.0f};
    s.angularVelocity = {-540.0f, 540.0f};
    return s;
}

// ---- control ----

void ParticleEmitter2D::Play() {
    // A call while playing is ignored and does not restart the cycle; call Stop first for that.
    if (playing_) return;
    playing_ = true;
    // Simulate stops at the first burst that is not due yet, so an early burst listed after a late
    // one would be held back. Bursts edited during play are not sorted until the next start.
    std::stable_sort(settings.bursts.begin(), settings.bursts.end(),
                     [](const Burst& a, const Burst& b) { return a.time < b.time; });
    cycleTime_ = 0.0f;
    emitCarry_ = 0.0f;
    nextBurst_ = 0;
}

// Without clear, live particles keep moving and ageing, because Simulate handles them before it
// looks at playing_.
void ParticleEmitter2D::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleEmitter2D::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

float ParticleEmitter2D::Pick(const Range& r) {
    // An empty or reversed range gives min and draws no random number, so turning a fixed setting
    // into a real range shifts all later values of the stream.
    if (r.max <= r.min) return r.min;
    return std::uniform_real_distribution<float>(r.min, r.max)(random_);
}

void ParticleEmitter2D::Spawn() {
    // Particles above the cap are dropped, not postponed: with 190 alive and a cap of 200, a burst
    // of 40 adds 10.
    if (static_cast<int>(particles_.size()) >= settings.maxParticles) return;
    Particle p;
    p.position = {Pick({-settings.emitArea.x, settings.emitArea.x}),
                  Pick({-settings.emitArea.y, settings.emitArea.y})};
    // With direction 90 and spread 30 the angle lies between 60 and 120 degrees.
    const float angle =
        (settings.direction + Pick({-settings.spread, settings.spread})) * kDegToRad;
    p.velocity = glm::vec2(std::cos(angle), std::sin(angle)) * Pick(settings.speed);
    // The floor keeps Populate from dividing by a zero lifetime.
    p.lifetime = std::max(Pick(settings.lifetime), 1e-3f);
    p.size = Pick(settings.startSize);
    p.rotation = Pick(settings.startRotation);
    p.angularVelocity = Pick(settings.angularVelocity);
    if (!settings.colors.empty()) {
        // The integer distribution includes both ends, hence n - 1. An empty colour list skips
        // this and leaves the particle white.
        const auto n = static_cast<int>(settings.colors.size());
        p.color =
            settings
                .colors[static_cast<size_t>(std::uniform_int_distribution<int>(0, n - 1)(random_))];
    }
    particles_.push_back(p);
}

// ---- simulation ----

void ParticleEmitter2D::Simulate(float dt) {
    if (dt < 0.0f) return;
    // Age and move the live ones first, so particles born this step start at their birth place.
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position and the new value is used at once: from rest with
        // gravity -400 and a step of 0.1 s, speed becomes -40 and the particle moves -4.
        p.velocity += settings.gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_) return;

    // The rate counts the whole step, the one that ends a cycle too.
    emitCarry_ += settings.rateOverTime * dt;
    // Only whole particles are born and the fraction is carried over. At 12 per second and steps
    // of 0.05 s, the first step owes 0.6 and emits none; the second owes 1.2, emits one and keeps
    // 0.2.
    const int due = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(due);
    Emit(due);
    cycleTime_ += dt;
    // Bursts whose time this step reached (each once per cycle), cycle by cycle.
    while (true) {
        while (nextBurst_ < settings.bursts.size() &&
               settings.bursts[nextBurst_].time <= cycleTime_) {
            Emit(settings.bursts[nextBurst_].count);
            ++nextBurst_;
        }
        // A duration of zero or less means one endless cycle: bursts fire once and the rate goes
        // on. Without this test a looping emitter would subtract zero forever.
        if (cycleTime_ < settings.duration || settings.duration <= 0.0f) break;
        if (!settings.looping) {
            playing_ = false;
            break;
        }
        // Keeps the time beyond the cycle's end. With a 5 s duration and a 12 s step, the clock
        // goes 12, 7, 2, and the bursts are checked again at each value.
        cycleTime_ -= settings.duration;
        nextBurst_ = 0;
    }
}

void ParticleEmitter2D::UpdateAll(Scene& scene) {
    // Works on a copy, so an emitter that is enabled or disabled during the loop cannot invalidate
    // the iteration.
    const std::vector<Ref<ParticleEmitter2D>> snapshot = registry();
    for (const auto& ref : snapshot) {
        ParticleEmitter2D* e = ref.get();
        if (!e || !e->gameObject() || e->gameObject()->scene() != &scene ||
            !e->isActiveAndEnabled())
            continue;
        const float dt = e->settings.unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        Scene::SafeCall(e, "ParticleEmitter2D", [e, dt] { e->Simulate(dt); });
    }
}

// ---- lifecycle ----

void ParticleEmitter2D::Awake() { UIGraphic::Awake(); }

void ParticleEmitter2D::OnEnable() {
    // Removing first keeps a single entry per emitter; a second one would simulate it twice per
    // update.
    unregister(this);
    registry().emplace_back(this);
    // Runs on each enable, not just the first. OnDisable has stopped and cleared the emitter, so
    // the effect begins afresh.
    if (settings.playOnAwake) Play();
}

void ParticleEmitter2D::OnDisable() {
    unregister(this);
    Stop(true);
}

// ---- drawing ----

void ParticleEmitter2D::Populate(const UIDrawContext& ctx) {
    if (particles_.empty()) return;
    const glm::vec4 tint = DrawColor(ctx.alpha);
    const TextureId tex = settings.sprite ? settings.sprite->texture : 0;
    const glm::vec4 uv = settings.sprite ? settings.sprite->uv : glm::vec4(0, 0, 1, 1);
    // Same order as the corners below: at zero rotation, upper left, upper right, lower right,
    // lower left.
    const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    for (const auto& p : particles_) {
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // Blends from full size to endSizeFactor over the life: size 20 with factor 0.2 is 12 at
        // half life.
        const float size = p.size * (1.0f + (settings.endSizeFactor - 1.0f) * life);
        glm::vec4 color = p.color * tint;
        color.a *= settings.startAlpha + (settings.endAlpha - settings.startAlpha) * life;
        if (color.a <= 0.0f || size <= 0.0f) continue;
        const float r = p.rotation * kDegToRad;
        // ax is half the width along the turned x axis, and ay is the same vector turned a quarter
        // circle. At size 40 without rotation they are (20, 0) and (0, 20).
        const glm::vec2 ax = glm::vec2(std::cos(r), std::sin(r)) * (size * 0.5f);
        const glm::vec2 ay = glm::vec2(-ax.y, ax.x);
        const glm::vec2 corners[4] = {p.position - ax + ay, p.position + ax + ay,
                                      p.position + ax - ay, p.position - ax - ay};
        ctx.AddQuad(tex, corners, uvs, color);
    }
}

}  // namespace engine
