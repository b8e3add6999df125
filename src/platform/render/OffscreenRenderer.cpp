// Offscreen backend: the engine's pixel loops over an XRGB8888 SDL surface (saved with SDL2_image).
#include "platform/render/OffscreenRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/text/FontCaches.h"

namespace Quenbrook::Platform {

namespace {

// Draws fills, textures and glyphs into an in-memory SDL surface by converting engine coordinates
// and colours to pixel form and handing them to the blit loops. Engine y points up while rows
// count from the top, so each drawing path flips y using the height. ApplyClip stores the clip in
// pixels, and later draws are limited to it. Glyph images are rendered on first use and kept per
// font and size until FontCaches reports the font gone or the renderer is destroyed.
int Channel255(float value) {
    return int(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}
// Tints use 256 for full strength, where fills use 255: 1.0 becomes 256 and 0.5 becomes 128.
int Channel256(float value) {
    return int(std::lround(std::clamp(value, 0.0f, 1.0f) * 256.0f));
}

Tint256 ToTint(Color c) {
    return {Channel256(c.r), Channel256(c.g), Channel256(c.b), Channel256(c.a)};
}

// The pitch is in bytes and may include padding, so rows are stepped by pitch / 4 pixels rather
// than by the width.
PixelSource SourceOf(const SDL_Surface* surface, bool opaque) {
    return {static_cast<const uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h,
            opaque};
}

}  // namespace

OffscreenRenderer::OffscreenRenderer(int width, int height)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888)),
      width_(width),
      height_(height),
      clip_{0, 0, width, height} {
    if (!surface_) {
        throw std::runtime_error(std::string("cannot create offscreen picture: ") + SDL_GetError());
    }
    // Registered last, so a constructor that throws leaves no callback pointing at a dead
    // renderer.
    fontToken_ = FontCaches::Add([this](uint64_t id) { DropFont(id); });
}

OffscreenRenderer::~OffscreenRenderer() {
    // The callback captures this, so it is removed before the glyphs it would free are gone.
    FontCaches::Remove(fontToken_);
    for (auto& [key, glyphs] : glyphs_) {
        for (auto& [ch, glyph] : glyphs) {
            SDL_FreeSurface(glyph);
        }
    }
    SDL_FreeSurface(surface_);
}

PixelTarget OffscreenRenderer::Target() const {
    return {static_cast<uint32_t*>(surface_->pixels), surface_->pitch / 4, width_, height_};
}

PixelRect OffscreenRenderer::ToPixels(Rect rect) const {
    const float top = float(height_) - rect.yMax();
    // A pixel belongs to the rect when its centre does, with the far edge excluded. From x = 10.5
    // to 12.5 the bounds are 10 and 12, so columns 10 and 11 are filled; rects sharing an edge
    // neither overlap nor leave a gap.
    return {int(std::ceil(rect.x - 0.5f)), int(std::ceil(top - 0.5f)), int(std::ceil(rect.xMax() - 0.5f)),
            int(std::ceil(top + rect.height - 0.5f))};
}

void OffscreenRenderer::BeginFrame(Color clear) {
    ResetFrameState();
    // Fills the whole picture at alpha 255, ignoring the clip, so nothing of the previous frame
    // shows through.
    BlendFill(Target(), {0, 0, width_, height_}, Channel255(clear.r), Channel255(clear.g),
              Channel255(clear.b), 255);
}

void OffscreenRenderer::ApplyClip(const Rect* clip) {
    const PixelRect whole{0, 0, width_, height_};
    // Cutting the clip to the picture keeps later fills, which are intersected with it, inside the
    // pixel buffer.
    clip_ = clip ? ToPixels(*clip).Intersect(whole) : whole;
}

void OffscreenRenderer::FillRectImpl(Rect dest, Color color) {
    BlendFill(Target(), ToPixels(dest).Intersect(clip_), Channel255(color.r), Channel255(color.g),
              Channel255(color.b), Channel255(color.a));
}

void OffscreenRenderer::DrawTextureImpl(const Texture& texture, Rect source, Rect dest, Color tint,
                                        float rotationDegrees) {
    const PixelSource pixels = SourceOf(texture.Surface(), texture.IsOpaque());
    const int sx = int(std::lround(source.x));
    const int sy = int(std::lround(source.y));
    const int sw = int(std::lround(source.width));
    const int sh = int(std::lround(source.height));
    if (rotationDegrees == 0) {
        // The destination is passed uncut beside the clip, because trimming it here would change
        // the scale between source and destination.
        BlitScaled(Target(), ToPixels(dest), clip_, pixels, sx, sy, sw, sh, ToTint(tint));
        return;
    }
    // Flipping y reverses the sense of rotation, so the counter-clockwise angle is negated: 90
    // degrees becomes about -1.57 radians.
    const float radians = -rotationDegrees * 3.14159265358979323846f / 180.0f;
    const float centreY = float(height_) - (dest.y + dest.height / 2);
    BlitRotated(Target(), clip_, pixels, sx, sy, sw, sh, dest.x + dest.width / 2, centreY, dest.width,
                dest.height, radians, ToTint(tint));
}

SDL_Surface* OffscreenRenderer::GlyphFor(Font& font, int size, char32_t ch) {
    // The font id fills the bits above the low 16, which hold the size; DropFont relies on this
    // layout to find a font's entries.
    auto& glyphs = glyphs_[(font.Id() << 16) | uint64_t(size & 0xFFFF)];
    auto found = glyphs.find(ch);
    if (found != glyphs.end()) {
        return found->second;
    }
    SDL_Surface* image = font.RenderGlyph(ch, size);
    // A null image is stored too, so a glyph that could not be rendered is not tried again on each
    // draw.
    glyphs.emplace(ch, image);
    return image;
}

void OffscreenRenderer::DrawGlyphImpl(Font& font, int size, char32_t ch, Vector2 topLeft, Color color) {
    SDL_Surface* glyph = GlyphFor(font, size, ch);
    if (!glyph) {
        return;
    }
    // Whole pixels keep glyph edges crisp.
    const int x = int(std::lround(topLeft.x));
    const int y = int(std::lround(float(height_) - topLeft.y));
    const PixelRect dest{x, y, x + glyph->w, y + glyph->h};
    BlitScaled(Target(), dest, clip_, SourceOf(glyph, false), 0, 0, glyph->w, glyph->h, ToTint(color));
}

Rgb OffscreenRenderer::ReadPixel(int x, int y) const {
    // Outside the picture the result is black, the default Rgb.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {};
    }
    const uint32_t pixel = Target().pixels[size_t(y) * size_t(surface_->pitch / 4) + size_t(x)];
    return {uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel)};
}

void OffscreenRenderer::SavePng(const std::filesystem::path& path) const {
    if (IMG_SavePNG(surface_, path.string().c_str()) != 0) {
        throw std::runtime_error("cannot write " + path.string() + ": " + IMG_GetError());
    }
}

size_t OffscreenRenderer::CachedGlyphCount() const {
    size_t count = 0;
    for (const auto& [key, glyphs] : glyphs_) {
        count += glyphs.size();
    }
    return count;
}

void OffscreenRenderer::DropFont(uint64_t fontId) {
    for (auto it = glyphs_.begin(); it != glyphs_.end();) {
        if ((it->first >> 16) == fontId) {
            for (auto& [ch, glyph] : it->second) {
                SDL_FreeSurface(glyph);
            }
            // erase returns the next entry, so the loop advances only in the other branch; the
            // surfaces are freed first because the map holds bare pointers.
            it = glyphs_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Quenbrook::Platform
