/*
 * Stamps a time when a guard is enabled and refuses presses that began before it.
 */
#include "engine/ui/PressGuard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void PressGuard::OnEnable() { acceptsFrom_ = Time::unscaledTime() + seconds; }

bool PressGuard::Accepts(const GameObject* object, double pressTime) {
    // One refusing guard up the chain is enough; a press begun exactly at acceptsFrom_ passes.
    for (const GameObject* o = object; o; o = o->parent())
        for (Component* c : o->components())
            if (auto* guard = dynamic_cast<PressGuard*>(c);
                guard && guard->isActiveAndEnabled() && pressTime < guard->acceptsFrom_)
                return false;
    return true;
}

}  // namespace engine
