// Line breaking and placement: words wrap at spaces (for fonts that keep words), wide scripts anywhere.
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Utf16.h"

namespace Quenbrook::Platform {

namespace {

constexpr size_t NONE = size_t(-1);
constexpr float FIT_TOLERANCE = 0.01f;  // a line exactly as wide as the box fits despite rounding

bool IsSpace(char32_t ch) {
    return ch == U' ' || ch == U'\t' || ch == 0x3000;
}

// Decodes the character at `i`; an unpaired surrogate stands for itself as one unit.
char32_t Decode(std::u16string_view text, size_t i, size_t& length) {
    const char16_t unit = text[i];
    if (IsHighSurrogate(unit) && i + 1 < text.size()) {
        const char16_t low = text[i + 1];
        if (IsLowSurrogate(low)) {
            length = 2;
            return 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
        }
    }
    length = 1;
    return unit;
}

// Breaks lines from a line start on. The state at every line start is that of a fresh start there (the
// glyphs carried down are placed as if laid out anew and checked against the width again), so laying a
// text out from any of its line starts gives the same lines as the whole layout: that lets a layout be
// extended from its last line and a text be walked line by line.
class LineBreaker {
  public:
    LineBreaker(const TextSettings& settings, float width, TextLayoutResult& out)
        : settings_(settings), limit_(width + FIT_TOLERANCE), out_(out) {
        keepWords_ = settings.font->KeepsWordsTogether();
    }

    // Lays text[from..] out after the lines already in `out`, the first new line beginning at `from`;
    // with `maxLines`, stops as soon as that many new lines have begun.
    void Run(std::u16string_view text, size_t from, size_t maxLines = NONE) {
        maxLines_ = maxLines;
        StartLine(uint32_t(from), out_.glyphs.size());
        for (size_t i = from; i < text.size() && !Full();) {
            size_t length = 1;
            const char32_t ch = Decode(text, i, length);
            Add(ch, uint32_t(i), uint32_t(i + length));
            i += length;
        }
        FinishLine(out_.glyphs.size());
    }

    // The first glyph of each line begun by Run, in order.
    const std::vector<size_t>& LineFirstGlyphs() const { return lineFirstGlyph_; }

  private:
    bool Full() const { return maxLines_ != NONE && lineFirstGlyph_.size() >= maxLines_; }

    void Add(char32_t ch, uint32_t index, uint32_t nextIndex) {
        if (ch == U'\n') {
            out_.glyphs.push_back({ch, index, penX_, 0, 0});
            FinishLine(out_.glyphs.size());
            StartLine(nextIndex, out_.glyphs.size());
            return;
        }
        const float advance = settings_.font->Advance(ch, settings_.fontSize);
        if (keepWords_ && InLine() && CanBreakBetween(out_.glyphs.back().ch, ch)) {
            breakAt_ = out_.glyphs.size();
        }
        const bool hangs = keepWords_ && IsSpace(ch);  // spaces at a line end take no room
        if (settings_.wrap && !hangs && InLine() && penX_ + advance > limit_) {
            BreakBefore(keepWords_ && breakAt_ != NONE ? breakAt_ : out_.glyphs.size(), index);
            // The word carried down may leave no room for this character either.
            if (InLine() && penX_ + advance > limit_) {
                BreakBefore(out_.glyphs.size(), index);
            }
        }
        out_.glyphs.push_back({ch, index, penX_, 0, advance});
        penX_ += advance;
    }

    bool InLine() const { return out_.glyphs.size() > lineFirstGlyph_.back(); }

    static bool CanBreakBetween(char32_t before, char32_t after) {
        if (IsSpace(before)) {
            return !IsSpace(after);
        }
        return TextLayout::IsWideScript(before) || TextLayout::IsWideScript(after);
    }

    void StartLine(uint32_t startIndex, size_t firstGlyph) {
        out_.lines.push_back({startIndex, 0, 0});
        lineFirstGlyph_.push_back(firstGlyph);
        breakAt_ = NONE;
        penX_ = 0;
    }

    // Ends the current line before glyph `first`, which begins the next line with the ones after it.
    void BreakBefore(size_t first, uint32_t currentIndex) {
        FinishLine(first);
        const bool moved = first < out_.glyphs.size();
        StartLine(moved ? out_.glyphs[first].index : currentIndex, first);
        for (size_t g = first; g < out_.glyphs.size(); ++g) {
            out_.glyphs[g].x = penX_;
            penX_ += out_.glyphs[g].advance;
        }
    }

    void FinishLine(size_t endGlyph) {
        float width = 0;
        for (size_t g = lineFirstGlyph_.back(); g < endGlyph; ++g) {
            const PlacedGlyph& glyph = out_.glyphs[g];
            if (glyph.ch != U'\n' && !(keepWords_ && IsSpace(glyph.ch))) {
                width = std::max(width, glyph.x + glyph.advance);
            }
        }
        out_.lines.back().width = width;
    }

    const TextSettings& settings_;
    float limit_;
    TextLayoutResult& out_;
    bool keepWords_ = false;
    float penX_ = 0;
    size_t breakAt_ = NONE;  // first glyph of the next line if the current one must break
    size_t maxLines_ = NONE;
    std::vector<size_t> lineFirstGlyph_;
};

float HorizontalOffset(TextAnchor anchor, float boxWidth, float lineWidth) {
    switch (anchor) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return (boxWidth - lineWidth) / 2;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return boxWidth - lineWidth;
        default:
            return 0;
    }
}

float VerticalOffset(TextAnchor anchor, float boxHeight, float textHeight) {
    switch (anchor) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return (boxHeight - textHeight) / 2;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return boxHeight - textHeight;
        default:
            return 0;
    }
}

