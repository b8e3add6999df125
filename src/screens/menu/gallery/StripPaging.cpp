// Page steps of the gallery strips.
#include "screens/menu/gallery/StripPaging.h"

#include <cmath>

std::optional<float> StripPaging::Target(float x, float step, float totalWidth,
                                         Quenbrook::SlideDirection direction) {
    const float from = std::nearbyint(x);  // the default rounding mode: halves to even
    if (direction == Quenbrook::SlideDirection::Right) {
        const float target = from + step;
        return target > 0 ? std::nullopt : std::optional<float>(target);
    }
    if (direction == Quenbrook::SlideDirection::Left) {
        const float target = from - step;
        return std::abs(target) < totalWidth ? std::optional<float>(target) : std::nullopt;
    }
    return std::nullopt;
}

int StripPaging::Page(float x, float step) {
    return step > 0 ? int(std::abs(std::nearbyint(x) / step)) : 0;
}
