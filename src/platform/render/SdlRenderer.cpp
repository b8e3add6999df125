// SDL_Renderer drawing: y-up engine coordinates are flipped to SDL's y-down at this one place.
#include "platform/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "platform/text/FontCaches.h"

namespace Quenbrook::Platform {

namespace {

Uint8 Channel(float value) {
    // Clamping comes first because a value outside 0 to 1 would wrap in the 8-bit result; 0.5
    // becomes 128.
    return Uint8(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

void Tint(SDL_Texture* texture, Color color) {
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, int width, int height)
    : renderer_(renderer), width_(width), height_(height) {
    // Both callbacks capture `this`, so the destructor has to unregister them. They drop the
    // cached SDL textures belonging to a given texture or font id.
    textureToken_ = TextureCaches::Add([this](uint64_t id) { DropTexture(id); });
    fontToken_ = FontCaches::Add([this](uint64_t id) { DropFont(id); });
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    TextureCaches::Remove(textureToken_);
    FontCaches::Remove(fontToken_);
    // Textures go before the renderer, because SDL_DestroyRenderer frees the textures that belong
    // to it and their pointers would then dangle.
    for (auto& [id, texture] : textures_) {
        SDL_DestroyTexture(texture);
    }
    for (auto& [key, glyphs] : glyphs_) {
        for (auto& [ch, glyph] : glyphs) {
            if (glyph.texture) {
                SDL_DestroyTexture(glyph.texture);
            }
        }
    }
    SDL_DestroyRenderer(renderer_);
}

int SdlRenderer::Width() const {
    return width_;
}
int SdlRenderer::Height() const {
    return height_;
}

void SdlRenderer::SetOutputSize(int width, int height) {
    width_ = width;
    height_ = height;
}

void SdlRenderer::BeginFrame(Color clear) {
    ResetFrameState();
    SDL_SetRenderDrawColor(renderer_, Channel(clear.r), Channel(clear.g), Channel(clear.b), Channel(clear.a));
    SDL_RenderClear(renderer_);
}

void SdlRenderer::EndFrame() {
    SDL_RenderPresent(renderer_);
}

void SdlRenderer::ApplyClip(const Rect* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Edges round outwards so that partly covered pixels stay visible: 10.4 to 20.2 becomes 10 to
    // 21. An empty clip at 10.4 can thus become one pixel wide, but Renderer has already dropped
    // draws under an empty clip.
    const int x0 = int(std::floor(clip->x));
    const int x1 = int(std::ceil(clip->xMax()));
    const int top = int(std::floor(ScreenY(clip->y, clip->height)));
    const int bottom = int(std::ceil(float(height_) - clip->y));
    const SDL_Rect rect{x0, top, x1 - x0, bottom - top};
    SDL_RenderSetClipRect(renderer_, &rect);
}

SDL_Texture* SdlRenderer::Upload(const Texture& texture) {
    auto found = textures_.find(texture.Id());
    if (found != textures_.end()) {
        return found->second;
    }
    SDL_Texture* uploaded = SDL_CreateTextureFromSurface(renderer_, texture.Surface());
    if (uploaded) {
        SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
    }
    // A failed upload is stored as null too, so it is not tried again on every draw; DropTexture
    // clears the entry.
    textures_[texture.Id()] = uploaded;
    return uploaded;
}

void SdlRenderer::DrawTextureImpl(const Texture& texture, Rect source, Rect dest, Color tint,
                                  float rotationDegrees) {
    SDL_Texture* uploaded = Upload(texture);
    if (!uploaded) {
        return;
    }
    // Colour and alpha modulation stay set on the shared SDL texture, so each draw must set its
    // own.
    Tint(uploaded, tint);
    // Opaque pictures at full alpha are copied: much cheaper than blending, above all in software.
    SDL_SetTextureBlendMode(uploaded,
                            texture.IsOpaque() && tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Rect src{int(std::lround(source.x)), int(std::lround(source.y)), int(std::lround(source.width)),
                       int(std::lround(source.height))};
    // ScreenY turns the bottom edge into SDL's top edge: on an output 540 high, y 100 with height
    // 50 lands at 390.
    const SDL_FRect dst{dest.x, ScreenY(dest.y, dest.height), dest.width, dest.height};
    if (rotationDegrees == 0) {
        SDL_RenderCopyF(renderer_, uploaded, &src, &dst);
    } else {
        // SDL turns clockwise for positive angles, hence the minus sign; the null centre means the
        // middle of `dst`.
        SDL_RenderCopyExF(renderer_, uploaded, &src, &dst, -double(rotationDegrees), nullptr, SDL_FLIP_NONE);
    }
}

void SdlRenderer::FillRectImpl(Rect dest, Color color) {
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    // The pixels whose centres lie inside, as the offscreen backend fills them: abutting rects (the bands
    // of a slit wipe) then meet without seams or overlaps whatever their fractions.
    const float top = ScreenY(dest.y, dest.height);
    // A pixel belongs to the rect when its centre does. A rect from 10.3 to 20.5 fills pixels 10
    // to 19, and a neighbour starting at 20.5 begins at pixel 20.
    const int x0 = int(std::ceil(dest.x - 0.5f));
    const int y0 = int(std::ceil(top - 0.5f));
    const SDL_Rect dst{x0, y0, int(std::ceil(dest.xMax() - 0.5f)) - x0,
                       int(std::ceil(top + dest.height - 0.5f)) - y0};
    // A rect too thin to contain a pixel centre comes out with zero size and draws nothing.
    if (dst.w > 0 && dst.h > 0) {
        SDL_RenderFillRect(renderer_, &dst);
    }
}

const SdlRenderer::Glyph& SdlRenderer::GlyphFor(Font& font, int size, char32_t ch) {
    // The size takes the low 16 bits and the font id the rest, so font 3 at size 24 has key 196632
    // and DropFont gets 3 back by shifting.
    auto& glyphs = glyphs_[(font.Id() << 16) | uint64_t(size & 0xFFFF)];
    auto found = glyphs.find(ch);
    if (found != glyphs.end()) {
        return found->second;
    }
    // A glyph without an image is cached with a null texture as well, so it is rendered only once
    // per font and size.
    Glyph glyph;
    if (SDL_Surface* image = font.RenderGlyph(ch, size)) {
        glyph.texture = SDL_CreateTextureFromSurface(renderer_, image);
        glyph.width = image->w;
        glyph.height = image->h;
        // The texture has its own copy of the pixels, so the surface can be freed even if creating
        // the texture failed.
        SDL_FreeSurface(image);
        if (glyph.texture) {
            SDL_SetTextureBlendMode(glyph.texture, SDL_BLENDMODE_BLEND);
        }
    }
    // References to unordered_map elements survive rehashing, so the returned glyph stays valid
    // until DropFont erases its entry.
    return glyphs.emplace(ch, glyph).first->second;
}

void SdlRenderer::DrawGlyphImpl(Font& font, int size, char32_t ch, Vector2 topLeft, Color color) {
    const Glyph& glyph = GlyphFor(font, size, ch);
    if (!glyph.texture) {
        return;
    }
    Tint(glyph.texture, color);
    // Whole pixels keep glyph edges crisp.
    const SDL_Rect dst{int(std::lround(topLeft.x)), int(std::lround(float(height_) - topLeft.y)), glyph.width,
                       glyph.height};
    SDL_RenderCopy(renderer_, glyph.texture, nullptr, &dst);
}

size_t SdlRenderer::CachedGlyphCount() const {
    size_t count = 0;
    for (const auto& [key, glyphs] : glyphs_) {
        // Glyphs cached with a null texture are counted too.
        count += glyphs.size();
    }
    return count;
}

void SdlRenderer::DropTexture(uint64_t textureId) {
    auto found = textures_.find(textureId);
    if (found != textures_.end()) {
        if (found->second) {
            SDL_DestroyTexture(found->second);
        }
        // Erasing the entry matters as much as freeing the texture: Upload would otherwise return
        // the dangling pointer for this id.
        textures_.erase(found);
    }
}

void SdlRenderer::DropFont(uint64_t fontId) {
    for (auto it = glyphs_.begin(); it != glyphs_.end();) {
        // One font can have an entry for each size it was drawn at, so the whole map is searched.
        if ((it->first >> 16) == fontId) {
            for (auto& [ch, glyph] : it->second) {
                if (glyph.texture) {
                    SDL_DestroyTexture(glyph.texture);
                }
            }
            // Erasing invalidates the current iterator, so the loop goes on from the one erase
            // returns.
            it = glyphs_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Quenbrook::Platform
