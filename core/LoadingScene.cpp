/*
 * Runs the race loading screen: Awake looks up the widgets, then Start launches a coroutine that
 * waits for the content packs, begins the asynchronous scene load and refreshes bar and text once
 * per frame until it is done. Widgets are optional, so each use tests its reference first.
 */
#include "core/LoadingScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/SceneNumbers.h"
#include "core/VKUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/ContentPacks.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

float LoadingScene::ShownFraction(float loadProgress) {
    return std::clamp(loadProgress * 0.5f + 0.5f, 0.0f, 1.0f);
}

// Any code other than "1" and "2", an empty one included, selects the level scene.
int LoadingScene::RaceSceneFor(const std::string& sceneType) {
    if (sceneType == "1") return scene_numbers::kEndless;
    if (sceneType == "2") return scene_numbers::kArena;
    return scene_numbers::kLevel;
}

void LoadingScene::Awake() {
    // When the lookup fails, the reference keeps whatever it held before.
    if (auto* o = engine::GameObject::FindObject("Loading/Slider"))
        if (auto* s = o->GetComponent<engine::Slider>()) slider = s;
    if (auto* o = engine::GameObject::FindObject("TxtProgress"))
        if (auto* t = o->GetComponent<engine::Text>()) txtProgress = t;
}

void LoadingScene::Start() { StartCoroutine(_LoadRace()); }

engine::Routine LoadingScene::_LoadRace() {
    // In the browser the race's music and backgrounds may still be on their way.
    while (!engine::ContentPacks::RaceReady()) co_await engine::NextFrame{};
    _load = engine::SceneManager::LoadSceneAsync(RaceSceneFor(VKUtils::sceneType));
    while (_load && !_load->isDone) {
        float fraction = ShownFraction(_load->progress);
        if (slider) slider->SetValue(fraction);
        if (txtProgress)
            txtProgress->SetText(std::to_string(static_cast<int>(std::floor(fraction * 100.0f))) +
                                 "%");
        // A shown 0.95 means a load progress of 0.9 (0.9 / 2 + 0.5); from there the bar reads full
        // while the load finishes.
        if (fraction >= 0.95f) {
            if (slider) slider->SetValue(1.0f);
            if (txtProgress) txtProgress->SetText("100%");
        }
        co_await engine::NextFrame{};
    }
}

void LoadingScene::Update() {
    // A fixed step per frame, as the spinner is drawn at the frame rate.
    if (_pin) _pin->Rotate({0.0f, 0.0f, -20.0f});
}
