#pragma once
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimatedProperty.h"
#include "engine/core/Methods.h"

namespace engine {

enum class Interpolation {
    Linear,
    Smooth,    // cubic through the keys (Catmull-Rom tangents, flat at the ends)
    Constant,  // holds each key until the next (sprites and the active flag always do)
};

struct Keyframe {
    float time = 0.0f;  // seconds from the clip's start
    glm::vec4 value{0.0f};
};

// The keys of one property of one object below the animated object.
struct AnimationCurve {
    std::string path;  // relative path from the animator's object ("" is the object itself)
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Keyframe> keys;                        // sorted by time
    std::vector<std::pair<float, SpritePtr>> sprites;  // Sprite curves: keyed pictures

    PropertyValue Evaluate(float time) const;
};

// A method called by name on the animator's object when its state passes the time.
struct AnimationEvent {
    float normalizedTime = 0.0f;  // 0 start .. 1 end of the clip
    std::string method;
    MethodArg arg;
};

// A clip written in code: curves on the object and its children, and events. Build it with the
// chained calls, e.g.
//   clip.Scale("", {{0, {1, 1, 1}}, {0.15f, {1.2f, 1.2f, 1}}, {0.3f, {1, 1, 1}}},
//   Interpolation::Smooth)
//       .Event(1.0f, "OnClaim");
class AnimationClip {
public:
    AnimationClip(std::string name, float length, bool loop = false);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<AnimationCurve>& curves() const { return curves_; }
    const std::vector<AnimationEvent>& events() const { return events_; }  // by time

    using Vec3Keys = std::vector<std::pair<float, glm::vec3>>;
    using FloatKeys = std::vector<std::pair<float, float>>;
    AnimationClip& Position(const std::string& path, const Vec3Keys& keys,
                            Interpolation interpolation = Interpolation::Linear);
    AnimationClip& Scale(const std::string& path, const Vec3Keys& keys,
                         Interpolation interpolation = Interpolation::Linear);
    AnimationClip& RotationZ(const std::string& path, const FloatKeys& keys,
                             Interpolation interpolation = Interpolation::Linear);
    AnimationClip& Alpha(const std::string& path, const FloatKeys& keys,
                         Interpolation interpolation = Interpolation::Linear);
    AnimationClip& Sprites(const std::string& path,
                           const std::vector<std::pair<float, SpritePtr>>& keys);
    AnimationClip& Active(const std::string& path, const std::vector<std::pair<float, bool>>& keys);
    AnimationClip& Event(float normalizedTime, const std::string& method,
                         const MethodArg& arg = {});

private:
    AnimationCurve& AddCurve(const std::string& path, AnimatedProperty property,
                             Interpolation interpolation, std::vector<Keyframe> keys);

    std::string name_;
    float length_;
    bool loop_;
    std::vector<AnimationCurve> curves_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
