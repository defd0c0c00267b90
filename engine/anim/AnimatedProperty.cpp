/*
 * Moves single properties between a GameObject and a PropertyValue, one switch for each direction.
 * Both switches use the same layout, so a value read can later be written back unchanged. Colour,
 * alpha and picture go through the object's Graphic; the other properties belong to the object
 * itself.
 */
#include "engine/anim/AnimatedProperty.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Fills only the member the property uses and leaves the other as the caller passed it. When it
// returns false, out is untouched.
bool ReadProperty(const GameObject& object, AnimatedProperty property, PropertyValue& out) {
    switch (property) {
        case AnimatedProperty::LocalPosition:
            out.value = glm::vec4(object.localPosition(), 0.0f);
            return true;
        case AnimatedProperty::LocalScale:
            out.value = glm::vec4(object.localScale(), 0.0f);
            return true;
        case AnimatedProperty::LocalEuler:
            out.value = glm::vec4(object.localEulerAngles(), 0.0f);
            return true;
        case AnimatedProperty::LocalEulerZ:
            out.value = glm::vec4(object.localEulerAngles().z, 0, 0, 0);
            return true;
        case AnimatedProperty::Active:
            // Sets all four components, though WriteProperty looks only at x.
            out.value = glm::vec4(object.activeSelf() ? 1.0f : 0.0f);
            return true;
        case AnimatedProperty::Color:
        case AnimatedProperty::Alpha:
        case AnimatedProperty::Sprite: {
            const Graphic* g = object.GetComponent<Graphic>();
            if (!g) return false;
            if (property == AnimatedProperty::Color) out.value = g->color();
            if (property == AnimatedProperty::Alpha) out.value = glm::vec4(g->alpha(), 0, 0, 0);
            if (property == AnimatedProperty::Sprite) out.sprite = g->sprite();
            return true;
        }
    }
    return false;
}

void WriteProperty(GameObject& object, AnimatedProperty property, const PropertyValue& v) {
    switch (property) {
        case AnimatedProperty::LocalPosition:
            object.SetLocalPosition(glm::vec3(v.value));
            return;
        case AnimatedProperty::LocalScale:
            object.SetLocalScale(glm::vec3(v.value));
            return;
        case AnimatedProperty::LocalEuler:
            object.SetLocalEulerAngles(glm::vec3(v.value));
            return;
        case AnimatedProperty::LocalEulerZ: {
            // The current angles are read first so that x and y survive the write.
            glm::vec3 e = object.localEulerAngles();
            e.z = v.value.x;
            object.SetLocalEulerAngles(e);
            return;
        }
        case AnimatedProperty::Active: {
            // Exactly 0.5 counts as off.
            const bool on = v.value.x > 0.5f;
            // SetActive is called only on a real change, so a curve may write the same state
            // repeatedly.
            if (object.activeSelf() != on) object.SetActive(on);
            return;
        }
        case AnimatedProperty::Color:
        case AnimatedProperty::Alpha:
        case AnimatedProperty::Sprite: {
            Graphic* g = object.GetComponent<Graphic>();
            // Without a Graphic the write is silently dropped, where ReadProperty would return
            // false.
            if (!g) return;
            if (property == AnimatedProperty::Color) g->SetColor(v.value);
            if (property == AnimatedProperty::Alpha) g->SetAlpha(v.value.x);
            // A picture already in place is not set again; an empty one is written like any other
            // and replaces the current picture.
            if (property == AnimatedProperty::Sprite && g->sprite() != v.sprite)
                g->SetSprite(v.sprite);
            return;
        }
    }
}

}  // namespace engine