// Places lines [from, end), whose first glyphs are `firstGlyphs` in order, after lines that are placed
// already and are `keptWidth` wide at most. When the text's top moves (a text not aligned to the top of
// its box), the lines before `from` move with it.
void Place(const TextSettings& settings, float width, float height, size_t from,
           const std::vector<size_t>& firstGlyphs, float keptWidth, TextLayoutResult& out) {
    const float lineHeight = settings.font->LineHeight(settings.fontSize);
    const float step = lineHeight * settings.lineSpacing;
    out.height = lineHeight + step * float(out.lines.size() - 1);
    const float top = VerticalOffset(settings.alignment, height, out.height);
    if (from > 0 && out.lines[0].y != top) {
        const float shift = top - out.lines[0].y;
        for (size_t k = 0; k < from; ++k) {
            out.lines[k].y += shift;
        }
        for (size_t g = 0; g < firstGlyphs[0]; ++g) {
            out.glyphs[g].y += shift;
        }
    }
    float widest = keptWidth;
    for (size_t k = from; k < out.lines.size(); ++k) {
        LaidOutLine& line = out.lines[k];
        line.y = top + step * float(k);
        if (k + 1 == out.lines.size()) {
            out.widthBeforeLastLine = widest;
        }
        widest = std::max(widest, line.width);
        const float left = HorizontalOffset(settings.alignment, width, line.width);
        const size_t end = k + 1 < out.lines.size() ? firstGlyphs[k + 1 - from] : out.glyphs.size();
        for (size_t g = firstGlyphs[k - from]; g < end; ++g) {
            out.glyphs[g].x += left;
            out.glyphs[g].y = line.y;
        }
    }
    out.width = widest;
}

void RequireFont(const TextSettings& settings) {
    if (!settings.font) {
        throw std::invalid_argument("text layout without a font");
    }
}

}  // namespace

std::vector<uint32_t> TextLayoutResult::LineStarts() const {
    std::vector<uint32_t> starts;
    starts.reserve(lines.size());
    for (const LaidOutLine& line : lines) {
        starts.push_back(line.startIndex);
    }
    return starts;
}

void TextLayout::Layout(std::u16string_view text, const TextSettings& settings, float width, float height,
                        TextLayoutResult& out) {
    RequireFont(settings);
    out.lines.clear();
    out.glyphs.clear();
    LineBreaker breaker(settings, width, out);
    breaker.Run(text, 0);
    Place(settings, width, height, 0, breaker.LineFirstGlyphs(), 0, out);
}

void TextLayout::Extend(std::u16string_view text, const TextSettings& settings, float width, float height,
                        TextLayoutResult& out) {
    RequireFont(settings);
    if (out.lines.empty() || out.lines.back().startIndex > text.size()) {
        Layout(text, settings, width, height, out);
        return;
    }
    // The last line may take more characters or break: it is laid out again from its start.
    const uint32_t from = out.lines.back().startIndex;
    const auto firstGlyph =
        std::lower_bound(out.glyphs.begin(), out.glyphs.end(), from,
                         [](const PlacedGlyph& glyph, uint32_t index) { return glyph.index < index; });
    out.glyphs.erase(firstGlyph, out.glyphs.end());
    out.lines.pop_back();
    const size_t kept = out.lines.size();
    LineBreaker breaker(settings, width, out);
    breaker.Run(text, from);
    Place(settings, width, height, kept, breaker.LineFirstGlyphs(), out.widthBeforeLastLine, out);
}

size_t TextLayout::NextLineStart(std::u16string_view text, const TextSettings& settings, float width) {
    RequireFont(settings);
    thread_local TextLayoutResult scratch;
    scratch.lines.clear();
    scratch.glyphs.clear();
    LineBreaker breaker(settings, width, scratch);
    breaker.Run(text, 0, 2);
    return scratch.lines.size() > 1 ? scratch.lines[1].startIndex : std::u16string_view::npos;
}

TextLayoutResult TextLayout::Layout(std::u16string_view text, const TextSettings& settings, float width,
                                    float height) {
    TextLayoutResult out;
    Layout(text, settings, width, height, out);
    return out;
}

float TextLayout::PreferredWidth(std::u16string_view text, const TextSettings& settings) {
    thread_local TextLayoutResult scratch;
    TextSettings unwrapped = settings;
    unwrapped.wrap = false;
    unwrapped.alignment = TextAnchor::UpperLeft;
    Layout(text, unwrapped, 0, 0, scratch);
    return scratch.width;
}

float TextLayout::PreferredHeight(std::u16string_view text, const TextSettings& settings, float width) {
    thread_local TextLayoutResult scratch;
    TextSettings upper = settings;
    upper.alignment = TextAnchor::UpperLeft;
    Layout(text, upper, width, 0, scratch);
    return scratch.height;
}

bool TextLayout::IsWideScript(char32_t ch) {
    return (ch >= 0x1100 && ch <= 0x11FF) || (ch >= 0x2E80 && ch <= 0x9FFF) ||
           (ch >= 0xA000 && ch <= 0xA4CF) || (ch >= 0xAC00 && ch <= 0xD7AF) ||
           (ch >= 0xF900 && ch <= 0xFAFF) || (ch >= 0xFE30 && ch <= 0xFE4F) ||
           (ch >= 0xFF00 && ch <= 0xFFEF) || (ch >= 0x20000 && ch <= 0x3FFFF);
}

}  // namespace Quenbrook::Platform
