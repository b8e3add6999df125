// Pixel loops of the offscreen backend: blending ARGB pictures and colours into an XRGB8888 picture.
#pragma once

#include <cstdint>

namespace Quenbrook::Platform {

// A pixel rectangle [x0, x1) x [y0, y1), rows counted from the top.
struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    PixelRect Intersect(const PixelRect& o) const;
};

struct PixelTarget {
    uint32_t* pixels;
    int pitchPixels;  // pixels per row
    int width;
    int height;
};

struct PixelSource {
    const uint32_t* pixels;  // ARGB8888
    int pitchPixels;
    int width;
    int height;
    bool opaque;
};

// A tint in 0..256 per channel (256 = unchanged).
struct Tint256 {
    int r = 256;
    int g = 256;
    int b = 256;
    int a = 256;
    bool IsWhite() const { return r == 256 && g == 256 && b == 256; }
};

// Blends a constant colour (0..255 channels, alpha 0..255) over `area` (already clipped).
void BlendFill(const PixelTarget& target, const PixelRect& area, int r, int g, int b, int alpha);

// Draws source region (sx, sy, sw, sh) scaled (nearest) onto `dest`, only inside `clip`.
void BlitScaled(const PixelTarget& target, const PixelRect& dest, const PixelRect& clip,
                const PixelSource& source, int sx, int sy, int sw, int sh, Tint256 tint);

// Like BlitScaled for a rect of `width` x `height` pixels centred at (centreX, centreY), turned by
// `radians` clockwise on screen.
void BlitRotated(const PixelTarget& target, const PixelRect& clip, const PixelSource& source, int sx, int sy,
                 int sw, int sh, float centreX, float centreY, float width, float height, float radians,
                 Tint256 tint);

}  // namespace Quenbrook::Platform
