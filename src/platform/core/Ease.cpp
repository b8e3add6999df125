// The easing formulas (the classic in/out/in-out family built from one "in" curve each).
#include "platform/core/Ease.h"

#include <cmath>
#include <numbers>

namespace Quenbrook::Platform {
namespace {

// Turns linear progress into eased progress. Evaluate settles the two ends and Linear itself, then
// uses the position of the value in the Ease enum to find its family and variant, and derives the
// result from that family's In curve. This ties the code to the enum's order: Linear first, then
// triples of in, out and in-out.
constexpr float PI = std::numbers::pi_v<float>;

// Four parabolas that meet at the same height: at t = 1 / D the first gives 1, and the second
// gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float N = 7.5625f;
    constexpr float D = 2.75f;
    if (t < 1 / D) {
        return N * t * t;
    }
    if (t < 2 / D) {
        t -= 1.5f / D;
        return N * t * t + 0.75f;
    }
    if (t < 2.5f / D) {
        t -= 2.25f / D;
        return N * t * t + 0.9375f;
    }
    t -= 2.625f / D;
    return N * t * t + 0.984375f;
}

// The "in" curve of each family; "out" and "in-out" are derived from it.
float In(Ease family, float t) {
    switch (family) {
        case Ease::InQuad:
            return t * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::InSine:
            return 1 - std::cos(t * PI / 2);
        case Ease::InExpo:
            // The formula alone would start at 2^-10, about 0.001, instead of 0.
            return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::InBack: {
            constexpr float S = 1.70158f;
            // Negative until t reaches about 0.63, which is the pull back before the move; t = 0.5
            // gives about -0.088.
            return t * t * ((S + 1) * t - S);
        }
        case Ease::InElastic:
            if (t <= 0 || t >= 1) {
                return t;
            }
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * PI / 3));
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        default:
            return t;
    }
}

}  // namespace

float Evaluate(Ease ease, float t) {
    if (t <= 0) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    if (ease == Ease::Linear) {
        return t;
    }
    // OutCubic has the value 5, so index is 4, the family is 1 + 3 = 4 (InCubic) and 4 % 3 = 1
    // selects the out variant.
    const int index = static_cast<int>(ease) - 1;
    const auto family = static_cast<Ease>(1 + index / 3 * 3);  // the family's "in" member
    switch (index % 3) {
        case 0:
            return In(family, t);
        case 1:
            return 1 - In(family, 1 - t);
        default:
            // Two half-size copies meet at 0.5: InOutQuad gives 0.125 at t = 0.25 and 0.875 at t =
            // 0.75.
            return t < 0.5f ? In(family, 2 * t) / 2 : 1 - In(family, 2 - 2 * t) / 2;
    }
}

}  // namespace Quenbrook::Platform
