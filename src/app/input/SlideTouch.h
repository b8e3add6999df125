// Slides of the primary pointer: their data, their two kinds (swipe and flick) and the direction rule.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace Quenbrook {

// Bit values, so that several directions can be combined.
enum class SlideDirection : int {
    NONE = 0,
    Upper = 1,
    UpperRight = 2,
    Right = 4,
    DownRight = 8,
    Down = 16,
    DownLeft = 32,
    Left = 64,
    UpperLeft = 128,
};

enum class SlideTouchWay : int { WAY_4 = 4, WAY_8 = 8 };

// A completed slide. Positions are screen pixels (y up); times are real seconds since start-up.
class SlideEventArgs {
  public:
    SlideEventArgs(Platform::Vector3 start, Platform::Vector3 end, double startSeconds, double endSeconds,
                   SlideDirection way)
        : startPos(start), endPos(end), startTime(startSeconds), endTime(endSeconds), direction(way) {}

    const Platform::Vector3 startPos;
    const Platform::Vector3 endPos;
    const double startTime;
    const double endTime;
    const SlideDirection direction;
};

class SlideBase {
  public:
    virtual ~SlideBase() = default;
    SlideTouchWay Way = SlideTouchWay::WAY_4;
    Platform::Event<SlideEventArgs> Handler;
    // Whether a handler is set.
    bool Enabled() const { return !Handler.Empty(); }
};

class Swipe : public SlideBase {};
class Flick : public SlideBase {};

class SlideTouch {
  public:
    double ThresholdTime = 400;  // milliseconds; not used by the detection
    float SlideDistance = 250;   // pixels: longer slides are swipes, shorter ones flicks
    float MinDistance = 40;      // pixels: shorter slides are taps
    Swipe swipe;
    Flick flick;
    bool Status = false;

    // The slide in progress (kept across scene starts).
    static inline Platform::Vector3 startPos{};
    static inline Platform::Vector3 endPos{};
    static inline double startTime = 0;
    static inline double endTime = 0;

    // Right or Left when the slide is mostly horizontal, Upper or Down when mostly vertical, NONE when
    // both parts are equal.
    static SlideDirection GetDirection4Way(Platform::Vector3 start, Platform::Vector3 end);

    // The pointer went down (stores the start) or up (classifies the slide and raises its kind's handler
    // with this object as sender).
    void PointerDown(Platform::Vector3 position, double now);
    void PointerUp(Platform::Vector3 position, double now);
};

}  // namespace Quenbrook
