#pragma once

namespace engine {

// Which pairs of layers do not collide, kept for the process (all pairs collide at first): the
// settings Physics changes and every new scene's world starts from.
class LayerMatrix {
public:
    // False (and nothing changes) for a layer outside 0..Layers::Count-1.
    static bool Set(int layerA, int layerB, bool ignore);
    static bool Ignored(int layerA, int layerB);
};

}  // namespace engine
