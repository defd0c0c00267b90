/*
 * Lays out a backdrop with two labels and a component whose timer leads back to the menu without
 * any input.
 */
#include "core/UIBus.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/SceneBuilders.h"
#include "scenes/ui/UiBuild.h"

namespace {
// Goes back to the menu a moment after the scene opens.
class BackToMenu : public engine::Component {
    SKID_COMPONENT(BackToMenu)
public:
    // The text must match the name added in RegisterMethods, which ties it to the call.
    void Start() override { Invoke("Back", 1.0f); }
    void RegisterMethods(engine::Methods& methods) override {
        methods.Add("Back", [] { UIBus::GetInstance().ToMainMenu(); });
    }
};
}  // namespace

void BuildRacePlaceholderScene(engine::Scene&, int raceNumber) {
    static const char* const names[] = {"", "Level race", "Endless race", "Arena race"};
    auto* root = engine::GameObject::Create("RaceCanvas");
    engine::RectTransform::Of(root);
    root->AddComponent<engine::Canvas>();
    ui::Backdrop("BG", root, "UI/bg_splash");
    // The race number is the index, hence the empty entry at 0. Numbers outside 1 to 3 fall back
    // to 1: 7 shows "Level race".
    ui::Label("RaceName", root, names[raceNumber >= 1 && raceNumber <= 3 ? raceNumber : 1],
              {0, 200}, {1000, 120}, 80);
    ui::Label("Hint", root, "Back to the lot...", {0, 80}, {1000, 80}, 44);
    root->AddComponent<BackToMenu>();
}
