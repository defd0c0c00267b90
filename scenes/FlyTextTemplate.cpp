/*
 * Registers a builder that makes a new toast under the given parent each time it runs and returns
 * the bubble, which carries the FlyText component.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lot/FlyText.h"
#include "scenes/SceneBuilders.h"
#include "scenes/ui/UiBuild.h"

// "Prefabs/FlyText": the toast, a dark rounded bubble with a white line of text.
void RegisterMenuTemplates() {
    engine::Templates::Register("Prefabs/FlyText", [](engine::GameObject* parent) {
        auto* bubble = ui::Picture("FlyText", parent, "UI/toast_bg", {0, 0}, {860, 150}, true);
        auto* text = ui::Label("Text", bubble, "", {0, 2}, {820, 140}, 42);
        // Wrap replaces the overflow that Label sets, so a long notice breaks within the 820
        // width.
        text->horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
        auto* fly = bubble->AddComponent<FlyText>();
        fly->text = text;
        return bubble;
    });
}
