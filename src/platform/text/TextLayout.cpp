// Line breaking and placement: words wrap at spaces (for fonts that keep words), wide scripts anywhere.
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <stdexcept>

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
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size()) {
        const char16_t low = text[i + 1];
        if (low >= 0xDC00 && low <= 0xDFFF) {
            length = 2;
            return 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
        }
    }
    length = 1;
    return unit;
}

class LineBreaker {
  public:
    LineBreaker(const TextSettings& settings, float width, TextLayoutResult& out)
        : settings_(settings), limit_(width + FIT_TOLERANCE), out_(out) {
        keepWords_ = settings.font->KeepsWordsTogether();
    }

    void Run(std::u16string_view text) {
        out_.lines.clear();
        out_.glyphs.clear();
        lineFirstGlyph_.clear();
        StartLine(0, 0);
        for (size_t i = 0; i < text.size();) {
            size_t length = 1;
            const char32_t ch = Decode(text, i, length);
            Add(ch, uint32_t(i), uint32_t(i + length));
            i += length;
        }
        FinishLine(out_.glyphs.size());
    }

    const std::vector<size_t>& LineFirstGlyphs() const { return lineFirstGlyph_; }

  private:
    void Add(char32_t ch, uint32_t index, uint32_t nextIndex) {
        if (ch == U'\n') {
            out_.glyphs.push_back({ch, index, penX_, 0, 0});
            FinishLine(out_.glyphs.size());
            StartLine(nextIndex, out_.glyphs.size());
            penX_ = 0;
            return;
        }
        const float advance = settings_.font->Advance(ch, settings_.fontSize);
        const bool inLine = out_.glyphs.size() > lineFirstGlyph_.back();
        if (keepWords_ && inLine && CanBreakBetween(out_.glyphs.back().ch, ch)) {
            breakAt_ = out_.glyphs.size();
        }
        const bool hangs = keepWords_ && IsSpace(ch);  // spaces at a line end take no room
        if (settings_.wrap && !hangs && inLine && penX_ + advance > limit_) {
            BreakBefore(keepWords_ && breakAt_ != NONE ? breakAt_ : out_.glyphs.size(), index);
        }
        out_.glyphs.push_back({ch, index, penX_, 0, advance});
        penX_ += advance;
    }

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
    }

    // Ends the current line before glyph `first`, which begins the next line with the ones after it.
    void BreakBefore(size_t first, uint32_t currentIndex) {
        FinishLine(first);
        const bool moved = first < out_.glyphs.size();
        const float shift = moved ? out_.glyphs[first].x : penX_;
        StartLine(moved ? out_.glyphs[first].index : currentIndex, first);
        for (size_t g = first; g < out_.glyphs.size(); ++g) {
            out_.glyphs[g].x -= shift;
        }
        penX_ -= shift;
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

void Place(const TextSettings& settings, float width, float height, const std::vector<size_t>& firstGlyphs,
           TextLayoutResult& out) {
    const float lineHeight = settings.font->LineHeight(settings.fontSize);
    const float step = lineHeight * settings.lineSpacing;
    out.height = lineHeight + step * float(out.lines.size() - 1);
    out.width = 0;
    const float top = VerticalOffset(settings.alignment, height, out.height);
    for (size_t k = 0; k < out.lines.size(); ++k) {
        LaidOutLine& line = out.lines[k];
        line.y = top + step * float(k);
        out.width = std::max(out.width, line.width);
        const float left = HorizontalOffset(settings.alignment, width, line.width);
        const size_t end = k + 1 < out.lines.size() ? firstGlyphs[k + 1] : out.glyphs.size();
        for (size_t g = firstGlyphs[k]; g < end; ++g) {
            out.glyphs[g].x += left;
            out.glyphs[g].y = line.y;
        }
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
    if (!settings.font) {
        throw std::invalid_argument("text layout without a font");
    }
    LineBreaker breaker(settings, width, out);
    breaker.Run(text);
    Place(settings, width, height, breaker.LineFirstGlyphs(), out);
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
