// The standard easing curves: each maps progress 0..1 to an eased 0..1 (Back and Elastic overshoot).
#pragma once

namespace Quenbrook::Platform {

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
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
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

// Evaluate(e, 0) == 0 and Evaluate(e, 1) == 1 for every curve.
float Evaluate(Ease ease, float t);

}  // namespace Quenbrook::Platform
