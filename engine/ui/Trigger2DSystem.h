#pragma once

namespace engine {

class Collider2D;
class Scene;

// Overlaps of 2D trigger areas, once per fixed step (frozen with time, like physics).
//
// Every pair of enabled areas on active objects is tested (no rigid-body marker is needed; areas
// on one object never pair), and a pair counts when at least one side is a trigger and the two
// shapes overlap by more than touching. The components of both objects then get, in this order
// within a step: OnTriggerExit2D for pairs that stopped overlapping, OnTriggerEnter2D for new
// pairs, and OnTriggerStay2D for every overlapping pair, new ones included, so a pair is seen
// as "staying" in the very step it begins. An area that is disabled, deactivated or destroyed
// ends its pairs at once with OnTriggerExit2D to the side that is still active.
class Trigger2DSystem {
public:
    static void Step(Scene& scene);
    static void ColliderRemoved(Scene& scene, Collider2D* collider);
    // Whether two convex quads (counter-clockwise or clockwise) overlap by more than touching.
    static bool Overlap(const float (&a)[8], const float (&b)[8]);
};

}  // namespace engine
