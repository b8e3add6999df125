// The game's random numbers, with a fixed value that replaces every draw when set.
#pragma once

#include <optional>

namespace Quenbrook {

class Math {
  public:
    // When set, every Random call returns it (never set by the game; tests use it).
    static inline std::optional<float> randomValue;

    // A uniform random float from `min` to `max`, both included (also when `min` is the larger).
    static float Random(float min, float max);
};

}  // namespace Quenbrook
