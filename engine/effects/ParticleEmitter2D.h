#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <random>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

class Scene;

// A simple 2D particle effect drawn by the UI as one of its graphics, in the emitter's own
// rectangle space (canvas units, y up): particles are born around the object's pivot, live in
// its local space and move with it. Simulated in the animation phase (AnimationSystem) on scaled
// time unless `unscaledTime`. Put it on an object of its own (one graphic per object); it never
// catches the pointer.
class ParticleEmitter2D : public UIGraphic {
    SKID_COMPONENT(ParticleEmitter2D)
public:
    struct Burst {
        float time = 0.0f;  // seconds into each cycle
        int count = 0;
    };
    struct Range {
        float min = 0.0f, max = 0.0f;
    };
    struct Settings {
        SpritePtr sprite;       // null: plain squares in the colour
        float duration = 5.0f;  // one cycle; bursts repeat each cycle when looping
        bool looping = true;
        bool playOnAwake = true;
        float rateOverTime = 10.0f;  // particles per second
        std::vector<Burst> bursts;
        int maxParticles = 200;
        Range lifetime{1.0f, 1.0f};
        Range speed{100.0f, 200.0f};  // canvas units per second
        float direction = 90.0f;      // degrees, 0 is +x, 90 is up
        float spread = 30.0f;         // +/- degrees around the direction
        glm::vec2 gravity{0.0f, 0.0f};
        glm::vec2 emitArea{0.0f, 0.0f};  // half extents of the box particles are born in
        Range startSize{40.0f, 40.0f};
        float endSizeFactor = 1.0f;  // size at death, times the start size
        float startAlpha = 1.0f;
        float endAlpha = 0.0f;
        std::vector<glm::vec4> colors{glm::vec4(1.0f)};  // each particle takes one at random
        Range startRotation{0.0f, 0.0f};                 // degrees
        Range angularVelocity{0.0f, 0.0f};               // degrees per second
        bool unscaledTime = false;
    };
    struct Particle {
        glm::vec2 position{0.0f};
        glm::vec2 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        float rotation = 0.0f;
        float angularVelocity = 0.0f;
        glm::vec4 color{1.0f};
    };

    // Presets of the game's effects (sizes in the 1080 x 1920 layout).
    static Settings CoinRain(SpritePtr coin);    // coins falling over the whole screen
    static Settings Sparkles(SpritePtr star);    // slow twinkles around a car
    static Settings MergeFlash(SpritePtr glow);  // one burst ring when two cars merge
    static Settings Confetti(SpritePtr piece);   // colourful pieces thrown up and falling

    ParticleEmitter2D();
    Settings settings;

    void Play();
    // Stops emitting; live particles finish unless clear.
    void Stop(bool clear = false);
    // Emits at once, playing or not.
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    void SetEmissionRate(float perSecond) { settings.rateOverTime = perSecond; }
    void SetSeed(uint32_t seed) { random_.seed(seed); }

    // One simulation step of `dt` seconds (the animation phase calls it; tests may too).
    void Simulate(float dt);
    static void UpdateAll(Scene& scene);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Populate(const UIDrawContext& context) override;

private:
    float Pick(const Range& r);
    void Spawn();

    std::vector<Particle> particles_;
    std::mt19937 random_;
    bool playing_ = false;
    float cycleTime_ = 0.0f;
    float emitCarry_ = 0.0f;  // fractional particles owed by the rate
    size_t nextBurst_ = 0;
};

}  // namespace engine
