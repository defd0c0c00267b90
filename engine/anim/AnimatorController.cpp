/*
 * Builds the tables of states, transitions and parameters that an animator later looks up by name.
 * The Add calls return references, so a new entry can be adjusted in a chain right after it is
 * added.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

AnimatorState& AnimatorController::AddState(const std::string& name,
                                            std::shared_ptr<const AnimationClip> clip) {
    AnimatorState state;
    state.name = name;
    // Read while clip still holds the pointer, since it is moved away below. Later calls such as
    // Length change this state and leave the clip alone.
    if (clip) {
        state.length = clip->length();
        state.loop = clip->loop();
    }
    state.clip = std::move(clip);
    // A default name set before the first state is added is kept.
    if (states_.empty() && defaultState_.empty()) defaultState_ = name;
    states_.push_back(std::move(state));
    return states_.back();
}

AnimatorController& AnimatorController::AddParameter(const std::string& name,
                                                     AnimatorParameterType type, int value) {
    // Adding a name again replaces its type and default, so names stay unique and FindParameter
    // has one match at most.
    for (auto& p : parameters_) {
        if (p.name == name) {
            p.type = type;
            p.defaultValue = value;
            return *this;
        }
    }
    parameters_.push_back({name, type, value});
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(const std::string& name) {
    return AddParameter(name, AnimatorParameterType::Trigger, 0);
}

AnimatorController& AnimatorController::AddBool(const std::string& name, bool defaultValue) {
    return AddParameter(name, AnimatorParameterType::Bool, defaultValue ? 1 : 0);
}

AnimatorController& AnimatorController::AddInt(const std::string& name, int defaultValue) {
    return AddParameter(name, AnimatorParameterType::Int, defaultValue);
}

AnimatorTransition& AnimatorController::AddTransition(const std::string& from,
                                                      const std::string& to) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    transitions_.push_back(std::move(t));
    return transitions_.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(const std::string& to) {
    return AddTransition("", to);
}

const AnimatorState* AnimatorController::FindState(const std::string& name) const {
    // With duplicate names the first state added wins.
    for (const auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
    for (const auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace engine
