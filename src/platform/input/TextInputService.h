// Asks the platform for the on-screen keyboard / IME while a text field has the focus.
#pragma once

#include "platform/core/Math.h"

namespace Quenbrook::Platform {

class TextInputService {
  public:
    // Starts text input with the candidate window near `screenRect` (root pixels, y up).
    static void Start(Rect screenRect);
    static void Stop();
    static bool IsActive() { return active_; }

  private:
    static inline bool active_ = false;
};

}  // namespace Quenbrook::Platform
