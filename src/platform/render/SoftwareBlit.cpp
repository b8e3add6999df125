// Integer blending, so offscreen frames are the same on every machine. Nearest-neighbour scaling
// through per-draw column tables keeps the inner loops simple enough for the compiler to make fast.
#include "platform/render/SoftwareBlit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Quenbrook::Platform {

namespace {

// dst + (src - dst) * a / 255 per channel, rounded, with red and blue computed side by side; exact at
// a = 0 and a = 255. `srcRB` and `srcG` are the source's 0x00RR00BB and 0x0000GG00 parts times a, plus
// the rounding term.
inline uint32_t BlendPremultiplied(uint32_t dst, uint32_t srcRB, uint32_t srcG, uint32_t inverse) {
    // Red and blue share one word without spilling into each other because the two weights add up
    // to 255: the largest lane is 255 * 255 + 128 = 65153, still below 65536. Weights with a
    // larger sum would carry blue into red.
    uint32_t rb = srcRB + (dst & 0xFF00FFu) * inverse;
    uint32_t g = srcG + (dst & 0x00FF00u) * inverse;
    // Adding a lane's own high byte before the shift divides by 255 without a division. For source
    // 200 over 100 at a = 128, the lane holds 200 * 128 + 100 * 127 + 128 = 38428; adding 150 and
    // shifting gives 150, the rounded value of 150.2.
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    g = ((g + ((g >> 8) & 0x00FF00u)) >> 8) & 0x00FF00u;
    // The top byte is forced to 0xFF, so the target stays opaque whatever was blended into it.
    return 0xFF000000u | rb | g;
}

// The masks drop the source's own alpha byte, so `a` alone decides the coverage and has to be
// 0..255, or 255 - a would wrap. The added constants put one half (128) into each channel's lane
// for rounding.
inline uint32_t Blend(uint32_t dst, uint32_t src, uint32_t a) {
    return BlendPremultiplied(dst, (src & 0xFF00FFu) * a + 0x800080u, (src & 0x00FF00u) * a + 0x008000u,
                              255 - a);
}

// Branch-free, so the compiler can vectorise whole rows: alpha 0 leaves dst, 255 gives src exactly.
template <bool White>
inline void Put(uint32_t& dst, uint32_t src, const Tint256& tint) {
    // A tint of 256 keeps the alpha exactly (255 * 256 >> 8 = 255), which 255 would not. A tint
    // above 256 could push `a` past the 255 that Blend needs.
    const uint32_t a = ((src >> 24) * uint32_t(tint.a)) >> 8;
    // A white tint would multiply each channel by 256 and shift it back, so that variant leaves
    // the work out at compile time.
    if constexpr (!White) {
        const uint32_t r = (((src >> 16) & 0xFF) * uint32_t(tint.r)) >> 8;
        const uint32_t g = (((src >> 8) & 0xFF) * uint32_t(tint.g)) >> 8;
        const uint32_t b = ((src & 0xFF) * uint32_t(tint.b)) >> 8;
        src = (r << 16) | (g << 8) | b;
    }
    dst = Blend(dst, src, a);
}

}  // namespace

