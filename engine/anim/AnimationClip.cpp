/*
 * Builds keyframed clips and samples their curves. The chained builder calls turn typed keys into
 * vec4 keyframes, and AddCurve sorts and stores them; Evaluate then gives a curve's value at a
 * time in seconds. Evaluate relies on that sorting and does not check it, so a curve filled in by
 * hand must have its keys in time order. Sprite curves keep their keys in a separate list, which
 * Sprites sorts itself.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {
namespace {
// Cubic from p0 at s = 0 to p1 at s = 1. The tangents are per unit of s, not per second. At s =
// 0.5 it gives 0.5 p0 + 0.125 m0 + 0.5 p1 - 0.125 m1.
glm::vec4 hermite(const glm::vec4& p0, const glm::vec4& m0, const glm::vec4& p1,
                  const glm::vec4& m1, float s) {
    const float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * p0 + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * p1 +
           (s3 - s2) * m1;
}
// Catmull-Rom slope at key i (per second), flat at the first and last key.
glm::vec4 slope(const std::vector<Keyframe>& keys, size_t i) {
    if (i == 0 || i + 1 >= keys.size()) return glm::vec4(0.0f);
    // Uses the neighbours on both sides: values 0, 2, 6 at times 0, 1, 3 give the middle key (6 -
    // 0) / 3 = 2 per second. Neighbours at the same time would divide by zero, so they give a flat
    // slope.
    const float dt = keys[i + 1].time - keys[i - 1].time;
    return dt > 0.0f ? (keys[i + 1].value - keys[i - 1].value) / dt : glm::vec4(0.0f);
}
}  // namespace

PropertyValue AnimationCurve::Evaluate(float time) const {
    PropertyValue out;
    if (property == AnimatedProperty::Sprite) {
        // The last key at or before the time; the first key before it starts.
        size_t pick = 0;
        // Stops at the first later key, which is right only for a sorted list.
        for (size_t i = 0; i < sprites.size() && sprites[i].first <= time; ++i) pick = i;
        if (!sprites.empty()) out.sprite = sprites[pick].second;
        return out;
    }
    // A curve without keys yields zeros, not the object's present value.
    if (keys.empty()) return out;
    // Times outside the keys hold the end values. These two returns also guarantee that the search
    // below finds a key after the time and one before it, so i0 and i1 are both valid.
    if (time <= keys.front().time) {
        out.value = keys.front().value;
        return out;
    }
    if (time >= keys.back().time) {
        out.value = keys.back().value;
        return out;
    }
    // Finds the first key strictly later than the time. With keys at 0, 1, 1, 2 and time 1 that is
    // index 3, so the segment starts at index 2: of two keys at one time, the later one wins.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const size_t i1 = static_cast<size_t>(next - keys.begin());
    const size_t i0 = i1 - 1;
    const Keyframe& a = keys[i0];
    const Keyframe& b = keys[i1];
    const float span = b.time - a.time;
    const float s = span > 0.0f ? (time - a.time) / span : 1.0f;
    const bool stepped =
        interpolation == Interpolation::Constant || property == AnimatedProperty::Active;
    if (stepped) {
        out.value = s >= 1.0f ? b.value : a.value;
    } else if (interpolation == Interpolation::Smooth) {
        // The slopes are per second and hermite wants them per segment: a slope of 2 over a span
        // of 0.5 s becomes a tangent of 1.
        out.value = hermite(a.value, slope(keys, i0) * span, b.value, slope(keys, i1) * span, s);
    } else {
        out.value = a.value + (b.value - a.value) * s;
    }
    return out;
}

// A negative length becomes 0.
AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length > 0.0f ? length : 0.0f), loop_(loop) {}

// The sort is stable, so keys at the same time keep the order they were given, which lets two of
// them make a jump. The returned reference points into curves_ and may dangle after the next
// AddCurve.
AnimationCurve& AnimationClip::AddCurve(const std::string& path, AnimatedProperty property,
                                        Interpolation interpolation, std::vector<Keyframe> keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    AnimationCurve curve;
    curve.path = path;
    curve.property = property;
    curve.interpolation = interpolation;
    curve.keys = std::move(keys);
    curves_.push_back(std::move(curve));
    return curves_.back();
}

AnimationClip& AnimationClip::Position(const std::string& path, const Vec3Keys& keys,
                                       Interpolation i) {
    std::vector<Keyframe> k;
    // The property uses xyz only, so w is just filler.
    for (const auto& [t, v] : keys) k.push_back({t, glm::vec4(v, 0.0f)});
    AddCurve(path, AnimatedProperty::LocalPosition, i, std::move(k));
    return *this;
}

AnimationClip& AnimationClip::Scale(const std::string& path, const Vec3Keys& keys,
                                    Interpolation i) {
    std::vector<Keyframe> k;
    for (const auto& [t, v] : keys) k.push_back({t, glm::vec4(v, 0.0f)});
    AddCurve(path, AnimatedProperty::LocalScale, i, std::move(k));
    return *this;
}

AnimationClip& AnimationClip::RotationZ(const std::string& path, const FloatKeys& keys,
                                        Interpolation i) {
    std::vector<Keyframe> k;
    // A single number travels in x, where LocalEulerZ expects its degrees; Alpha packs its keys
    // the same way.
    for (const auto& [t, v] : keys) k.push_back({t, glm::vec4(v, 0, 0, 0)});
    AddCurve(path, AnimatedProperty::LocalEulerZ, i, std::move(k));
    return *this;
}

AnimationClip& AnimationClip::Alpha(const std::string& path, const FloatKeys& keys,
                                    Interpolation i) {
    std::vector<Keyframe> k;
    for (const auto& [t, v] : keys) k.push_back({t, glm::vec4(v, 0, 0, 0)});
    AddCurve(path, AnimatedProperty::Alpha, i, std::move(k));
    return *this;
}

AnimationClip& AnimationClip::Sprites(const std::string& path,
                                      const std::vector<std::pair<float, SpritePtr>>& keys) {
    // No keyframes are passed because Evaluate reads `sprites` for this property. AddCurve has
    // therefore sorted nothing, and the pictures are sorted here.
    AnimationCurve& curve = AddCurve(path, AnimatedProperty::Sprite, Interpolation::Constant, {});
    curve.sprites = keys;
    std::stable_sort(curve.sprites.begin(), curve.sprites.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return *this;
}

AnimationClip& AnimationClip::Active(const std::string& path,
                                     const std::vector<std::pair<float, bool>>& keys) {
    std::vector<Keyframe> k;
    // On and off become 1 and 0, on either side of the 0.5 threshold of the active flag. Evaluate
    // never blends them.
    for (const auto& [t, on] : keys) k.push_back({t, glm::vec4(on ? 1.0f : 0.0f)});
    AddCurve(path, AnimatedProperty::Active, Interpolation::Constant, std::move(k));
    return *this;
}

AnimationClip& AnimationClip::Event(float normalizedTime, const std::string& method,
                                    const MethodArg& arg) {
    AnimationEvent e{normalizedTime, method, arg};
    // Inserting at the upper bound keeps events_ sorted after each call, and events with equal
    // times stay in the order they were added. Adding 0.5 to 0.2, 0.5, 1.0 puts it just before
    // 1.0. The time is stored as given, without clamping to 0..1.
    auto at = std::upper_bound(events_.begin(), events_.end(), e,
                               [](const AnimationEvent& a, const AnimationEvent& b) {
                                   return a.normalizedTime < b.normalizedTime;
                               });
    events_.insert(at, std::move(e));
    return *this;
}

}  // namespace engine
