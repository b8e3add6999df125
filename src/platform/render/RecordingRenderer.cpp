// Recording backend: keeps a list of draws instead of pixels.
#include "platform/render/RecordingRenderer.h"

#include "platform/core/Utf16.h"

namespace Quenbrook::Platform {

// Records are emptied when a frame starts, not when it ends, so a test can still read them after
// EndFrame.
void RecordingRenderer::BeginFrame(Color) {
    ResetFrameState();
    records_.clear();
}

void RecordingRenderer::DrawTextureImpl(const Texture& texture, Rect, Rect dest, Color tint, float) {
    records_.push_back({DrawKind::Texture, texture.Name(), dest, tint});
}

void RecordingRenderer::FillRectImpl(Rect dest, Color color) {
    records_.push_back({DrawKind::Rect, {}, dest, color});
}

void RecordingRenderer::DrawGlyphImpl(Font& font, int size, char32_t ch, Vector2 topLeft, Color color) {
    std::u16string unit;
    // Characters beyond 16 bits need a surrogate pair: U+1F600 leaves 0xF600, giving 0xD83D and
    // 0xDE00.
    if (ch > 0xFFFF) {
        unit += char16_t(0xD800 + ((ch - 0x10000) >> 10));
        unit += char16_t(0xDC00 + ((ch - 0x10000) & 0x3FF));
    } else {
        unit += char16_t(ch);
    }
    const float height = font.LineHeight(size);
    // The y axis points up, so the rect starts one line height below the glyph's top: top 100,
    // height 20 gives y 80.
    records_.push_back({DrawKind::Glyph,
                        ToUtf8(unit),
                        {topLeft.x, topLeft.y - height, font.Advance(ch, size), height},
                        color});
}

}  // namespace Quenbrook::Platform
