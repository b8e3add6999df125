// The drawing contract of the engine: textures, nine-slices, solid rects, text, clipping and materials.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/text/TextLayout.h"

namespace Quenbrook::Platform {

// Coordinates are screen pixels in the engine's y-up convention: (0, 0) is the bottom-left corner of
// the screen. Texture regions are in texture pixels from the texture's top-left corner. Every colour
// is a tint with straight alpha; the alpha of a draw is the tint's alpha.
class Renderer {
  public:
    virtual ~Renderer() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Starts a frame cleared to `clear`; ends any clipping left from the previous frame.
    virtual void BeginFrame(Color clear) = 0;
    // Shows (window) or completes (offscreen) the frame.
    virtual void EndFrame() = 0;

    // Draws region `source` of `texture` into `dest`, turned by `rotationDegrees` counter-clockwise
    // about the centre of `dest`. Invisible (alpha 0) and clipped-out draws are skipped.
    void DrawTexture(const Texture& texture, Rect source, Rect dest, Color tint, float rotationDegrees = 0);
    void FillRect(Rect dest, Color color);
    // Draws one glyph (`size` in pixels) whose image's top-left corner is at `topLeft`.
    void DrawGlyph(Font& font, int size, char32_t ch, Vector2 topLeft, Color color);

    void DrawSprite(const Sprite& sprite, Rect dest, Color tint, float rotationDegrees = 0);
    // Corners keep their size (borders x `borderScale`, shrunk when `dest` is too small), edges
    // stretch along one axis, the centre both ways; `fillCenter` false leaves the centre empty.
    void DrawNineSlice(const Sprite& sprite, Rect dest, Color tint, float borderScale = 1,
                       bool fillCenter = true);
    // Draws a laid-out text into `box` on screen. The layout was made in units that `scale` turns into
    // pixels (a canvas's scale), so line breaks stay those of the layout at any screen size.
    void DrawText(const TextLayoutResult& layout, const TextSettings& settings, Rect box, Color color,
                  float scale = 1);
    // Draws `dest` with the material's effect (MaterialEffects); unknown effects fill with `tint`.
    void DrawMaterial(const Material& material, Rect dest, Color tint);

    // Clipping for scroll views: draws outside the intersection of all pushed rects are cut off.
    void PushClip(Rect clip);
    void PopClip();
    bool HasClip() const { return !clips_.empty(); }
    // True when `dest` lies wholly outside the current clip (nothing of it would show).
    bool ClippedOut(Rect dest) const;

    // Draw calls since BeginFrame (texture, rect and glyph draws), for tests and benchmarks.
    int DrawCallCount() const { return drawCalls_; }

    // Every draw and clip lands `offset` pixels away from where it is asked for, as seen by a camera
    // that moved the other way; the frame's clear still covers the whole output. Callers keep working in
    // unshifted coordinates (clip tests included). Kept across frames until set again.
    void SetViewOffset(Vector2 offset);
    Vector2 ViewOffset() const { return viewOffset_; }

  protected:
    // The backend's primitives, called only for visible draws that are not wholly clipped out.
    virtual void DrawTextureImpl(const Texture& texture, Rect source, Rect dest, Color tint,
                                 float rotationDegrees) = 0;
    virtual void FillRectImpl(Rect dest, Color color) = 0;
    virtual void DrawGlyphImpl(Font& font, int size, char32_t ch, Vector2 topLeft, Color color) = 0;
    // Backends apply the current clip (null: none); an empty rect clips everything.
    virtual void ApplyClip(const Rect* clip) = 0;
    void ResetFrameState();

  private:
    bool ClipEmpty() const;
    // Hands the backend the current clip in output coordinates (the view offset applied).
    void ApplyCurrentClip();

    Rect Shifted(Rect rect) const {
        return {rect.x + viewOffset_.x, rect.y + viewOffset_.y, rect.width, rect.height};
    }

    std::vector<Rect> clips_;
    int drawCalls_ = 0;
    Vector2 viewOffset_{};
};

}  // namespace Quenbrook::Platform
