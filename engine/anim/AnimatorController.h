#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Int };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    int defaultValue = 0;  // bools: 0 or 1
};

// A state of the machine. Length and loop come from the clip unless set; a state without a clip
// lasts `length` seconds and animates nothing (an idle state).
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float length = 1.0f;
    bool loop = false;
    float speed = 1.0f;

    AnimatorState& Length(float seconds) {
        length = seconds;
        return *this;
    }
    AnimatorState& Loop(bool value) {
        loop = value;
        return *this;
    }
};

enum class ConditionMode {
    If,     // trigger set, or bool true
    IfNot,  // bool false
    Equals,
    NotEqual,
    Greater,
    Less,
};

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    int threshold = 0;
};

// A move from one state (or from any state) to another once every condition holds and, with an
// exit time, once the state's normalised time has reached it. Transitions are instant: the target
// state starts at `offset` (normalised) in the same tick.
struct AnimatorTransition {
    std::string from;  // empty: any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float offset = 0.0f;
    bool canTransitionToSelf = false;  // any-state transitions only

    AnimatorTransition& WhenTrigger(const std::string& trigger) {
        conditions.push_back({trigger, ConditionMode::If, 0});
        return *this;
    }
    AnimatorTransition& WhenBool(const std::string& name, bool value) {
        conditions.push_back({name, value ? ConditionMode::If : ConditionMode::IfNot, 0});
        return *this;
    }
    AnimatorTransition& WhenInt(const std::string& name, ConditionMode mode, int threshold) {
        conditions.push_back({name, mode, threshold});
        return *this;
    }
    AnimatorTransition& ExitTime(float normalizedTime) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
    AnimatorTransition& ToSelf(bool allowed) {
        canTransitionToSelf = allowed;
        return *this;
    }
};

// The state machine of one layer, written in code (there is no editor). Example, the pulse of a
// wallet counter:
//   auto c = std::make_shared<AnimatorController>();
//   c->AddState("Idle");
//   c->AddState("Play", pulseClip);
//   c->AddTrigger("Play");
//   c->AddAnyStateTransition("Play").WhenTrigger("Play").ToSelf(true);
//   c->AddTransition("Play", "Idle").ExitTime(1.0f);
// The first state added is the default one.
class AnimatorController {
public:
    AnimatorState& AddState(const std::string& name,
                            std::shared_ptr<const AnimationClip> clip = nullptr);
    const std::string& defaultState() const { return defaultState_; }

    AnimatorController& AddTrigger(const std::string& name);
    AnimatorController& AddBool(const std::string& name, bool defaultValue = false);
    AnimatorController& AddInt(const std::string& name, int defaultValue = 0);

    AnimatorTransition& AddTransition(const std::string& from, const std::string& to);
    AnimatorTransition& AddAnyStateTransition(const std::string& to);

    const AnimatorState* FindState(const std::string& name) const;
    const AnimatorParameter* FindParameter(const std::string& name) const;
    const std::deque<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::deque<AnimatorTransition>& transitions() const { return transitions_; }

private:
    AnimatorController& AddParameter(const std::string& name, AnimatorParameterType type,
                                     int value);

    std::deque<AnimatorState> states_;  // deque: references handed out stay valid
    std::deque<AnimatorTransition> transitions_;
    std::vector<AnimatorParameter> parameters_;
    std::string defaultState_;
};

}  // namespace engine
