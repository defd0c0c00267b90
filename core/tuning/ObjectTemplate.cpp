/*
 * Passes the stored path to the engine's templates, which build the copy.
 */
#include "core/tuning/ObjectTemplate.h"

#include "engine/core/Templates.h"

engine::GameObject* ObjectTemplate::Instantiate(engine::GameObject* parent) const {
    return engine::Templates::Instantiate(path, parent);
}
