#pragma once
#include <vector>

namespace engine {

// The wall-clock gaps between drawn frames, in milliseconds, kept until taken: a long one is a
// stutter the player sees, whatever the average rate. Main thread only.
class FrameTimes {
public:
    // Called once per drawn frame (Engine::Draw does).
    static void MarkFrame();
    // The gaps since the last Take (the first frame after it has none), and starts over.
    static std::vector<double> Take();
};

}  // namespace engine
