#pragma once

namespace engine {

// The share of the window's width and height the 3D world is drawn at, chosen to hold a frame
// budget: drawing the world costs its pixels, so a phone whose screen has three times the pixels
// per side pays nine times for the same race. Over the first second of a world on the screen
// the frames' costs are measured; their median, set against the budget, moves the scale in
// steps of an eighth (the cost taken as following the pixels drawn, the square of the scale),
// a second's measurement per step, a few steps at most, then it holds for the rest of the race.
// The scale stays within kLeastWorldScale and 1, where the picture is still sharp enough to
// read the road; the UI is always drawn at the window's full density.
class WorldScale {
public:
    static constexpr float kStep = 0.125f;
    static constexpr int kMostSteps = 3;  // measured seconds after which the scale holds

    explicit WorldScale(double budgetSeconds = 1.0 / 60.0) : budget_(budgetSeconds) {}
    void SetBudget(double seconds) { budget_ = seconds; }
    // The samples are the gaps between frames the display paces (the browser calls one frame
    // per display refresh and draws behind the call): a frame on budget shows as one display
    // interval give or take its jitter, never less, so room to spare never shows. The scale
    // then follows the frame rate the gaps keep (their mean, the slowest tenth left out: a
    // first use's upload is no frame's cost), and a scale that held tries one step sharper,
    // kept only while that holds too.
    void SetPaced(bool paced) { paced_ = paced; }

    // A new world came on the screen (a race began): measure it again, from the scale the last
    // one ended with.
    void Restart();
    // A frame that drew the world cost `seconds` (of the frame's work, or between frames where
    // the browser paces them), at `now` seconds on a steady clock.
    void Sample(double seconds, double now);
    float Scale() const { return scale_; }
    // Holds this scale (within the bounds) whatever the frames cost.
    void Fix(float scale);
    // The measuring is over and the scale holds until the next Restart.
    bool Settled() const { return fixed_ || settled_ || steps_ >= kMostSteps; }

private:
    void Decide();
    void DecidePaced();
    float ScaleAiming(double frameSeconds) const;

    double budget_;
    float scale_ = 1.0f;
    int steps_ = 0;
    bool fixed_ = false;
    bool paced_ = false;
    bool settled_ = false;    // paced: the scale held and there is nothing left to try
    bool probing_ = false;    // paced: scale_ is a step above heldScale_, on trial
    float heldScale_ = 1.0f;  // paced: the scale the last measured second held at
    double windowStart_ = -1.0;
    float samples_[512] = {};
    int count_ = 0;
};

}  // namespace engine
