// The game's random numbers.
#include "app/Math.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace Quenbrook {

float Math::Random(float min, float max) {
    if (randomValue) {
        return *randomValue;
    }
    static std::mt19937 engine{std::random_device{}()};
    // Bounds given the other way round (a negative range) still span the values between them.
    const float low = std::min(min, max);
    const float high = std::max(min, max);
    if (!(low < high)) {
        return min;
    }
    // The upper bound moved one step up so that `high` itself can be drawn.
    std::uniform_real_distribution<float> distribution(low, std::nextafter(high, INFINITY));
    return std::min(distribution(engine), high);
}

}  // namespace Quenbrook
