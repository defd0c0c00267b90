/*
 * Simulates particles on the CPU and turns each into one textured quad for the world draw.
 * LateUpdate drives Simulate, which first ages and moves the living particles and then emits new
 * ones from the rate and the bursts. Emission passes through Emit, which enforces the capacity,
 * and emitOne, which rolls the random start values. AppendDraws only reads that state. Positions
 * are stored in world or object space according to simulationSpace, so spawning, gravity and
 * drawing must agree on it.
 */
#include "engine/world/ParticleSystem3D.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/world/WorldAssets.h"
#include "engine/world/WorldSceneData.h"

namespace engine {
namespace {

float pick(const ParticleSystem3D::Range& range) { return Random::Range(range.min, range.max); }

// A unit vector within `spreadDegrees` of `axis`, spread evenly over the cap of the sphere.
glm::vec3 coneDirection(const glm::vec3& axis, float spreadDegrees) {
    // An axis of almost no length cannot be normalized, so up stands in for it.
    const glm::vec3 a = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
    const float cosSpread = std::cos(glm::radians(std::clamp(spreadDegrees, 0.0f, 180.0f)));
    // The area of a sphere's cap grows with 1 - cos, so a uniform cosine gives an even spread.
    // With 90 degrees and a random 0.5, cosTheta is 0.5, an angle of 60 degrees; a uniform angle
    // would crowd the axis.
    const float cosTheta = 1.0f + (cosSpread - 1.0f) * Random::Value();
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = Random::Range(0.0f, 6.2831853f);
    // The helper must not be nearly parallel to the axis, or the cross product below would have
    // almost no length to normalize.
    const glm::vec3 helper = std::abs(a.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(a, helper));
    const glm::vec3 v = glm::cross(a, u);
    return a * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
}

glm::vec3 pointInSphere(float radius) {
    if (radius <= 0.0f) return glm::vec3(0.0f);
    // Volume grows with the cube of the radius, so the cube root keeps points from crowding the
    // centre: a random 0.125 lands at half the radius.
    return coneDirection({0, 1, 0}, 180.0f) * radius * std::cbrt(Random::Value());
}

// Hue runs from 0 to 1 round the colour wheel. Hue 0 gives k = (5, 3, 1), ramp (0, 1, 1) and the
// red (1, 0.25, 0.25); hue 1/3 gives the matching green.
glm::vec3 hueColor(float hue) {
    const glm::vec3 k = glm::mod(glm::vec3(5.0f, 3.0f, 1.0f) + hue * 6.0f, 6.0f);
    const glm::vec3 ramp = glm::clamp(glm::min(k, 4.0f - k), 0.0f, 1.0f);
    return glm::vec3(1.0f) - 0.75f * ramp;  // value 1, saturation 0.75
}

}  // namespace

// Each case changes only what differs from the defaults of Settings; the rest keeps its default.
ParticleSystem3D::Settings ParticleSystem3D::PresetSettings(Preset preset) {
    Settings s;
    switch (preset) {
        case Preset::Smoke:  // drift smoke: soft grey puffs that rise, swell and fade
            s.duration = 1.0f;
            s.maxParticles = 60;
            s.rateOverTime = 30.0f;
            s.startLifetime = {0.6f, 1.0f};
            s.startSpeed = {0.5f, 1.5f};
            s.startSize = {0.4f, 0.7f};
            s.startSpin = {-60.0f, 60.0f};
            s.startColorA = {0.85f, 0.85f, 0.87f, 0.65f};
            s.startColorB = {1.0f, 1.0f, 1.0f, 0.5f};
            s.endSizeMultiplier = 2.5f;
            s.spreadDegrees = 30.0f;
            // Upward "gravity" is what makes the smoke rise.
            s.gravity = {0.0f, 0.6f, 0.0f};
            s.drag = 1.5f;
            break;
        case Preset::Flame:  // boost flame: short hot jets out of the back
            s.duration = 1.0f;
            s.maxParticles = 60;
            s.rateOverTime = 60.0f;
            s.startLifetime = {0.2f, 0.35f};
            s.startSpeed = {3.0f, 5.0f};
            s.startSize = {0.3f, 0.5f};
            s.startColorA = {1.0f, 0.9f, 0.3f, 1.0f};
            s.startColorB = {1.0f, 0.45f, 0.05f, 1.0f};
            // Green and blue fade faster than red, so a flame reddens while its alpha goes to
            // zero.
            s.endColorMultiplier = {1.0f, 0.4f, 0.2f, 0.0f};
            s.endSizeMultiplier = 0.3f;
            s.direction = {0.0f, 0.0f, -1.0f};
            s.spreadDegrees = 10.0f;
            break;
        case Preset::Sparkle:  // twinkling stars around a pickup
            s.duration = 1.0f;
            s.maxParticles = 40;
            s.rateOverTime = 12.0f;
            s.startLifetime = {0.5f, 1.0f};
            s.startSpeed = {0.2f, 0.6f};
            s.startSize = {0.2f, 0.4f};
            s.startSpin = {90.0f, 180.0f};
            s.startColorA = {1.0f, 1.0f, 0.6f, 1.0f};
            s.startColorB = {1.0f, 0.85f, 0.3f, 1.0f};
            s.endSizeMultiplier = 0.2f;
            // A spread of 180 degrees covers the whole sphere, so the direction has no effect.
            s.spreadDegrees = 180.0f;
            s.shapeRadius = 0.6f;
            s.look = Look::Star;
            break;
        case Preset::Confetti:  // one burst of coloured paper that falls and flutters
            s.duration = 3.0f;
            s.looping = false;
            s.maxParticles = 150;
            s.rateOverTime = 0.0f;
            // All 120 pieces come at time 0 and fit under the limit of 150. Pieces may outlive the
            // 3 second cycle, as Simulate goes on moving them after playing ends.
            s.bursts = {{0.0f, 120}};
            s.startLifetime = {2.5f, 3.5f};
            s.startSpeed = {6.0f, 10.0f};
            s.startSize = {0.15f, 0.25f};
            s.startSpin = {180.0f, 540.0f};
            s.randomHue = true;
            s.endColorMultiplier = {1.0f, 1.0f, 1.0f, 0.0f};
            s.spreadDegrees = 35.0f;
            s.gravity = {0.0f, -6.0f, 0.0f};
            s.drag = 1.2f;
            s.look = Look::Flat;
            s.billboard = false;
            break;
    }
    return s;
}

// Clamped at each call, so a change to settings takes effect at once and a negative limit means no
// particles.
int ParticleSystem3D::capacity() const {
    return std::clamp(settings.maxParticles, 0, kMaxParticlesLimit);
}

void ParticleSystem3D::Play() {
    // Calling this on a playing effect does not restart it. A restart after Stop(false) leaves the
    // old particles alive.
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0.0f;
    emitCarry_ = 0.0f;
    nextBurst_ = 0;
}

void ParticleSystem3D::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem3D::Emit(int count) {
    // Particles over the capacity are dropped, not saved for later.
    for (int i = 0; i < count && particleCount() < capacity(); ++i) emitOne();
}

void ParticleSystem3D::emitOne() {
    Particle p;
    const glm::vec3 localPosition = pointInSphere(settings.shapeRadius);
    const glm::vec3 localVelocity =
        coneDirection(settings.direction, settings.spreadDegrees) * pick(settings.startSpeed);
    // In world space a particle keeps its place when the object moves on, leaving a trail; in
    // local space it travels with the object.
    if (settings.simulationSpace == SimulationSpace::World) {
        p.position = gameObject()->TransformPoint(localPosition);
        p.velocity = gameObject()->TransformDirection(localVelocity);
    } else {
        p.position = localPosition;
        p.velocity = localVelocity;
    }
    if (settings.randomHue)
        p.color = glm::vec4(hueColor(Random::Value()), settings.startColorA.a);
    else
        p.color = glm::mix(settings.startColorA, settings.startColorB, Random::Value());
    p.size = pick(settings.startSize);
    // The random sign lets a range of positive speeds turn particles both ways.
    p.spin = pick(settings.startSpin) * (Random::Value() < 0.5f ? -1.0f : 1.0f);
    p.angle = Random::Range(0.0f, 360.0f);
    p.tumbleAxis = coneDirection({0, 1, 0}, 180.0f);
    // The floor keeps the division by lifetime in AppendDraws away from zero.
    p.lifetime = std::max(pick(settings.startLifetime), 0.01f);
    particles_.push_back(p);
}

void ParticleSystem3D::Simulate(float dt) {
    if (dt <= 0.0f) return;
    // Gravity acts in world axes; a locally simulated effect feels it turned into its own.
    const glm::vec3 gravity = settings.simulationSpace == SimulationSpace::World
                                  ? settings.gravity
                                  : glm::inverse(gameObject()->rotation()) * settings.gravity;
    // A drag of 1.5 with a step of 0.02 keeps 0.97 of the speed. The clamp makes a very long step
    // stop the particle instead of reversing it.
    const float keep = std::max(0.0f, 1.0f - settings.drag * dt);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = particles_.back();  // order does not matter: the renderer sorts by depth
            particles_.pop_back();
            // The index stays put, because the particle just moved into this slot has not been
            // stepped yet.
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
        ++i;
    }

