#pragma once
#include <vector>

namespace engine {

// The gaps between drawn frames, kept until taken: a long one is a stutter the player sees,
// whatever the average rate. Each gap has its wall-clock length and the processor time all the
// process's threads spent in it (the work itself: on a busy machine the wall clock also counts
// the time others had the processor). Main thread only.
class FrameTimes {
public:
    struct Gap {
        double wallMs = 0.0;
        double cpuMs = 0.0;
    };
    // Called once per drawn frame (Engine::Draw does).
    static void MarkFrame();
    // The gaps since the last Take (the first frame after it has none), and starts over.
    static std::vector<Gap> Take();
};

}  // namespace engine