// Rectangles that do not meet give x1 <= x0 or y1 <= y0 rather than a normalised empty one.
// Callers either test Empty() or loop from first to last, which then runs zero times.
PixelRect PixelRect::Intersect(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

// Nothing is clipped here: `area` must lie inside the target. The channels are shifted into place
// unmasked, so a value above 255 would spill into its neighbour.
void BlendFill(const PixelTarget& target, const PixelRect& area, int r, int g, int b, int alpha) {
    if (area.Empty() || alpha <= 0) {
        return;
    }
    const uint32_t solid = 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
    const uint32_t a = uint32_t(std::min(alpha, 255));
    // The source's share of the blend is the same for the whole area, so it is worked out once and
    // each pixel adds only its own share.
    const uint32_t srcRB = (solid & 0xFF00FFu) * a + 0x800080u;
    const uint32_t srcG = (solid & 0x00FF00u) * a + 0x008000u;
    for (int y = area.y0; y < area.y1; ++y) {
        uint32_t* row = target.pixels + size_t(y) * size_t(target.pitchPixels);
        // Full alpha replaces the pixels without reading them.
        if (a == 255) {
            std::fill(row + area.x0, row + area.x1, solid);
            continue;
        }
        for (int x = area.x0; x < area.x1; ++x) {
            row[x] = BlendPremultiplied(row[x], srcRB, srcG, 255 - a);
        }
    }
}

namespace {

// One row of a blit; `columns` maps destination columns (from area.x0) to source columns, or is null
// for an unscaled blit starting at source column `firstColumn`.
template <bool White>
void BlitRow(uint32_t* dst, const uint32_t* src, const int* columns, int firstColumn, int x0, int x1,
             const Tint256& tint) {
    // The table starts at the first drawn column, hence the index x - x0, while `dst` is indexed
    // from the start of the target row. No index is checked here; the caller has to supply columns
    // inside the source.
    if (columns) {
        for (int x = x0; x < x1; ++x) {
            Put<White>(dst[x], src[columns[x - x0]], tint);
        }
    } else {
        const uint32_t* from = src + firstColumn;
        for (int x = x0; x < x1; ++x) {
            Put<White>(dst[x], from[x - x0], tint);
        }
    }
}

}  // namespace

// Picks the cheapest loop that gives the right result: a fill for one source pixel, a plain copy
// when nothing needs blending, otherwise a blend with or without colour tint.
void BlitScaled(const PixelTarget& target, const PixelRect& dest, const PixelRect& clip,
                const PixelSource& source, int sx, int sy, int sw, int sh, Tint256 tint) {
    // Clipping only limits which pixels are visited. Source positions are still measured from
    // `dest`, so a partly hidden picture shows the same pixels as a whole one.
    const PixelRect area = dest.Intersect(clip);
    if (area.Empty() || sw <= 0 || sh <= 0 || tint.a <= 0) {
        return;
    }
    const int dw = dest.x1 - dest.x0;
    const int dh = dest.y1 - dest.y0;
    if (sw == 1 && sh == 1) {
        // A one-pixel picture (solid images, the slit's white) is a fill.
        const uint32_t pixel =
            source.pixels[size_t(std::clamp(sy, 0, source.height - 1)) * size_t(source.pitchPixels) +
                          size_t(std::clamp(sx, 0, source.width - 1))];
        BlendFill(target, area, int(((pixel >> 16) & 0xFF) * uint32_t(tint.r)) >> 8,
                  int(((pixel >> 8) & 0xFF) * uint32_t(tint.g)) >> 8,
                  int((pixel & 0xFF) * uint32_t(tint.b)) >> 8, int(((pixel >> 24) * uint32_t(tint.a)) >> 8));
        return;
    }
    // Only the width decides whether a column table is needed; the height is handled per row, so a
    // picture may be stretched in one direction alone.
    const bool unscaled = dw == sw;
    std::vector<int> columns;
    // Drawing 2 source columns over 4 gives (1, 3, 5, 7) * 2 / 8, that is offsets 0, 0, 1, 1. The
    // products are 64-bit so that large sizes do not overflow.
    if (!unscaled) {
        columns.resize(size_t(area.x1 - area.x0));
        for (int x = area.x0; x < area.x1; ++x) {
            // Pixel centres map to source pixel centres.
            const int offset = int((int64_t(x - dest.x0) * 2 + 1) * sw / (int64_t(dw) * 2));
            // A region reaching past the picture repeats its edge column instead of reading
            // outside the row.
            columns[size_t(x - area.x0)] = std::clamp(sx + offset, 0, source.width - 1);
        }
    }
    // Skips the columns cut off on the left: with sx = 4, dest.x0 = 10 and area.x0 = 15, reading
    // starts at column 9.
    const int firstColumn = sx + (area.x0 - dest.x0);
    const bool white = tint.IsWhite();
    // Copying equals blending only if each source pixel is opaque and the tint changes neither
    // colour nor alpha.
    const bool copy = source.opaque && white && tint.a >= 256;
    for (int y = area.y0; y < area.y1; ++y) {
        const int offset =
            dh == sh ? y - dest.y0 : int((int64_t(y - dest.y0) * 2 + 1) * sh / (int64_t(dh) * 2));
        const int row = std::clamp(sy + offset, 0, source.height - 1);
        const uint32_t* src = source.pixels + size_t(row) * size_t(source.pitchPixels);
        uint32_t* dst = target.pixels + size_t(y) * size_t(target.pitchPixels);
        if (copy && unscaled) {
            std::copy(src + firstColumn, src + firstColumn + (area.x1 - area.x0), dst + area.x0);
        } else if (copy) {
            for (int x = area.x0; x < area.x1; ++x) {
                dst[x] = src[columns[size_t(x - area.x0)]];
            }
        } else if (white) {
            BlitRow<true>(dst, src, unscaled ? nullptr : columns.data(), firstColumn, area.x0, area.x1, tint);
        } else {
            BlitRow<false>(dst, src, unscaled ? nullptr : columns.data(), firstColumn, area.x0, area.x1,
                           tint);
        }
    }
}

// Walks the upright box around the turned rect and looks up a source pixel for each target pixel,
// so the turned picture has no holes.
void BlitRotated(const PixelTarget& target, const PixelRect& clip, const PixelSource& source, int sx, int sy,
                 int sw, int sh, float centreX, float centreY, float width, float height, float radians,
                 Tint256 tint) {
    if (width <= 0 || height <= 0 || sw <= 0 || sh <= 0) {
        return;
    }
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    // Half the size of that box. A 100 x 20 rect turned by a quarter has cos 0 and sin 1, giving
    // 10 across and 50 down.
    const float extentX = std::fabs(cs) * width / 2 + std::fabs(sn) * height / 2;
    const float extentY = std::fabs(sn) * width / 2 + std::fabs(cs) * height / 2;
    const PixelRect box{int(std::floor(centreX - extentX)), int(std::floor(centreY - extentY)),
                        int(std::ceil(centreX + extentX)), int(std::ceil(centreY + extentY))};
    const PixelRect area = box.Intersect(clip);
    const bool white = tint.IsWhite();
    for (int y = area.y0; y < area.y1; ++y) {
        uint32_t* dst = target.pixels + size_t(y) * size_t(target.pitchPixels);
        for (int x = area.x0; x < area.x1; ++x) {
            // Turn the pixel centre back into the unrotated rect.
            const float px = float(x) + 0.5f - centreX;
            const float py = float(y) + 0.5f - centreY;
            // Turns back by the same angle and moves the origin to the rect's top-left corner. In
            // the 100 x 20 quarter turn, a point 30 below the centre gives u = 30 + 50 = 80 and v
            // = 10, so the picture's right side points down.
            const float u = px * cs + py * sn + width / 2;
            const float v = -px * sn + py * cs + height / 2;
            // Box corners lie outside the turned rect and keep their old pixels.
            if (u < 0 || v < 0 || u >= width || v >= height) {
                continue;
            }
            // With width 100 and sw = 50, u = 80 reads column sx + 40. The clamp also catches
            // float rounding at the far edge.
            const int column = std::clamp(sx + int(u * float(sw) / width), 0, source.width - 1);
            const int row = std::clamp(sy + int(v * float(sh) / height), 0, source.height - 1);
            const uint32_t pixel = source.pixels[size_t(row) * size_t(source.pitchPixels) + size_t(column)];
            white ? Put<true>(dst[x], pixel, tint) : Put<false>(dst[x], pixel, tint);
        }
    }
}

}  // namespace Quenbrook::Platform