    // Stopping ends emission only; the living particles above have already been stepped. Emission
    // comes after that loop, so new particles start at age zero.
    if (!playing_) return;
    const float duration = std::max(settings.duration, 0.01f);
    float remaining = dt;
    // A long frame may cross several cycles; each crossing fires that cycle's bursts.
    for (int cycles = 0; remaining > 0.0f && cycles < 8; ++cycles) {
        // Steps end at the cycle's edge: with a duration of 1, a cycle time of 0.9 and dt of 0.3,
        // the first step is 0.1 and the next cycle gets 0.2. The cap of 8 cycles bounds the work,
        // and time beyond it is dropped.
        const float step = std::min(remaining, duration - cycleTime_);
        remaining -= step;
        cycleTime_ += step;
        emitCarry_ += settings.rateOverTime * step;
        // Only whole particles are emitted and the fraction is carried: 30 per second at 0.02
        // gives 0.6, then 1.2, which emits one and carries 0.2.
        const int fromRate = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(fromRate);
        Emit(fromRate);
        // The cursor only moves forward within a cycle, so bursts must be listed by rising time;
        // one listed after a later burst waits for it.
        for (;
             nextBurst_ < settings.bursts.size() && settings.bursts[nextBurst_].time <= cycleTime_;
             ++nextBurst_)
            Emit(settings.bursts[nextBurst_].count);
        if (cycleTime_ < duration) break;
        if (!settings.looping) {
            playing_ = false;
            break;
        }
        cycleTime_ = 0.0f;
        nextBurst_ = 0;
    }
}

