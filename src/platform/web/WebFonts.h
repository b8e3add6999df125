// The faces a page is drawn with: the engine's text font and, for bold text, its bold sibling.
#pragma once

#include <memory>

#include "platform/text/Font.h"

namespace Quenbrook::Platform {

struct WebFonts {
    std::shared_ptr<Font> regular;
    // Null when the regular face has no bold file beside it: bold text is then drawn twice, a pixel apart.
    std::shared_ptr<Font> bold;

    // `regular` (null: the engine's default font) with the bold face of the same family when its file
    // lies beside the regular one ("...-Regular.ttc" and "...-Bold.ttc"). Bold faces are opened once.
    static WebFonts For(std::shared_ptr<Font> regular);
};

}  // namespace Quenbrook::Platform
