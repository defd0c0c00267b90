#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
struct AsyncOperation;
}  // namespace engine

// The race loading screen: loads the race scene of VKUtils::sceneType and shows its progress,
// starting at half way so the bar never sits empty.
class LoadingScene : public engine::Component {
    SKID_COMPONENT(LoadingScene)
public:
    engine::Ref<engine::Image> BG;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> txtProgress;
    engine::Ref<engine::GameObject> _pin;

    // The fraction shown for a load progress (0 to 1): progress / 2 + 1/2, clamped.
    static float ShownFraction(float loadProgress);
    // The race scene number of a mode code ("0" 1, "1" 2, "2" 3).
    static int RaceSceneFor(const std::string& sceneType);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine _LoadRace();
    std::shared_ptr<engine::AsyncOperation> _load;
};