void ParticleSystem3D::AppendDraws(std::vector<MeshDraw>& out,
                                   const glm::quat& cameraRotation) const {
    if (particles_.empty()) return;
    Material material;
    material.unlit = true;
    material.transparent = true;
    material.texture = settings.look == Look::SoftDot ? WorldAssets::SoftDotTexture()
                       : settings.look == Look::Star  ? WorldAssets::StarTexture()
                                                      : 0;
    const MeshId quad = WorldAssets::QuadMesh();
    const bool local = settings.simulationSpace == SimulationSpace::Local;
    // Only positions go through this matrix; the object's rotation and scale do not turn or resize
    // the quads.
    const glm::mat4 toWorld = local ? gameObject()->localToWorld() : glm::mat4(1.0f);
    for (const Particle& p : particles_) {
        const float t = p.age / p.lifetime;
        const glm::vec3 position =
            local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
        // A billboard takes the camera's rotation and spins about its own z axis; other quads
        // tumble about the random axis chosen at birth.
        const glm::quat turn =
            settings.billboard
                ? cameraRotation * glm::angleAxis(glm::radians(p.angle), glm::vec3(0, 0, 1))
                : glm::angleAxis(glm::radians(p.angle), p.tumbleAxis);
        // Size runs linearly over the life: a 0.4 puff with an end multiplier of 2.5 is 0.7
        // halfway.
        const float size = p.size * (1.0f + (settings.endSizeMultiplier - 1.0f) * t);
        MeshDraw draw;
        draw.mesh = quad;
        draw.model = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(turn) *
                     glm::scale(glm::mat4(1.0f), glm::vec3(size));
        draw.material = material;
        draw.material.color = p.color * glm::mix(glm::vec4(1.0f), settings.endColorMultiplier, t);
        out.push_back(draw);
    }
}

void ParticleSystem3D::OnEnable() {
    if (auto* world = WorldSceneData::For(gameObject()))
        WorldSceneData::Add(world->particleSystems, this);
    // OnDisable has stopped the effect, so this Play starts a new cycle instead of returning
    // early.
    if (settings.playOnAwake) Play();
}

void ParticleSystem3D::OnDisable() {
    if (auto* world = WorldSceneData::For(gameObject()))
        WorldSceneData::Remove(world->particleSystems, this);
    Stop(true);  // a hidden effect starts afresh when shown again
}

// A delta of zero leaves the effect frozen, since Simulate returns before it moves or emits
// anything.
void ParticleSystem3D::LateUpdate() { Simulate(Time::deltaTime()); }

}  // namespace engine
