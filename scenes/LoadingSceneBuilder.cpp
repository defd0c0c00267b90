#include "core/LoadingScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "scenes/SceneBuilders.h"
#include "scenes/ui/UiBuild.h"

// The race loading screen: the splash picture, a spinner, the bar "Loading/Slider" and the
// text "TxtProgress".
void BuildLoadingScene(engine::Scene&) {
    auto* root = engine::GameObject::Create("Loading");
    engine::RectTransform::Of(root);
    root->AddComponent<engine::Canvas>();
    auto* bgImage = ui::Backdrop("BG", root, "UI/bg_splash");

    auto* sliderObject = ui::Picture("Slider", root, "UI/progress_bg", {0, -780}, {800, 56}, true);
    auto* fill = ui::Fill("Fill", sliderObject);
    ui::AddImage(fill, "UI/progress_fill", true)->SetRaycastTarget(false);
    auto* slider = sliderObject->AddComponent<engine::Slider>();
    slider->SetFillRect(engine::RectTransform::Of(fill));
    slider->SetInteractable(false);
    slider->SetValueWithoutNotify(0.5f);

    auto* percent = ui::Label("TxtProgress", root, "50%", {0, -700}, {400, 80}, 56);
    auto* title = ui::Label("Title", root, ui::Tr("LOADING_TRACK"), {0, -880}, {900, 70}, 44);
    auto* pin = ui::Picture("_pin", root, "UI/spinner", {0, -560}, {128, 128});
    // The spinner, the bar and its words keep to the bottom edge of a tall phone.
    for (engine::GameObject* o : {sliderObject, percent->gameObject(), title->gameObject(), pin})
        ui::PinTo(o, ui::Edge::Bottom);

    auto* loading = root->AddComponent<LoadingScene>();
    loading->BG = bgImage;
    loading->_pin = pin;
}
