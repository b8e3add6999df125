// Software drawing into an XRGB8888 picture in memory: screenshots and pixel tests, no display needed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <unordered_map>

#include "platform/render/Renderer.h"
#include "platform/render/SoftwareBlit.h"

struct SDL_Surface;

namespace Quenbrook::Platform {

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    constexpr bool operator==(const Rgb&) const = default;
};

// Draws with the engine's own integer pixel loops (nearest-neighbour scaling, straight-alpha blending),
// so frames are identical on every machine and fast enough for whole screens on one core.
class OffscreenRenderer final : public Renderer {
  public:
    // Throws std::runtime_error when the picture cannot be created.
    OffscreenRenderer(int width, int height);
    ~OffscreenRenderer() override;
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void BeginFrame(Color clear) override;
    void EndFrame() override {}

    // The pixel at column x, row y counted from the TOP of the picture (as in the PNG).
    Rgb ReadPixel(int x, int y) const;
    // Writes the last drawn frame as PNG; throws std::runtime_error naming the file on failure.
    void SavePng(const std::filesystem::path& path) const;
    size_t CachedGlyphCount() const;

  protected:
    void DrawTextureImpl(const Texture& texture, Rect source, Rect dest, Color tint,
                         float rotationDegrees) override;
    void FillRectImpl(Rect dest, Color color) override;
    void DrawGlyphImpl(Font& font, int size, char32_t ch, Vector2 topLeft, Color color) override;
    void ApplyClip(const Rect* clip) override;

  private:
    // Pixels whose centres lie inside `rect` (engine coordinates), rows from the top.
    PixelRect ToPixels(Rect rect) const;
    PixelTarget Target() const;
    SDL_Surface* GlyphFor(Font& font, int size, char32_t ch);
    void DropFont(uint64_t fontId);

    SDL_Surface* surface_;
    int width_;
    int height_;
    PixelRect clip_;
    std::unordered_map<uint64_t, std::unordered_map<char32_t, SDL_Surface*>> glyphs_;  // font id << 16 | size
    int fontToken_;
};

}  // namespace Quenbrook::Platform
