// Lets drawing backends drop the glyph images they cached for a font that is destroyed.
#pragma once

#include <cstdint>
#include <functional>

namespace Quenbrook::Platform {

class FontCaches {
  public:
    using Listener = std::function<void(uint64_t fontId)>;

    // Returns a token for Remove; listeners run on the main thread when a font is destroyed.
    static int Add(Listener listener);
    static void Remove(int token);
    static void NotifyReleased(uint64_t fontId);
};

}  // namespace Quenbrook::Platform
