// Lays text out in a box: line breaks, line starts as UTF-16 indexes, glyph positions, preferred size.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/text/Font.h"

namespace Quenbrook::Platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextSettings {
    Font* font = nullptr;   // not owned; required
    int fontSize = 14;      // pixels
    float lineSpacing = 1;  // multiple of the font's line height between line tops
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // false: only line feeds break lines
};

// Positions are in pixels from the box's top-left corner, x to the right and y downwards.
struct PlacedGlyph {
    char32_t ch = 0;
    uint32_t index = 0;  // UTF-16 index of the character in the text
    float x = 0;         // pen position (left edge)
    float y = 0;         // top of its line
    float advance = 0;
};

struct LaidOutLine {
    uint32_t startIndex = 0;  // UTF-16 index of the line's first character
    float width = 0;          // without trailing spaces where words wrap at spaces
    float y = 0;              // top of the line
};

struct TextLayoutResult {
    std::vector<LaidOutLine> lines;  // at least one, also for the empty text
    std::vector<PlacedGlyph> glyphs;
    float width = 0;                // widest line
    float height = 0;               // line height + (lines - 1) x line height x spacing
    float widthBeforeLastLine = 0;  // widest line but the last (what Extend keeps)

    std::vector<uint32_t> LineStarts() const;
};

class TextLayout {
  public:
    // Lays `text` out in a box of `width` x `height` pixels. Lines that do not fit the height are
    // kept (they overflow downwards); the height only matters for vertical alignment.
    static void Layout(std::u16string_view text, const TextSettings& settings, float width, float height,
                       TextLayoutResult& out);
    static TextLayoutResult Layout(std::u16string_view text, const TextSettings& settings, float width,
                                   float height);
    // Continues `out`, the layout of a prefix of `text` with the same settings and box, to the whole of
    // `text`: the result is that of Layout, at the cost of the last line and the new characters (and of
    // moving every line when a text that is not aligned to the top of its box gains a line).
    static void Extend(std::u16string_view text, const TextSettings& settings, float width, float height,
                       TextLayoutResult& out);
    // Where the second line of `text` begins, or npos when it is all one line. Laying a text out from one
    // of its line starts gives the lines of the whole layout from there, so this walks a text line by line
    // at the cost of each line.
    static size_t NextLineStart(std::u16string_view text, const TextSettings& settings, float width);

    // Width of the widest line with wrapping off.
    static float PreferredWidth(std::u16string_view text, const TextSettings& settings);
    // Height of the text laid out at `width` (wrapping as the settings say).
    static float PreferredHeight(std::u16string_view text, const TextSettings& settings, float width);

    // True for characters between which a line may break anywhere (kana, kanji, hangul, full-width forms).
    static bool IsWideScript(char32_t ch);
};

}  // namespace Quenbrook::Platform
