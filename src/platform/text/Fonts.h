// The process-wide default font: what a text control draws with when none is set.
#pragma once

#include <memory>

#include "platform/text/Font.h"

namespace Quenbrook::Platform {

class Fonts {
  public:
    // The default font, opened on first use from TtfFont::DEFAULT_PATH (env QB_FONT overrides the
    // path). Throws std::runtime_error naming the file when it cannot be opened.
    static std::shared_ptr<Font> Default();
    // Replaces the default font (tests use a FixedFont); null goes back to the file font.
    static void SetDefault(std::shared_ptr<Font> font);
};

}  // namespace Quenbrook::Platform
