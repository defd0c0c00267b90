#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// A rival's name plate: a display name drawn from the shared list, on a background as wide as
// the name, facing the camera.
class NameCanvasLooKAt : public engine::Component {
    SKID_COMPONENT(NameCanvasLooKAt)
public:
    static constexpr int FONT_SIZE = 25;
    static constexpr int PLATE_MARGIN = 50;

    engine::Ref<engine::Text> text;
    engine::Ref<engine::GameObject> bG;
    engine::Ref<engine::GameObject> mainCamera;

    // The width of `name` in "Arial" at size 25: the sum of its characters' whole advances.
    static int GetFontlen(const std::string& name);

    void BeginPlaying() { _raceBegun = true; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    float _halfWidth = 0.0f;  // of the plate's background, canvas units
    bool _raceBegun = false;
    bool _listening = false;
};
