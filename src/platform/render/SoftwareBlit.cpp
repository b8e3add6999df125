// Integer blending, so offscreen frames are the same on every machine. Nearest-neighbour scaling
// through per-draw column tables keeps the inner loops simple enough for the compiler to make fast.
#include "platform/render/SoftwareBlit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Quenbrook::Platform {

namespace {

inline uint32_t Blend(uint32_t dst, int r, int g, int b, int a) {
    const int dr = int((dst >> 16) & 0xFF);
    const int dg = int((dst >> 8) & 0xFF);
    const int db = int(dst & 0xFF);
    // d + (s - d) * a / 255, rounded; exact at a = 0 and a = 255.
    const int inv = 255 - a;
    const int nr = (r * a + dr * inv + 127) / 255;
    const int ng = (g * a + dg * inv + 127) / 255;
    const int nb = (b * a + db * inv + 127) / 255;
    return 0xFF000000u | (uint32_t(nr) << 16) | (uint32_t(ng) << 8) | uint32_t(nb);
}

inline void Put(uint32_t& dst, uint32_t src, const Tint256& tint, bool white) {
    int a = int(src >> 24);
    int r = int((src >> 16) & 0xFF);
    int g = int((src >> 8) & 0xFF);
    int b = int(src & 0xFF);
    if (!white) {
        r = (r * tint.r) >> 8;
        g = (g * tint.g) >> 8;
        b = (b * tint.b) >> 8;
    }
    a = (a * tint.a) >> 8;
    if (a == 255) {
        dst = 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
    } else if (a != 0) {
        dst = Blend(dst, r, g, b, a);
    }
}

}  // namespace

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

void BlendFill(const PixelTarget& target, const PixelRect& area, int r, int g, int b, int alpha) {
    if (area.Empty() || alpha <= 0) {
        return;
    }
    const uint32_t solid = 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
    for (int y = area.y0; y < area.y1; ++y) {
        uint32_t* row = target.pixels + size_t(y) * size_t(target.pitchPixels);
        if (alpha >= 255) {
            std::fill(row + area.x0, row + area.x1, solid);
            continue;
        }
        for (int x = area.x0; x < area.x1; ++x) {
            row[x] = Blend(row[x], r, g, b, alpha);
        }
    }
}

void BlitScaled(const PixelTarget& target, const PixelRect& dest, const PixelRect& clip, const PixelSource& source,
                int sx, int sy, int sw, int sh, Tint256 tint) {
    const PixelRect area = dest.Intersect(clip);
    if (area.Empty() || sw <= 0 || sh <= 0 || tint.a <= 0) {
        return;
    }
    const int dw = dest.x1 - dest.x0;
    const int dh = dest.y1 - dest.y0;
    std::vector<int> columns(size_t(area.x1 - area.x0));
    for (int x = area.x0; x < area.x1; ++x) {
        // Pixel centres map to source pixel centres.
        const int offset = int((int64_t(x - dest.x0) * 2 + 1) * sw / (int64_t(dw) * 2));
        columns[size_t(x - area.x0)] = std::clamp(sx + offset, 0, source.width - 1);
    }
    const bool white = tint.IsWhite();
    const bool copy = source.opaque && white && tint.a >= 256;
    for (int y = area.y0; y < area.y1; ++y) {
        const int offset = int((int64_t(y - dest.y0) * 2 + 1) * sh / (int64_t(dh) * 2));
        const int row = std::clamp(sy + offset, 0, source.height - 1);
        const uint32_t* src = source.pixels + size_t(row) * size_t(source.pitchPixels);
        uint32_t* dst = target.pixels + size_t(y) * size_t(target.pitchPixels);
        if (copy) {
            for (int x = area.x0; x < area.x1; ++x) {
                dst[x] = src[columns[size_t(x - area.x0)]] | 0xFF000000u;
            }
            continue;
        }
        for (int x = area.x0; x < area.x1; ++x) {
            Put(dst[x], src[columns[size_t(x - area.x0)]], tint, white);
        }
    }
}

void BlitRotated(const PixelTarget& target, const PixelRect& clip, const PixelSource& source, int sx, int sy, int sw,
                 int sh, float centreX, float centreY, float width, float height, float radians, Tint256 tint) {
    if (width <= 0 || height <= 0 || sw <= 0 || sh <= 0) {
        return;
    }
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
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
            const float u = px * cs + py * sn + width / 2;
            const float v = -px * sn + py * cs + height / 2;
            if (u < 0 || v < 0 || u >= width || v >= height) {
                continue;
            }
            const int column = std::clamp(sx + int(u * float(sw) / width), 0, source.width - 1);
            const int row = std::clamp(sy + int(v * float(sh) / height), 0, source.height - 1);
            Put(dst[x], source.pixels[size_t(row) * size_t(source.pitchPixels) + size_t(column)], tint, white);
        }
    }
}

}  // namespace Quenbrook::Platform
