// Classifying a completed slide into a swipe or a flick with a direction.
#include "app/input/SlideTouch.h"

#include <cmath>

namespace Quenbrook {

// Turns a press and a release into at most one swipe or flick event. PointerDown stores the start,
// which PointerUp needs to measure the distance, choose the kind and get the direction from
// GetDirection4Way.
SlideDirection SlideTouch::GetDirection4Way(Platform::Vector3 start, Platform::Vector3 end) {
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    if (std::abs(dy) < std::abs(dx)) {
        return dx > 0 ? SlideDirection::Right : SlideDirection::Left;
    }
    if (std::abs(dy) > std::abs(dx)) {
        return dy > 0 ? SlideDirection::Upper : SlideDirection::Down;
    }
    return SlideDirection::NONE;
}

void SlideTouch::PointerDown(Platform::Vector3 position, double now) {
    startPos = position;
    startTime = now;
}

void SlideTouch::PointerUp(Platform::Vector3 position, double now) {
    endPos = position;
    endTime = now;
    const float dx = endPos.x - startPos.x;
    const float dy = endPos.y - startPos.y;
    const float distance = std::sqrt(dx * dx + dy * dy + (endPos.z - startPos.z) * (endPos.z - startPos.z));
    if (distance < MinDistance) {
        return;
    }
    // Exactly 40 pixels is already a flick and exactly 250 still is one. From (100, 100) to (400,
    // 200) is about 316 pixels: a swipe, to the Right because 300 exceeds 100.
    SlideBase& kind =
        distance > SlideDistance ? static_cast<SlideBase&>(swipe) : static_cast<SlideBase&>(flick);
    if (!kind.Enabled()) {
        return;
    }
    kind.Handler.Invoke(
        this, SlideEventArgs(startPos, endPos, startTime, endTime, GetDirection4Way(startPos, endPos)));
}

}  // namespace Quenbrook
