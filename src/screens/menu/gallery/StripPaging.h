// Where a strip of equal pages moves for a slide: a page back or on, never past either end. Both gallery
// screens page this way, the grid by its page width and the viewer by the screen's.
#pragma once

#include <functional>
#include <optional>

#include "app/input/SlideTouch.h"

namespace Quenbrook::Platform {
class GameObject;
}

class StripPaging {
  public:
    // The strip's x for `direction` from x (taken to a whole number, halves to even): Right is one `step`
    // back (none before the first page, at x 0), Left one on while the new offset stays inside
    // `totalWidth`; none for other directions.
    static std::optional<float> Target(float x, float step, float totalWidth,
                                       Quenbrook::SlideDirection direction);
    // Slides `strip` to its Target for `direction` in `seconds` with the paging ease, calling `done` at the
    // end; the tween's id, or none when the strip stays where it is.
    static std::optional<int> Slide(Quenbrook::Platform::GameObject& strip, float step, float totalWidth,
                                    Quenbrook::SlideDirection direction, double seconds,
                                    std::function<void()> done);
    // The page (from 0) a strip at x shows.
    static int Page(float x, float step);
};
