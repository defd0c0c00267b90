/*
 * Steps a state machine and writes the pose of its current clip onto the object and its children.
 * SetController maps the clips' curves to shared bindings, and both sampling and restoring go
 * through these. The animation phase walks a process-wide list of enabled animators and calls
 * Advance, which moves the time, sends events, looks for a transition and writes the pose, in that
 * order. Entering a state bumps a serial number, by which event sending notices that a handler
 * moved the machine.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Animators that are enabled and active, for the animation phase. Never destroyed: a scene still
// loaded at exit disables its animators after the function statics made later are gone.
std::vector<Ref<Animator>>& registry() {
    static auto* list = new std::vector<Ref<Animator>>;
    return *list;
}
// One tick never walks more passes than this (a huge step on a very short loop).
constexpr int kMaxPassesPerTick = 64;

float passLength(const AnimatorState& s) { return std::max(s.length, 1e-4f); }
}  // namespace

// ---- binding ----

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    bindings_.clear();
    clipBindings_.clear();
    // current_ points into the controller just replaced, which may already be freed, so it is
    // cleared even when no new controller follows.
    current_ = nullptr;
    if (!controller_) return;
    for (const auto& state : controller_->states()) {
        if (!state.clip || clipBindings_.count(state.clip.get())) continue;
        // States that share a clip share this list. Its order follows the clip's curves, because
        // Sample pairs entry i with curve i.
        std::vector<int>& perCurve = clipBindings_[state.clip.get()];
        for (const auto& curve : state.clip->curves())
            perCurve.push_back(BindingFor(curve.path, curve.property));
    }
    for (auto& b : bindings_) Resolve(b);  // records the bound pose of what exists now
    ResetParameters();
    const AnimatorState* start = controller_->FindState(controller_->defaultState());
    if (!start && !controller_->states().empty()) start = &controller_->states().front();
    current_ = start;
    normalizedTime_ = 0.0f;
    eventFromInclusive_ = true;
    ++stateSerial_;
}

// Curves from different clips that drive the same property of the same path get one binding, and
// so one bound value to go back to.
int Animator::BindingFor(const std::string& path, AnimatedProperty property) {
    for (size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].path == path && bindings_[i].property == property)
            return static_cast<int>(i);
    bindings_.push_back({path, property, {}, {}, false});
    return static_cast<int>(bindings_.size() - 1);
}

// Looks the target up again when it is missing or destroyed, so a path that finds nothing is
// searched anew on the next call. A bound value, once recorded, stays: a replacement object is
// restored to the value of the first one.
GameObject* Animator::Resolve(Binding& b) {
    GameObject* target = b.target.get();
    if (!target || target->destroyed()) {
        target = b.path.empty() ? gameObject() : gameObject()->Find(b.path);
        if (target && target->destroyed()) target = nullptr;
        b.target = target;
    }
    // An object that appears after binding gives its bound value when first found.
    if (target && !b.hasBound) b.hasBound = ReadProperty(*target, b.property, b.bound);
    return target;
}

void Animator::Rebind() {
    for (auto& b : bindings_) {
        GameObject* target = Resolve(b);
        if (target && b.hasBound) WriteProperty(*target, b.property, b.bound);
    }
    ResetParameters();
    if (controller_) {
        current_ = controller_->FindState(controller_->defaultState());
        if (!current_ && !controller_->states().empty()) current_ = &controller_->states().front();
    }
    normalizedTime_ = 0.0f;
    eventFromInclusive_ = true;
    ++stateSerial_;
}

// ---- parameters ----

void Animator::ResetParameters() {
    parameters_.clear();
    if (!controller_) return;
    // A parameter added to the controller after this copy is unknown to the animator until the
    // next reset.
    for (const auto& p : controller_->parameters()) parameters_[p.name] = p.defaultValue;
}

// The pointer leads into parameters_, so callers write through it at once; a reset would leave it
// dangling. An unknown name gives null, and the setters then change nothing.
int* Animator::Parameter(const std::string& name, const char* use) {
    auto it = parameters_.find(name);
    if (it != parameters_.end()) return &it->second;
    LogOnce(std::string("param:") + name,
            "animator on " + (gameObject() ? gameObject()->Path() : std::string("?")) +
                ": no parameter \"" + name + "\" (" + use + ")");
    return nullptr;
}

const int* Animator::Parameter(const std::string& name) const {
    auto it = parameters_.find(name);
    return it == parameters_.end() ? nullptr : &it->second;
}

void Animator::SetTrigger(const std::string& name) {
    if (int* v = Parameter(name, "SetTrigger")) *v = 1;
}
void Animator::ResetTrigger(const std::string& name) {
    if (int* v = Parameter(name, "ResetTrigger")) *v = 0;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (int* v = Parameter(name, "SetBool")) *v = value ? 1 : 0;
}
bool Animator::GetBool(const std::string& name) const {
    const int* v = Parameter(name);
    return v && *v != 0;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (int* v = Parameter(name, "SetInteger")) *v = value;
}
int Animator::GetInteger(const std::string& name) const {
    const int* v = Parameter(name);
    return v ? *v : 0;
}

void Animator::LogOnce(const std::string& key, const std::string& line) {
    if (logged_.insert(key).second) Log(line);
}

// ---- states ----

void Animator::Play(const std::string& stateName, float normalizedTime) {
    const AnimatorState* state = controller_ ? controller_->FindState(stateName) : nullptr;
    if (!state) {
        LogOnce("state:" + stateName,
                "animator on " + gameObject()->Path() + ": no state \"" + stateName + "\"");
        return;
    }
    // Events at the entry time are not sent here; they wait for the next Advance.
    EnterState(state, normalizedTime);
    Sample();
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    AnimatorStateInfo info;
    if (!current_) return info;
    info.name = current_->name;
    info.normalizedTime = normalizedTime_;
    info.length = current_->length;
    info.loop = current_->loop;
    info.speed = current_->speed;
    return info;
}

void Animator::EnterState(const AnimatorState* state, float normalizedTime) {
    // Properties the new state leaves alone go back to their bound values.
    std::vector<bool> animated(bindings_.size(), false);
    if (state->clip) {
        auto it = clipBindings_.find(state->clip.get());
        if (it != clipBindings_.end())
            for (int i : it->second) animated[static_cast<size_t>(i)] = true;
    }
    for (size_t i = 0; i < bindings_.size(); ++i) {
        if (animated[i]) continue;
        GameObject* target = Resolve(bindings_[i]);
        if (target && bindings_[i].hasBound)
            WriteProperty(*target, bindings_[i].property, bindings_[i].bound);
    }
    current_ = state;
    normalizedTime_ = normalizedTime;
    eventFromInclusive_ = true;
    // Bumped even when the same state is entered again, which comparing current_ would miss.
    ++stateSerial_;
}

void Animator::Sample() {
    if (!current_ || !current_->clip) return;
    const AnimationClip& clip = *current_->clip;
    auto it = clipBindings_.find(&clip);
    if (it == clipBindings_.end()) return;
    float fraction = normalizedTime_;
    if (current_->loop) {
        // Keeps the part within the pass: 2.25 gives 0.25, and exactly 1.0 gives 0, the start of
        // the clip.
        fraction -= std::floor(fraction);
    } else {
        fraction = std::clamp(fraction, 0.0f, 1.0f);
    }
    // Uses the clip's own length, not the state's. A 1 s clip in a state of length 2 is thus
    // spread over 2 s at speed 1.
    const float time = fraction * clip.length();
    const auto& curves = clip.curves();
    for (size_t i = 0; i < curves.size(); ++i) {
        Binding& b = bindings_[static_cast<size_t>(it->second[i])];
        if (GameObject* target = Resolve(b))
            WriteProperty(*target, b.property, curves[i].Evaluate(time));
    }
}

bool Animator::FireEvents(float from, float to) {
    if (!current_ || !current_->clip || to < from) return true;
    const auto& events = current_->clip->events();
    if (events.empty()) return true;
    const unsigned serial = stateSerial_;
    const bool inclusive = eventFromInclusive_;
    const int firstPass = current_->loop ? static_cast<int>(std::floor(from)) : 0;
    const int lastPass =
        current_->loop ? std::min(static_cast<int>(std::floor(to)), firstPass + kMaxPassesPerTick)
                       : 0;
    Ref<Animator> self(this);
    for (int pass = firstPass; pass <= lastPass; ++pass) {
        for (const auto& e : events) {
            const float at = static_cast<float>(pass) + e.normalizedTime;
            // The start is left out except after entry: an event exactly at `to` is sent in this
            // tick and must not go out again when the next tick starts there.
            const bool after = inclusive ? at >= from : at > from;
            if (!after || at > to) continue;
            const std::string method = e.method;  // the clip may go away inside the call
            const MethodArg arg = e.arg;
            if (!gameObject()->SendMessage(method, arg))
                LogOnce("event:" + method, "animation event \"" + method + "\" on " +
                                               gameObject()->Path() + " has no receiver");
            // self is tested first, because the other tests read members of an animator that the
            // handler may have destroyed.
            if (!self || stateSerial_ != serial || !isActiveAndEnabled()) return false;
        }
    }
    return true;
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        const int* v = Parameter(c.parameter);
        if (!v) return false;
        switch (c.mode) {
            case ConditionMode::If:
                if (*v == 0) return false;
                break;
            case ConditionMode::IfNot:
                if (*v != 0) return false;
                break;
            case ConditionMode::Equals:
                if (*v != c.threshold) return false;
                break;
            case ConditionMode::NotEqual:
                if (*v == c.threshold) return false;
                break;
            case ConditionMode::Greater:
                if (*v <= c.threshold) return false;
                break;
            case ConditionMode::Less:
                if (*v >= c.threshold) return false;
                break;
        }
    }
    return true;
}

const AnimatorTransition* Animator::FindTransition(float from, float to) const {
    const auto exitReached = [&](const AnimatorTransition& t) {
        if (!t.hasExitTime) return true;
        // For a finished non-looping state this stays true, so a condition met later still lets
        // the transition go. Exit times of 1 or more in a loop work the same way.
        if (!current_->loop || t.exitTime >= 1.0f) return to >= t.exitTime;
        // A looping state reaches a fractional exit time once per pass.
        const float crossing = std::floor(to - t.exitTime) + t.exitTime;
        // With exit time 0.75, a step from 1.5 to 1.8 gives a crossing of 1.75 and passes. A step
        // from 1.8 to 2.2 gives 1.75 again, which lies behind, so it fails.
        return crossing > from || (eventFromInclusive_ && crossing >= from);
    };
    // Any-state transitions are looked at first, then those of the current state, in the order
    // added.
    for (int anyPass = 1; anyPass >= 0; --anyPass) {
        for (const auto& t : controller_->transitions()) {
            const bool isAny = t.from.empty();
            if (isAny != (anyPass == 1)) continue;
            if (!isAny && t.from != current_->name) continue;
            if (isAny && !t.canTransitionToSelf && t.to == current_->name) continue;
            if (t.conditions.empty() && !t.hasExitTime) continue;  // would fire every tick
            if (ConditionsHold(t) && exitReached(t)) return &t;
        }
    }
    return nullptr;
}

void Animator::Advance(float dt) {
    if (!controller_ || !current_ || !gameObject()) return;
    const float from = normalizedTime_;
    normalizedTime_ += dt * current_->speed / passLength(*current_);
    // After a false result `from` may belong to a state already left, or this object may be gone,
    // so no member is read.
    if (!FireEvents(from, normalizedTime_)) return;
    const AnimatorTransition* t = FindTransition(from, normalizedTime_);
    // Must come after FindTransition, which still reads the flag, and before EnterState, which
    // sets it again for the new state.
    eventFromInclusive_ = false;
    if (t) {
        const AnimatorState* target = controller_->FindState(t->to);
        if (!target) {
            LogOnce("state:" + t->to,
                    "animator on " + gameObject()->Path() + ": no state \"" + t->to + "\"");
        } else {
            for (const auto& c : t->conditions) {
                const AnimatorParameter* p = controller_->FindParameter(c.parameter);
                if (p && p->type == AnimatorParameterType::Trigger) parameters_[c.parameter] = 0;
            }
            EnterState(target, t->offset);
        }
    }
    Sample();
}

// ---- the animation phase ----

void Animator::OnEnable() {
    auto& list = registry();
    // Erasing before adding keeps one entry per animator and drops those whose object is gone.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Ref<Animator>& r) { return !r || r.get() == this; }),
               list.end());
    list.emplace_back(this);
    // The first enable skips the reset, so parameters set or a state played before it survive.
    if (everEnabled_ && !keepStateOnDisable && controller_) {
        ResetParameters();
        const AnimatorState* start = controller_->FindState(controller_->defaultState());
        if (start) {
            current_ = start;
            normalizedTime_ = 0.0f;
            eventFromInclusive_ = true;
            ++stateSerial_;
        }
    }
    everEnabled_ = true;
}

void Animator::OnDisable() {
    auto& list = registry();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Ref<Animator>& r) { return !r || r.get() == this; }),
               list.end());
}

void Animator::UpdateAll(Scene& scene) {
    // Copied because handlers run inside Advance may enable or disable animators, which changes
    // the registry. One switched off or destroyed meanwhile is caught by the checks below; one
    // switched on waits for the next UpdateAll.
    const std::vector<Ref<Animator>> snapshot = registry();
    for (const auto& ref : snapshot) {
        Animator* a = ref.get();
        if (!a || !a->gameObject() || a->gameObject()->scene() != &scene ||
            !a->isActiveAndEnabled())
            continue;
        const float dt = a->updateMode_ == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                                    : Time::deltaTime();
        Scene::SafeCall(a, "Animator", [a, dt] { a->Advance(dt); });
    }
}

}  // namespace engine
