#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/render/Sprite.h"

namespace engine {

class Button;
class GameObject;
class Image;

// Keyboard focus among the buttons of a screen. A button takes part when it lies below the
// scope object, is active, enabled and interactable, and a tap on its centre would reach it (so
// buttons under an open page, off screen or cut away by a mask do not).
//
//   key            | does
//   ---------------+-------------------------------------------------------------------
//   arrow          | no focus: focuses the first button (hierarchy order); else moves to
//                  | the nearest button whose centre lies that way (straight lines first)
//   Tab            | the next button in hierarchy order, round to the first
//   Enter          | presses the focused button
//   pointer down   | drops the focus (the mouse or a finger took over)
//
// The focus ring (an image over the focused button, drawn above the whole canvas) is a child
// of this component's object, which should be the root canvas.
class KeyboardNavigation : public Component {
    SKID_COMPONENT(KeyboardNavigation)
public:
    // Below which object the buttons take part, asked every tick; null or unset: this object.
    std::function<GameObject*()> scope;
    // The ring's nine-sliced sprite and how far it stands out around the button (canvas units).
    SpritePtr ringSprite;
    float ringPadding = 14.0f;

    Button* focused() const { return focused_.get(); }
    void Focus(Button* button);
    // Moves the focus as the key would (Left, Right, Up, Down or Tab).
    void Move(Key key);
    // The buttons that take part now, in hierarchy order.
    std::vector<Button*> Candidates() const;

    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

    // The ring object (created on first use).
    GameObject* ring();

private:
    GameObject* _Scope() const;
    bool _Reachable(Button* button) const;
    Ref<Button> focused_;
    Ref<GameObject> ring_;
};

}  // namespace engine
