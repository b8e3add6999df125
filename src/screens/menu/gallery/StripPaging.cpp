// Page steps of the gallery strips.
#include "screens/menu/gallery/StripPaging.h"

#include <cmath>

#include "platform/core/Tween.h"
#include "platform/object/GameObject.h"
#include "platform/object/ObjectTweens.h"

// Works out where a strip of pages goes for a slide, starts that move, and turns a position back
// into a page. Offsets run from 0 downwards, so page n rests at -n * step. Slide asks Target first
// and starts a tween only when it gives a position.
std::optional<float> StripPaging::Target(float x, float step, float totalWidth,
                                         Quenbrook::SlideDirection direction) {
    const float from = std::nearbyint(x);  // the default rounding mode: halves to even
    if (direction == Quenbrook::SlideDirection::Right) {
        const float target = from + step;
        return target > 0 ? std::nullopt : std::optional<float>(target);
    }
    if (direction == Quenbrook::SlideDirection::Left) {
        const float target = from - step;
        // With step 960 and totalWidth 2880, -960 may go to -1920, but -2880 is refused: three
        // pages end there.
        return std::abs(target) < totalWidth ? std::optional<float>(target) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<int> StripPaging::Slide(Quenbrook::Platform::GameObject& strip, float step, float totalWidth,
                                      Quenbrook::SlideDirection direction, double seconds,
                                      std::function<void()> done) {
    const Quenbrook::Platform::Vector2 at = strip.Transform().anchoredPosition;
    const std::optional<float> target = Target(at.x, step, totalWidth, direction);
    // No tween starts here, so `done` is never called.
    if (!target) {
        return std::nullopt;
    }
    return Quenbrook::Platform::TweenAnchoredPosition(strip, {*target, at.y}, seconds)
        .SetEase(Quenbrook::Platform::Ease::OutQuart)
        .SetOnComplete(std::move(done))
        .id;
}

int StripPaging::Page(float x, float step) {
    // The cast drops the fraction: -1000 with step 960 is still page 1.
    return step > 0 ? int(std::abs(std::nearbyint(x) / step)) : 0;
}
