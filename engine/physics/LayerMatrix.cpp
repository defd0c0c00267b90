#include "engine/physics/LayerMatrix.h"

#include <cstdint>

#include "engine/physics/PhysicsTypes.h"

namespace engine {
namespace {

// Rows of layers that do not collide, one bit per layer (none at first).
uint32_t g_ignored[Layers::Count] = {};

bool ValidLayer(int layer) { return layer >= 0 && layer < Layers::Count; }

}  // namespace

bool LayerMatrix::Set(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    if (ignore) {
        g_ignored[layerA] |= Layers::Mask(layerB);
        g_ignored[layerB] |= Layers::Mask(layerA);
    } else {
        g_ignored[layerA] &= ~Layers::Mask(layerB);
        g_ignored[layerB] &= ~Layers::Mask(layerA);
    }
    return true;
}

bool LayerMatrix::Ignored(int layerA, int layerB) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return (g_ignored[layerA] & Layers::Mask(layerB)) != 0;
}

}  // namespace engine
