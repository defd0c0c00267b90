#pragma once
#include <glm/glm.hpp>

#include "engine/render/Sprite.h"

namespace engine {

class GameObject;

// What a clip curve or a bound pose can drive on an object.
enum class AnimatedProperty {
    LocalPosition,  // xyz
    LocalScale,     // xyz
    LocalEuler,     // xyz degrees (3D objects)
    LocalEulerZ,    // x: degrees about z, keeping x and y (UI objects)
    Color,          // rgba of the object's Graphic
    Alpha,          // x: alpha of the object's Graphic
    Sprite,         // the picture of the object's Graphic
    Active,         // x > 0.5: the object's active flag
};

// One value of a property: numbers in `value`, the picture in `sprite`.
struct PropertyValue {
    glm::vec4 value{0.0f};
    SpritePtr sprite;
};

// Reads the current value; false when the object lacks what the property needs (a Graphic).
bool ReadProperty(const GameObject& object, AnimatedProperty property, PropertyValue& out);
void WriteProperty(GameObject& object, AnimatedProperty property, const PropertyValue& value);

}  // namespace engine
