#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

class Scene;

// What GetCurrentStateInfo reports of the state playing now.
struct AnimatorStateInfo {
    std::string name;
    // Time in the state divided by its length. It keeps growing past 1: a looping state at
    // 2.25 is a quarter into its third pass, a finished non-looping state stays above 1 and
    // holds its last pose (as common game engines report it).
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds of one pass at speed 1
    bool loop = false;
    float speed = 1.0f;
    bool IsName(const std::string& stateName) const { return name == stateName; }
};

// Plays an AnimatorController on its object. Each tick, in the animation phase after
// LateUpdate (AnimationSystem), the current state advances by the frame time (scaled or
// unscaled), the events of its clip that the new time passes are sent to this object by name
// (GameObject::SendMessage) exactly once per pass, even when one tick jumps over several, then
// the first transition whose conditions hold is taken (triggers it uses are consumed) and the
// clip's pose is written.
//
// Entering a state puts every property that the controller animates but the new state's clip
// does not back to its bound value (the value it had when first bound), so an idle state after
// a pulse shows the object as it was built. Code may move those properties freely while the
// state playing does not animate them.
//
// Disabling the component freezes it; enabling it again starts over in the default state with
// the parameters at their defaults (keepStateOnDisable keeps the state instead).
class Animator : public Component {
    SKID_COMPONENT(Animator)
public:
    enum class UpdateMode { Normal, UnscaledTime };

    // Binds the controller: records the current values of every property its clips animate and
    // enters the default state at time 0.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;

    // Jumps to a state at once (its pose is written now); an unknown name logs and changes nothing.
    void Play(const std::string& stateName, float normalizedTime = 0.0f);
    AnimatorStateInfo GetCurrentStateInfo() const;
    // The same; one layer is all this animator has.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const {
        return GetCurrentStateInfo();
    }

    // Back to the bound pose: every animated property gets its bound value, the parameters their
    // defaults, and the default state starts again at time 0. Works while disabled.
    void Rebind();

    void SetUpdateMode(UpdateMode mode) { updateMode_ = mode; }
    bool keepStateOnDisable = false;

    // One step of `dt` seconds (the animation phase calls it; tests may too).
    void Advance(float dt);
    // Advances every enabled animator of the scene by the frame time of its update mode.
    static void UpdateAll(Scene& scene);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Binding {
        std::string path;
        AnimatedProperty property;
        Ref<GameObject> target;
        PropertyValue bound;
        bool hasBound = false;
    };
    GameObject* Resolve(Binding& binding);
    int BindingFor(const std::string& path, AnimatedProperty property);
    void EnterState(const AnimatorState* state, float normalizedTime);
    void Sample();
    // Sends the events between the last event time and now; false when a handler changed the
    // state or switched this animator off, so the tick must stop.
    bool FireEvents(float from, float to);
    const AnimatorTransition* FindTransition(float from, float to) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void ResetParameters();
    int* Parameter(const std::string& name, const char* use);
    const int* Parameter(const std::string& name) const;
    void LogOnce(const std::string& key, const std::string& line);

    std::shared_ptr<const AnimatorController> controller_;
    const AnimatorState* current_ = nullptr;
    float normalizedTime_ = 0.0f;
    bool eventFromInclusive_ = true;  // events exactly at the entry time still fire
    unsigned stateSerial_ = 0;        // bumped by every state change
    UpdateMode updateMode_ = UpdateMode::Normal;
    bool everEnabled_ = false;
    std::unordered_map<std::string, int> parameters_;
    std::vector<Binding> bindings_;
    std::unordered_map<const AnimationClip*, std::vector<int>> clipBindings_;  // per curve
    std::unordered_set<std::string> logged_;
};

}  // namespace engine
