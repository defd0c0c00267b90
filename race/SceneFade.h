#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class RaceSession;

// The race scene's fade: a black cover that fades in when the scene opens and out before the
// next scene. When the picture first shows it tells the controller to get the race ready.
class SceneFade : public engine::Component {
    SKID_COMPONENT(SceneFade)
public:
    static constexpr float FADE_SECONDS = 0.4f;

    engine::Ref<engine::GameObject> cover;  // the full-screen black image faded in and out
    std::string _sceneToName;
    engine::Ref<RaceSession> gameCtrl;

    void FadeToScene(const std::string& sceneName);
    void OnFadeOutComplete();
    void OnFadeInComplete() {}
    void OnStartRender();

    void Start() override;
    void Update() override;
    void RegisterMethods(engine::Methods& methods) override;

private:
    enum class Phase { FadingIn, Shown, FadingOut };
    void _SetCoverAlpha(float alpha);
    Phase _phase = Phase::FadingIn;
    float _elapsed = 0.0f;
};
