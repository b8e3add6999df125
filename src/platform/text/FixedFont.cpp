// Fixed-metrics font: advances by UTF-16 unit count, glyphs as solid squares.
#include "platform/text/FixedFont.h"

#include <SDL.h>

namespace Quenbrook::Platform {

// Measures and draws characters as boxes one font size wide per UTF-16 unit: at size 24, 24 pixels
// up to 0xFFFF and 48 above it.
float FixedFont::Advance(char32_t ch, int size) {
    if (ch == U'\n') {
        return 0;
    }
    return float(size) * (ch > 0xFFFF ? 2 : 1);
}

SDL_Surface* FixedFont::RenderGlyph(char32_t ch, int size) {
    // A space draws nothing but still advances the pen.
    if (ch == U'\n' || ch == U' ' || size <= 0) {
        return nullptr;
    }
    const int width = int(Advance(ch, size));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface) {
        SDL_FillRect(surface, nullptr, 0xFFFFFFFFu);
    }
    return surface;
}

}  // namespace Quenbrook::Platform
