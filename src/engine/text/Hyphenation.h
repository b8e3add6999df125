// The Japanese line-breaking rules: explicit line breaks wherever a text control would wrap, moved so
// that no line begins with a closing mark, ends with an opening bracket, or splits a doubled dash.
#pragma once

#include <string>
#include <string_view>

namespace Quenbrook::Platform {
class Text;
struct TextSettings;
}  // namespace Quenbrook::Platform

namespace Quenbrook::Text {

class Hyphenation {
  public:
    // Characters that must not end a line (opening brackets), one element per UTF-16 unit.
    static inline const std::u16string hyphenation_e =
        u"([｛〔〈《「『【〘〖〝‘“"
        u"\""
        u"｟«（";
    // Characters that must not begin a line (closing brackets, small kana, prolonged-sound and iteration
    // marks, dashes, punctuation). "ㇷ" appears twice, the second time with the combining mark U+309A.
    static inline const std::u16string hyphenation_h =
        u",，)）]}"
        u"｝、〕〉》」』】〙〗〟’”｠»ゝゞーァィゥェォッャュョヮヵヶぁぃぅぇぉっゃゅょゎゕゖㇰㇱㇲㇳㇴㇵㇶㇷㇸ"
        u"ㇹㇷ゚ㇺㇻㇼㇽㇾㇿ々〻‐゠–〜～?？!！‼⁇⁈⁉・:;/。"
        u"\""
        u".";
    // Characters that must not be split between two lines when doubled.
    static inline const std::u16string hyphenation_separate = u"-\u2026\u2025";

    // `text` with an explicit line break at every place where `control` (its font, settings and width)
    // wraps it, after moving the breaks by the three rules.
    static std::string TextChange(Platform::Text& control, std::string_view text);
    // The same against any settings and width (tools, benchmarks).
    static std::string TextChange(const Platform::TextSettings& settings, float width, std::string_view text);
};

}  // namespace Quenbrook::Text
