// Drawing built from the backend's primitives: sprites, nine-slices, text, materials and the clip stack.
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/MaterialEffects.h"

namespace Quenbrook::Platform {

namespace {

// Splits a length into start border, middle and end border, shrinking the borders when they do not fit.
void SliceAxis(float length, float start, float end, float out[4]) {
    // Both borders shrink by the same factor, so they meet without overlapping: length 10 with
    // borders 12 and 8 halves them, giving edges 0, 6, 6, 10 and an empty middle. Testing borders
    // > 0 avoids a division by zero when there are none.
    const float borders = start + end;
    const float shrink = borders > length && borders > 0 ? length / borders : 1.0f;
    out[0] = 0;
    out[1] = start * shrink;
    out[2] = length - end * shrink;
    out[3] = length;
}

}  // namespace

void Renderer::DrawTexture(const Texture& texture, Rect source, Rect dest, Color tint,
                           float rotationDegrees) {
    // A turned picture can reach outside its unturned rect, so the overlap test is used only at
    // zero rotation. The clip stack holds unshifted rects, which is why `dest` is tested before
    // the view offset is added.
    if (tint.a <= 0 || (rotationDegrees == 0 && ClippedOut(dest)) || ClipEmpty()) {
        return;
    }
    ++drawCalls_;
    DrawTextureImpl(texture, source, Shifted(dest), tint, rotationDegrees);
}

void Renderer::FillRect(Rect dest, Color color) {
    if (color.a <= 0 || ClippedOut(dest) || ClipEmpty()) {
        return;
    }
    ++drawCalls_;
    FillRectImpl(Shifted(dest), color);
}

void Renderer::DrawGlyph(Font& font, int size, char32_t ch, Vector2 topLeft, Color color) {
    // The glyph's extent is not worked out here, so only an empty clip is caught; DrawText tests
    // each glyph's box before it calls this.
    if (color.a <= 0 || ClipEmpty()) {
        return;
    }
    ++drawCalls_;
    DrawGlyphImpl(font, size, ch, topLeft + viewOffset_, color);
}

bool Renderer::ClipEmpty() const {
    // Looking at the top entry is enough, because PushClip has already intersected it with the
    // ones below.
    return !clips_.empty() && (clips_.back().width <= 0 || clips_.back().height <= 0);
}

void Renderer::DrawSprite(const Sprite& sprite, Rect dest, Color tint, float rotationDegrees) {
    if (sprite.texture) {
        DrawTexture(*sprite.texture, sprite.rect, dest, tint, rotationDegrees);
    }
}

void Renderer::DrawNineSlice(const Sprite& sprite, Rect dest, Color tint, float borderScale,
                             bool fillCenter) {
    if (!sprite.texture) {
        return;
    }
    const SpriteBorder& b = sprite.border;
    // Source edges run top to bottom in the texture; destination edges bottom to top on screen.
    const float srcX[4] = {sprite.rect.x, sprite.rect.x + b.left, sprite.rect.xMax() - b.right,
                           sprite.rect.xMax()};
    const float srcY[4] = {sprite.rect.y, sprite.rect.y + b.top, sprite.rect.yMax() - b.bottom,
                           sprite.rect.yMax()};
    float dstX[4];
    float dstY[4];
    // `borderScale` applies to the destination only; the source borders stay in texture pixels.
    SliceAxis(dest.width, b.left * borderScale, b.right * borderScale, dstX);
    SliceAxis(dest.height, b.top * borderScale, b.bottom * borderScale, dstY);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !fillCenter) {
                continue;
            }
            const Rect source{srcX[column], srcY[row], srcX[column + 1] - srcX[column],
                              srcY[row + 1] - srcY[row]};
            // dstY counts down from the top edge while y grows upwards. With dest y 100, height 60
            // and dstY 0, 10, 50, 60, row 0 has its top at 160 and its target at y 150, height 10.
            const float top = dest.yMax() - dstY[row];
            const float height = dstY[row + 1] - dstY[row];
            const Rect target{dest.x + dstX[column], top - height, dstX[column + 1] - dstX[column], height};
            // Missing borders and a middle squeezed to nothing give empty cells, which must not
            // reach the backend or count as draw calls.
            if (source.width > 0 && source.height > 0 && target.width > 0 && target.height > 0) {
                DrawTexture(*sprite.texture, source, target, tint);
            }
        }
    }
}

void Renderer::DrawText(const TextLayoutResult& layout, const TextSettings& settings, Rect box, Color color,
                        float scale) {
    if (!settings.font || color.a <= 0 || scale <= 0) {
        return;
    }
    // Glyph images come in whole pixel sizes, at least 1, while positions below use the exact
    // scale: font size 15 at scale 1.5 is drawn at 23 but spaced as 22.5.
    const int pixelSize = std::max(1, int(std::lround(float(settings.fontSize) * scale)));
    const float lineHeight = settings.font->LineHeight(settings.fontSize) * scale;
    for (const PlacedGlyph& glyph : layout.glyphs) {
        if (glyph.ch == U'\n' || glyph.ch == U' ') {
            continue;
        }
        // Layout y runs down from the top of the box, so it is subtracted from yMax.
        const Vector2 topLeft{box.x + glyph.x * scale, box.yMax() - glyph.y * scale};
        if (!ClippedOut({topLeft.x, topLeft.y - lineHeight, glyph.advance * scale, lineHeight})) {
            DrawGlyph(*settings.font, pixelSize, glyph.ch, topLeft, color);
        }
    }
}

void Renderer::DrawMaterial(const Material& material, Rect dest, Color tint) {
    if (const MaterialEffects::Effect* effect = MaterialEffects::Find(material.shader)) {
        (*effect)(*this, material, dest, tint);
    } else {
        FillRect(dest, tint);
    }
}

void Renderer::PushClip(Rect clip) {
    // Each entry is the intersection of all clips so far, so a nested clip can't widen its parent
    // and PopClip restores the outer one by dropping one entry.
    clips_.push_back(clips_.empty() ? clip : clips_.back().Intersect(clip));
    ApplyCurrentClip();
}

void Renderer::PopClip() {
    if (!clips_.empty()) {
        clips_.pop_back();
    }
    ApplyCurrentClip();
}

void Renderer::SetViewOffset(Vector2 offset) {
    viewOffset_ = offset;
    // The backend holds the clip in shifted coordinates, so it must be handed over again when the
    // offset changes.
    ApplyCurrentClip();
}

void Renderer::ApplyCurrentClip() {
    if (clips_.empty()) {
        ApplyClip(nullptr);
        return;
    }
    const Rect shifted = Shifted(clips_.back());
    ApplyClip(&shifted);
}

bool Renderer::ClippedOut(Rect dest) const {
    if (clips_.empty()) {
        return false;
    }
    const Rect overlap = clips_.back().Intersect(dest);
    // A rect that merely touches the clip's edge shares no area with it and counts as clipped out.
    return overlap.width <= 0 || overlap.height <= 0;
}

void Renderer::ResetFrameState() {
    // The view offset is deliberately not reset, since it lasts across frames.
    clips_.clear();
    drawCalls_ = 0;
    ApplyClip(nullptr);
}

}  // namespace Quenbrook::Platform
