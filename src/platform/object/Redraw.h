// The frame's "something visible changed" flag: the frame loop draws only when it is set.
#pragma once

namespace Quenbrook::Platform {

// Any code that changes what is on screen outside a RectTransform (a colour, a sprite, a text, a control's
// state) calls Mark(); the object model marks it for creation, destruction, activation and reordering, and
// the frame loop for changed transforms.
class Redraw {
  public:
    static void Mark() { marked_ = true; }
    static bool IsMarked() { return marked_; }
    static void Clear() { marked_ = false; }

  private:
    static inline bool marked_ = true;
};

}  // namespace Quenbrook::Platform
