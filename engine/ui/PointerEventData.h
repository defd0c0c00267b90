#pragma once
#include <glm/glm.hpp>

namespace engine {

class GameObject;

// What a raycast of the pointer found: the topmost graphic's object, or none.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    glm::vec2 screenPosition{0.0f};
};

// The primary pointer as the event system hands it to handlers. Positions are window pixels,
// origin top-left. Objects are valid for the duration of the call.
struct PointerEventData {
    glm::vec2 position{0.0f};       // now
    glm::vec2 delta{0.0f};          // since the last tick
    glm::vec2 pressPosition{0.0f};  // where the press went down
    int button = 0;
    GameObject* pointerPress =
        nullptr;  // the object that will get up and click (none once a drag took over)
    GameObject* rawPointerPress = nullptr;  // the object hit at the press
    GameObject* pointerDrag = nullptr;      // the object that gets the drag
    RaycastResult pointerCurrentRaycast;    // what lies under the pointer now
    RaycastResult pointerPressRaycast;      // what lay under it at the press
    bool dragging = false;
    bool eligibleForClick = false;
    bool used = false;
};

}  // namespace engine
