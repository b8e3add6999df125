// The null drawing backend: draws nothing and records what was asked of it (headless runs, order tests).
#pragma once

#include <string>
#include <vector>

#include "platform/render/Renderer.h"

namespace Quenbrook::Platform {

class RecordingRenderer final : public Renderer {
  public:
    enum class DrawKind { Texture, Rect, Glyph };
    struct Record {
        DrawKind kind;
        std::string name;  // texture name; the character (UTF-8) for glyphs; empty for rects
        Rect dest;
        Color color;
    };

    RecordingRenderer(int width = 960, int height = 540) : width_(width), height_(height) {}

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    void BeginFrame(Color clear) override;
    void EndFrame() override { ++frames_; }

    // What the current (or last) frame drew, in drawing order; invisible and clipped-out draws are left out.
    const std::vector<Record>& Records() const { return records_; }
    int FrameCount() const { return frames_; }

  protected:
    void DrawTextureImpl(const Texture& texture, Rect source, Rect dest, Color tint,
                         float rotationDegrees) override;
    void FillRectImpl(Rect dest, Color color) override;
    void DrawGlyphImpl(Font& font, int size, char32_t ch, Vector2 topLeft, Color color) override;
    void ApplyClip(const Rect*) override {}

  private:
    int width_;
    int height_;
    int frames_ = 0;
    std::vector<Record> records_;
};

}  // namespace Quenbrook::Platform
