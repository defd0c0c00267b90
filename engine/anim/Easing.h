#pragma once

namespace engine {

// The usual easing curves of UI motion. Each maps progress 0..1 to 0..1 (Back and Elastic
// overshoot in between) and keeps both ends exact, so a finished tween lands on its end value.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

float Evaluate(Ease ease, float t);

}  // namespace engine
