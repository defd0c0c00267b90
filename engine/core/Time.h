#pragma once
#include <cstdint>

namespace engine {

// Game time. The frame loop advances it by one fixed logic step per tick (1/120 s of real time
// by default), so updates, timers and physics are deterministic at any display rate.
class Time {
public:
    static float deltaTime() { return deltaTime_; }  // scaled step of this tick
    static float unscaledDeltaTime() { return unscaledDelta_; }
    static double time() { return time_; }  // scaled seconds since start
    static double unscaledTime() { return unscaledTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    static int64_t frameCount() { return frameCount_; }
    static float fixedDeltaTime() { return fixedDelta_; }
    static void SetFixedDeltaTime(float dt) { fixedDelta_ = dt; }
    // The rate the window loop renders at (frames per second); logic always runs at the step.
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Called by the frame loop only.
    static void BeginTick() {
        unscaledDelta_ = fixedDelta_;
        deltaTime_ = fixedDelta_ * timeScale_;
        unscaledTime_ += unscaledDelta_;
        time_ += deltaTime_;
        ++frameCount_;
    }
    // Back to the state at process start (tests).
    static void Reset() {
        deltaTime_ = unscaledDelta_ = 0.0f;
        time_ = unscaledTime_ = 0.0;
        timeScale_ = 1.0f;
        frameCount_ = 0;
        fixedDelta_ = 1.0f / 120.0f;
        targetFrameRate_ = 120;
    }

private:
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDelta_ = 0.0f;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline float timeScale_ = 1.0f;
    static inline int64_t frameCount_ = 0;
    static inline float fixedDelta_ = 1.0f / 120.0f;
    static inline int targetFrameRate_ = 120;
};

}  // namespace engine
