#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>

#include "engine/anim/Easing.h"

namespace engine {

class GameObject;
class Graphic;

enum class LoopType {
    Restart,  // every pass runs start to end
    Yoyo,     // passes alternate start to end and end to start
};

// A value moved from a start to an end over a duration: the scale, local position, local Euler
// rotation or anchored position of an object, the alpha of a Graphic, or any float through a
// setter. Tweens run in the animation phase (AnimationSystem) after LateUpdate, on scaled time
// unless SetUpdate(true). A tween whose target (or owner) is destroyed is dropped without its
// callback. Settings chain:
//   Tween::Scale(entry, {1.3f, 1.3f, 1}, 0.2f)->SetEase(Ease::OutQuad).OnComplete([] { ... });
// The start value is read from the target when the delay is over, unless From gave one.
// Finished tweens are killed (SetAutoKill(false) keeps one for Restart); a killed tween does
// nothing any more, whatever is called on it.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Ptr = std::shared_ptr<Tween>;
    using Getter = std::function<glm::vec4()>;
    using Setter = std::function<void(const glm::vec4&)>;
    using Alive = std::function<bool()>;

    static Ptr Scale(GameObject* target, const glm::vec3& to, float duration);
    static Ptr LocalMove(GameObject* target, const glm::vec3& to, float duration);
    // Euler degrees per axis, so a turn of -3600 degrees spins ten times.
    static Ptr LocalRotate(GameObject* target, const glm::vec3& eulerTo, float duration);
    static Ptr Fade(Graphic* target, float to, float duration);
    // The general form the others are built on.
    static Ptr Create(Getter get, Setter set, Alive alive, const glm::vec4& to, float duration);

    Tween& From(const glm::vec4& start);
    Tween& From(const glm::vec3& start) { return From(glm::vec4(start, 0.0f)); }
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // loops: passes in all (-1 forever).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> callback);
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetAutoKill(bool autoKill);

    // Back to the start and playing again (the delay too).
    void Restart();
    // Back to the start, paused.
    void Rewind();
    // Stops it; with complete, it first jumps to its end value and calls its callback.
    void Kill(bool complete = false);
    // Jumps to the end value and finishes as if its time had run out.
    void Complete();

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && !paused_ && !completed_; }
    bool IsComplete() const { return completed_; }

    // Advances every live tween (the animation phase calls it once per tick).
    static void UpdateAll(float scaledDt, float unscaledDt);
    static void KillAll();
    // Kills the tweens made by the object helpers above on this object; returns how many.
    static int KillTweensOf(const GameObject* target);
    static int ActiveCount();

private:
    Tween() = default;
    void Advance(float dt);
    void ApplyProgress(float elapsedInTweens);
    void Finish();
    glm::vec4 EndValue() const;

    Getter get_;
    Setter set_;
    Alive alive_;
    const void* targetKey_ = nullptr;  // for KillTweensOf
    glm::vec4 start_{0.0f}, end_{0.0f};
    bool explicitStart_ = false;
    bool startCaptured_ = false;
    float duration_ = 0.0f;
    float delay_ = 0.0f;
    float elapsed_ = 0.0f;  // including the delay
    Ease ease_ = Ease::OutQuad;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    bool autoKill_ = true;
    bool paused_ = false;
    bool completed_ = false;
    bool killed_ = false;
    unsigned serial_ = 0;  // bumped by Restart/Rewind, so a callback may restart its own tween
    std::function<void()> onComplete_;
};

}  // namespace engine
