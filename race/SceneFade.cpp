/*
 * Drives the cover image's alpha through a small phase machine. Start paints it opaque, Update
 * then lowers the alpha to zero, and FadeToScene starts the opposite run, which ends by loading
 * the stored scene. The phase and the elapsed time are shared by both runs, and each run ends in
 * Shown, where Update returns at once.
 */
#include "race/SceneFade.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "race/RaceSession.h"

void SceneFade::RegisterMethods(engine::Methods& methods) {
    methods.AddWithArg("FadeToScene", [this](const engine::MethodArg& a) {
        if (auto* s = std::get_if<std::string>(&a)) FadeToScene(*s);
    });
    methods.Add("OnFadeOutComplete", [this] { OnFadeOutComplete(); });
    methods.Add("OnFadeInComplete", [this] { OnFadeInComplete(); });
    methods.Add("OnStartRender", [this] { OnStartRender(); });
}

void SceneFade::Start() {
    _SetCoverAlpha(1.0f);
    // The fade-in's first event: the picture is there, the race may get ready.
    OnStartRender();
}

void SceneFade::OnStartRender() {
    if (gameCtrl) gameCtrl->RaceObject()->SendMessage("OnTimeToReady");
}

void SceneFade::FadeToScene(const std::string& sceneName) {
    _sceneToName = sceneName;
    _phase = Phase::FadingOut;
    _elapsed = 0.0f;
}

void SceneFade::OnFadeOutComplete() { engine::SceneManager::LoadScene(_sceneToName); }

void SceneFade::Update() {
    if (_phase == Phase::Shown) return;
    // The fade runs in real time, so a paused race still fades.
    _elapsed += engine::Time::unscaledDeltaTime();
    // Clamping keeps a long frame from pushing the alpha out of range: 0.5 s elapsed gives 1.25,
    // held to 1.
    const float t = std::clamp(_elapsed / FADE_SECONDS, 0.0f, 1.0f);
    if (_phase == Phase::FadingIn) {
        _SetCoverAlpha(1.0f - t);
        if (t >= 1.0f) {
            _phase = Phase::Shown;
            if (cover) cover->SetActive(false);
            OnFadeInComplete();
        }
    } else {
        if (cover) cover->SetActive(true);
        _SetCoverAlpha(t);
        if (t >= 1.0f) {
            // Leaving FadingOut before the load keeps a further Update from asking for the scene
            // again.
            _phase = Phase::Shown;
            OnFadeOutComplete();
        }
    }
}

void SceneFade::_SetCoverAlpha(float alpha) {
    if (!cover) return;
    if (auto* image = cover->GetComponent<engine::Image>()) {
        glm::vec4 c = image->color();
        c.a = alpha;
        image->SetColor(c);
    }
}
