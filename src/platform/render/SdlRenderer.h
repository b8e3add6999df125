// Drawing through an SDL_Renderer (the window backend's base); caches uploaded textures and glyph images.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Quenbrook::Platform {

class SdlRenderer : public Renderer {
  public:
    ~SdlRenderer() override;

    int Width() const override;
    int Height() const override;
    void BeginFrame(Color clear) override;
    void EndFrame() override;

    size_t CachedGlyphCount() const;

  protected:
    // Takes ownership of `renderer`; `width` x `height` is the output size in pixels.
    SdlRenderer(SDL_Renderer* renderer, int width, int height);
    void DrawTextureImpl(const Texture& texture, Rect source, Rect dest, Color tint,
                         float rotationDegrees) override;
    void FillRectImpl(Rect dest, Color color) override;
    void DrawGlyphImpl(Font& font, int size, char32_t ch, Vector2 topLeft, Color color) override;
    void ApplyClip(const Rect* clip) override;
    void SetOutputSize(int width, int height);
    SDL_Renderer* Handle() const { return renderer_; }

  private:
    struct Glyph {
        SDL_Texture* texture = nullptr;  // null: the glyph draws nothing
        int width = 0;
        int height = 0;
    };

    SDL_Texture* Upload(const Texture& texture);
    const Glyph& GlyphFor(Font& font, int size, char32_t ch);
    void DropTexture(uint64_t textureId);
    void DropFont(uint64_t fontId);
    float ScreenY(float y, float height) const { return float(height_) - (y + height); }

    SDL_Renderer* renderer_;
    int width_;
    int height_;
    std::unordered_map<uint64_t, SDL_Texture*> textures_;
    // key: font id << 16 | size; inner key: character
    std::unordered_map<uint64_t, std::unordered_map<char32_t, Glyph>> glyphs_;
    int textureToken_;
    int fontToken_;
};

}  // namespace Quenbrook::Platform
