#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// Small 3D effects (drift smoke, boost flame, sparkles, confetti): particles emitted from the
// object at a rate and in bursts, moved by their speed, gravity and drag, fading and growing over
// their life, and drawn as camera-facing quads (or tumbling flat pieces, for confetti) through the
// world draw list, transparent and unlit. Simulated in LateUpdate on scaled time. The number of
// live particles never exceeds `maxParticles`, itself capped at kMaxParticlesLimit.
class ParticleSystem3D : public Component {
    SKID_COMPONENT(ParticleSystem3D)
public:
    static constexpr int kMaxParticlesLimit = 2000;

    enum class Preset { Smoke, Flame, Sparkle, Confetti };
    enum class SimulationSpace { Local, World };
    enum class Look { SoftDot, Star, Flat };  // texture of a particle

    struct Range {
        float min = 1.0f;
        float max = 1.0f;
    };
    struct Burst {
        float time = 0.0f;  // seconds into each cycle
        int count = 10;
    };
    struct Settings {
        float duration = 2.0f;  // one cycle; bursts repeat each cycle while looping
        bool looping = true;
        bool playOnAwake = true;
        SimulationSpace simulationSpace = SimulationSpace::World;
        int maxParticles = 100;

        Range startLifetime{1.0f, 1.0f};
        Range startSpeed{1.0f, 2.0f};
        Range startSize{0.3f, 0.5f};
        Range startSpin{0.0f, 0.0f};  // degrees per second, either way
        glm::vec4 startColorA{1.0f};  // each particle picks a colour between A and B
        glm::vec4 startColorB{1.0f};
        bool randomHue = false;  // instead: a bright colour of any hue, alpha of A
        glm::vec4 endColorMultiplier{1.0f, 1.0f, 1.0f, 0.0f};  // at the end of life
        float endSizeMultiplier = 1.0f;

        glm::vec3 direction{0.0f, 1.0f, 0.0f};  // emission axis in the object's space
        float spreadDegrees = 20.0f;            // half-angle of the emission cone
        float shapeRadius = 0.0f;               // emitted from a sphere of this radius
        glm::vec3 gravity{0.0f};                // world units per second squared
        float drag = 0.0f;                      // share of the speed lost per second

        float rateOverTime = 10.0f;  // particles per second while playing
        std::vector<Burst> bursts;

        Look look = Look::SoftDot;
        bool billboard = true;  // false: flat pieces tumbling about a random axis
    };

    struct Particle {
        glm::vec3 position{0.0f};  // in the simulation space
        glm::vec3 velocity{0.0f};
        glm::vec4 color{1.0f};
        glm::vec3 tumbleAxis{0.0f, 0.0f, 1.0f};
        float size = 1.0f;
        float spin = 0.0f;  // degrees per second
        float angle = 0.0f;
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    ParticleSystem3D() = default;
    explicit ParticleSystem3D(Preset preset) : settings(PresetSettings(preset)) {}

    Settings settings;
    static Settings PresetSettings(Preset preset);

    void Play();
    // Stops emitting; the live particles fade out unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits `count` particles at once (within the bound), playing or not.
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances by dt seconds (LateUpdate calls it with the scaled frame time).
    void Simulate(float dt);
    // Appends one transparent unlit draw per particle, turned to face `cameraRotation`.
    void AppendDraws(std::vector<MeshDraw>& out, const glm::quat& cameraRotation) const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    int capacity() const;
    void emitOne();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0.0f;
    float emitCarry_ = 0.0f;  // fraction of a particle owed by the rate
    size_t nextBurst_ = 0;
};

}  // namespace engine
