// Picking, preparing and fitting a save slot's line of text.
#include "screens/menu/saveload/SlotText.h"

#include <algorithm>
#include <cstddef>

#include "app/localization/Localization.h"
#include "platform/core/Utf16.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Text.h"

namespace {

// Prepares script text for a slot in three independent steps: NextText finds the line, OneLine
// puts in the name and flattens it, and Fit measures the result against the control. Fit works in
// UTF-16 units because glyph indexes refer to them, then converts back to UTF-8.
constexpr float TOLERANCE = 0.5f;  // sub-pixel rounding of glyph positions

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search goes on after the inserted text, so a name that itself contains the marker cannot
    // cause an endless loop.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

std::string SlotText::NextText(const Quenbrook::NovelEngine::MasterEx::Rows& script, int fromLine,
                               Quenbrook::LanguageCode lang) {
    // Column 0 holds the keyword, so the language columns start at 1.
    const size_t column = size_t(Quenbrook::Localization::LangToIndex(lang)) + 1;
    for (size_t i = size_t(std::max(fromLine, 0)); i < script.size(); ++i) {
        const auto& line = script[i];
        if (!line.empty() && line[0] == TEXT_KEYWORD) {
            return column < line.size() ? line[column] : std::string();
        }
    }
    return {};
}

std::string SlotText::OneLine(std::string text, const std::string& userName) {
    // The name goes in first, so line breaks inside it are removed too.
    ReplaceAll(text, "#name#", userName);
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    return text;
}

std::string SlotText::Fit(const std::string& text, Quenbrook::Platform::Text& control) {
    using namespace Quenbrook::Platform;
    const std::u16string units = ToUtf16(text);
    // Laid out from the top, so that a text taller than the box overflows at its bottom only.
    TextSettings settings = control.Settings();
    settings.alignment = TextAnchor::UpperLeft;
    const Rect box = control.Transform().rect();
    const TextLayoutResult layout = TextLayout::Layout(units, settings, box.width, box.height);
    // The last line's height, from its top to the bottom of the layout, stands for every line in
    // the check below.
    const float lineHeight = layout.height - layout.lines.back().y;
    size_t fitted = units.size();
    for (const PlacedGlyph& glyph : layout.glyphs) {
        // The first glyph that crosses the right or bottom edge marks the cut; its index equals
        // the number of units before it.
        if (glyph.x + glyph.advance > box.width + TOLERANCE ||
            glyph.y + lineHeight > box.height + TOLERANCE) {
            fitted = glyph.index;
            break;
        }
    }
    if (fitted >= units.size()) {
        return text;
    }
    // Three units make room for the dots: if 20 fit, 17 are kept; if three or fewer fit, only the
    // dots remain.
    size_t keep = fitted > 3 ? fitted - 3 : 0;
    if (keep > 0 && IsHighSurrogate(units[keep - 1])) {
        --keep;
    }
    return ToUtf8(std::u16string_view(units).substr(0, keep)) + ELLIPSIS;
}
