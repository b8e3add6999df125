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
    if (!(min < max)) {
        return min;
    }
    // The upper bound moved one step up so that `max` itself can be drawn.
    std::uniform_real_distribution<float> distribution(min, std::nextafter(max, INFINITY));
    return std::min(distribution(engine), max);
}

}  // namespace Quenbrook
