/*
 * Runs every tween from one process-wide list that shares ownership of them, so a tween plays on
 * even if the caller drops its handle. The object helpers wrap their target in a Ref and go
 * through Create, which adds the tween to the list. UpdateAll then advances each one: it waits out
 * the delay, captures the start value, and writes eased values until the last pass ends and Finish
 * runs the callback. Killing a tween only sets a flag that stops further work; UpdateAll erases
 * flagged entries after its loop, while KillAll empties the list at once.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {
std::vector<Tween::Ptr>& live() {
    static std::vector<Tween::Ptr> list;
    return list;
}

Tween::Alive aliveWhile(GameObject* target) {
    return [ref = Ref<GameObject>(target)] {
        GameObject* o = ref.get();
        return o && !o->destroyed();
    };
}

template <class Fn>
Tween::Setter onObject(GameObject* target, Fn fn) {
    return [ref = Ref<GameObject>(target), fn](const glm::vec4& v) {
        if (GameObject* o = ref.get()) fn(*o, v);
    };
}
}  // namespace

// The getter, setter and alive test may each be empty, as they are checked before use. A negative
// duration becomes 0. Nothing is written to the target until a later UpdateAll or an explicit
// Complete.
Tween::Ptr Tween::Create(Getter get, Setter set, Alive alive, const glm::vec4& to, float duration) {
    Ptr t(new Tween());
    t->get_ = std::move(get);
    t->set_ = std::move(set);
    t->alive_ = std::move(alive);
    t->end_ = to;
    t->duration_ = std::max(duration, 0.0f);
    live().push_back(t);
    return t;
}

Tween::Ptr Tween::Scale(GameObject* target, const glm::vec3& to, float duration) {
    Ref<GameObject> ref(target);
    auto t = Create(
        [ref] { return ref ? glm::vec4(ref->localScale(), 0.0f) : glm::vec4(1.0f); },
        onObject(target, [](GameObject& o, const glm::vec4& v) { o.SetLocalScale(glm::vec3(v)); }),
        aliveWhile(target), glm::vec4(to, 0.0f), duration);
    t->targetKey_ = target;
    return t;
}

Tween::Ptr Tween::LocalMove(GameObject* target, const glm::vec3& to, float duration) {
    Ref<GameObject> ref(target);
    auto t = Create([ref] { return ref ? glm::vec4(ref->localPosition(), 0.0f) : glm::vec4(0.0f); },
                    onObject(target, [](GameObject& o,
                                        const glm::vec4& v) { o.SetLocalPosition(glm::vec3(v)); }),
                    aliveWhile(target), glm::vec4(to, 0.0f), duration);
    t->targetKey_ = target;
    return t;
}

Tween::Ptr Tween::LocalRotate(GameObject* target, const glm::vec3& eulerTo, float duration) {
    Ref<GameObject> ref(target);
    auto t = Create(
        [ref] { return ref ? glm::vec4(ref->localEulerAngles(), 0.0f) : glm::vec4(0.0f); },
        onObject(target,
                 [](GameObject& o, const glm::vec4& v) { o.SetLocalEulerAngles(glm::vec3(v)); }),
        aliveWhile(target), glm::vec4(eulerTo, 0.0f), duration);
    t->targetKey_ = target;
    return t;
}

Tween::Ptr Tween::Fade(Graphic* target, float to, float duration) {
    Ref<Graphic> ref(target);
    auto t = Create([ref] { return glm::vec4(ref ? ref->alpha() : 1.0f, 0.0f, 0.0f, 0.0f); },
                    [ref](const glm::vec4& v) {
                        if (Graphic* g = ref.get()) g->SetAlpha(v.x);
                    },
                    [ref] {
                        Graphic* g = ref.get();
                        return g && g->gameObject() && !g->gameObject()->destroyed();
                    },
                    glm::vec4(to, 0.0f, 0.0f, 0.0f), duration);
    // Keyed by the owning object rather than the graphic, so KillTweensOf on that object also
    // stops its fades.
    t->targetKey_ = target ? target->gameObject() : nullptr;
    return t;
}

// ---- settings ----

Tween& Tween::From(const glm::vec4& start) {
    start_ = start;
    explicitStart_ = true;
    // Marking the start as captured keeps Advance and Complete from replacing it with the getter's
    // value.
    startCaptured_ = true;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    delay_ = std::max(seconds, 0.0f);
    return *this;
}
Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count means endless and 0 becomes 1.
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
    unscaled_ = unscaledTime;
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}

// ---- control ----

void Tween::Restart() {
    if (killed_) return;
    ++serial_;
    elapsed_ = 0.0f;
    completed_ = false;
    paused_ = false;
    // The captured start is reused, not read again. If none was captured yet, the target is left
    // alone.
    if (startCaptured_ && set_) set_(start_);
}

void Tween::Rewind() {
    Restart();
    paused_ = true;
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete && !completed_) {
        Complete();
        // Complete may already have killed it; otherwise it is killed below, even if the callback
        // restarted it.
        if (killed_) return;
    }
    killed_ = true;
}

void Tween::Complete() {
    if (killed_ || completed_) return;
    // Needed even when jumping to the end, because a Yoyo tween may finish on its start value.
    if (!startCaptured_ && get_) {
        start_ = get_();
        startCaptured_ = true;
    }
    if (set_) set_(EndValue());
    Finish();
}

glm::vec4 Tween::EndValue() const {
    // An even number of Yoyo passes ends back at the start: 2 loops give (2 - 1) % 2 == 1, while 3
    // give 0 and end at end_.
    if (loopType_ == LoopType::Yoyo && loops_ > 0 && (loops_ - 1) % 2 == 1) return start_;
    return end_;
}

void Tween::Finish() {
    completed_ = true;
    const unsigned serial = serial_;
    auto keep = shared_from_this();  // the callback may drop the last handle
    if (onComplete_) {
        // Runs a copy, so the callback may replace onComplete_ while it is executing.
        auto callback = onComplete_;
        callback();
    }
    // A changed serial means the callback restarted or rewound this tween, so it must stay alive.
    if (autoKill_ && serial_ == serial) killed_ = true;
}

void Tween::ApplyProgress(float t) {
    if (!set_) return;
    if (duration_ <= 0.0f) {
        set_(EndValue());
        return;
    }
    const float passes = t / duration_;
    int pass = static_cast<int>(std::floor(passes));
    float p = passes - static_cast<float>(pass);
    if (loops_ > 0 && pass >= loops_) {  // only when finishing
        pass = loops_ - 1;
        p = 1.0f;
    }
    // With duration 0.5 and t 0.6, passes is 1.2, so pass 1 has p 0.2, flipped to 0.8. Flipping
    // before easing makes the way back retrace the same curve.
    if (loopType_ == LoopType::Yoyo && pass % 2 == 1) p = 1.0f - p;
    const float k = Evaluate(ease_, p);
    set_(start_ + (end_ - start_) * k);
}

void Tween::Advance(float dt) {
    if (killed_ || paused_ || completed_) return;
    if (alive_ && !alive_()) {
        killed_ = true;
        return;
    }
    elapsed_ += dt;
    if (elapsed_ < delay_) return;
    if (!startCaptured_) {
        if (get_) start_ = get_();
        startCaptured_ = true;
    }
    // Time beyond the delay counts: a delay of 0.1 and a first step of 0.25 start the motion at
    // 0.15.
    const float t = elapsed_ - delay_;
    const bool done =
        loops_ > 0 && (duration_ <= 0.0f || t >= duration_ * static_cast<float>(loops_));
    if (done) {
        if (set_) set_(EndValue());
        Finish();
        return;
    }
    ApplyProgress(t);
}

// ---- all tweens ----

void Tween::UpdateAll(float scaledDt, float unscaledDt) {
    // A tween created in a callback could reallocate the live list during the loop. The copy
    // avoids that, and such a tween first advances on the next call.
    const std::vector<Ptr> snapshot = live();  // callbacks may start or kill tweens
    for (const auto& t : snapshot) t->Advance(t->unscaled_ ? unscaledDt : scaledDt);
    auto& list = live();
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ptr& t) { return t->killed_; }),
               list.end());
}

void Tween::KillAll() {
    // The flag still matters after clearing, since callers' handles or a running UpdateAll
    // snapshot may hold these tweens.
    for (auto& t : live()) t->killed_ = true;
    live().clear();
}

int Tween::KillTweensOf(const GameObject* target) {
    int n = 0;
    for (auto& t : live()) {
        if (!t->killed_ && t->targetKey_ == target) {
            // Only flagged, not erased, and its completion callback is not run.
            t->killed_ = true;
            ++n;
        }
    }
    return n;
}

int Tween::ActiveCount() {
    int n = 0;
    for (auto& t : live())
        if (!t->killed_) ++n;
    return n;
}

}  // namespace engine
