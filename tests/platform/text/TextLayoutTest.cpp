// Text layout: line starts with the fixed-metrics font, alignment and preferred sizes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Utf16.h"
#include "platform/text/FixedFont.h"
#include "platform/text/TextLayout.h"
#include "support/LayoutCompare.h"

namespace Quenbrook::Platform {
namespace {

using Testing::ExpectSameLayout;

// One row of the line-breaking table. The starts are indexes into the UTF-16 text, not into the
// UTF-8 bytes, and there is one per line, so their number is also the expected line count.
struct LineCase {
    const char* name;
    const char* text;  // UTF-8
    float width;       // with font size 10: a line holds floor(width / 10) units
    std::vector<uint32_t> starts;
};

class FixedLineStarts : public ::testing::TestWithParam<LineCase> {};

TEST_P(FixedLineStarts, MatchTheCountOfUnitsThatFit) {
    FixedFont font;
    TextSettings settings{&font, 10};
    const LineCase& c = GetParam();
    const TextLayoutResult layout = TextLayout::Layout(ToUtf16(c.text), settings, c.width, 1000);
    EXPECT_EQ(layout.LineStarts(), c.starts) << c.name;
}

// At width 30 a line holds three units, so "abcdefgh" starts lines at 0, 3 and 6. A line feed
// takes an index but no width: in "abc\nde" the second line starts at 4. "ab" plus a surrogate
// pair would need four units, so the pair moves down whole. Width 0 still places one unit per
// line, or layout could not advance. One literal is split before "bc" because the hex escape would
// otherwise take in those letters as digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedLineStarts,
    ::testing::Values(LineCase{"empty string is one line", "", 30, {0}},
                      LineCase{"exact fit stays on one line", "abc", 30, {0}},
                      LineCase{"one unit too many breaks", "abcd", 30, {0, 3}},
                      LineCase{"width between multiples rounds down", "abcd", 39.9f, {0, 3}},
                      LineCase{"several full lines", "abcdefgh", 30, {0, 3, 6}},
                      LineCase{"line feed ends its line", "ab\ncd", 30, {0, 3}},
                      LineCase{"line feed after a full line takes no room", "abc\nde", 30, {0, 4}},
                      LineCase{"trailing line feed opens an empty line", "ab\n", 30, {0, 3}},
                      LineCase{"two line feeds make an empty line", "a\n\nb", 30, {0, 2, 3}},
                      LineCase{"spaces are units like any other", "ab cd", 30, {0, 3}},
                      LineCase{"Japanese breaks between any two", "あいうえお", 20, {0, 2, 4}},
                      // U+20BB7 is two UTF-16 units wide and counts two in the indexes.
                      LineCase{"surrogate pair counts two units",
                               "a\xF0\xA0\xAE\xB7"
                               "bc",
                               30,
                               {0, 3}},
                      LineCase{"surrogate pair is not split across lines", "ab\xF0\xA0\xAE\xB7", 30, {0, 2}},
                      LineCase{"zero width still places one unit per line", "abc", 0, {0, 1, 2}}),
    [](const ::testing::TestParamInfo<LineCase>& param) {
        // GoogleTest accepts only ASCII letters, digits and underscores in a parameter name, so
        // "exact fit stays on one line" becomes "exact_fit_stays_on_one_line". Names must stay
        // unique after this replacement.
        std::string name = param.param.name;
        for (char& ch : name) {
            // The cast matters because isalnum has undefined behaviour for negative char values.
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

TEST(TextLayoutTest, WrappingOffBreaksOnlyAtLineFeeds) {
    FixedFont font;
    TextSettings settings{&font, 10};
    settings.wrap = false;
    const TextLayoutResult layout = TextLayout::Layout(u"abcdef\ngh", settings, 30, 100);
    // The width of 30 is ignored, so the first line keeps all six letters and is 60 wide. The line
    // feed has index 6, hence the second start at 7.
    EXPECT_EQ(layout.LineStarts(), (std::vector<uint32_t>{0, 7}));
    EXPECT_FLOAT_EQ(layout.width, 60);
}

TEST(TextLayoutTest, PreferredWidthIsTheWidestUnwrappedLine) {
    FixedFont font;
    TextSettings settings{&font, 10};
    // Lines are measured separately and the largest wins: "abcd" gives 4 * 10 = 40 and "ab" only
    // 20.
    EXPECT_FLOAT_EQ(TextLayout::PreferredWidth(u"abcd\nab", settings), 40);
    EXPECT_FLOAT_EQ(TextLayout::PreferredWidth(u"", settings), 0);
}

TEST(TextLayoutTest, PreferredHeightGrowsWithLinesAndSpacing) {
    FixedFont font;
    TextSettings settings{&font, 10};
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight(u"abc", settings, 30), 10);
    // Seven units at three per line need three lines of height 10.
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight(u"abcdefg", settings, 30), 30);
    // The spacing scales only the step from one line to the next, so three lines take 10 + 5 + 5 =
    // 20.
    settings.lineSpacing = 0.5f;
    // First line full height, each further line half a line lower.
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight(u"abcdefg", settings, 30), 20);
}

TEST(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
    FixedFont font;
    TextSettings settings{&font, 10};
    settings.alignment = TextAnchor::MiddleCenter;
    const TextLayoutResult centred = TextLayout::Layout(u"abcd\nef", settings, 60, 50);
    ASSERT_EQ(centred.lines.size(), 2u);
    EXPECT_FLOAT_EQ(centred.lines[0].y, 15);   // (50 - 20) / 2
    EXPECT_FLOAT_EQ(centred.glyphs[0].x, 10);  // (60 - 40) / 2
    // The index is 5 and not 4 because the line feed has its own entry in the glyph list.
    EXPECT_FLOAT_EQ(centred.glyphs[5].x, 20);  // "e": (60 - 20) / 2
    // The second line lies one line height below the first: 15 + 10.
    EXPECT_FLOAT_EQ(centred.glyphs[5].y, 25);

    settings.alignment = TextAnchor::LowerRight;
    const TextLayoutResult lowerRight = TextLayout::Layout(u"ab", settings, 60, 50);
    // Right alignment leaves 60 - 20 = 40 to the left of the text, and lower alignment leaves 50 -
    // 10 = 40 above it.
    EXPECT_FLOAT_EQ(lowerRight.glyphs[0].x, 40);
    EXPECT_FLOAT_EQ(lowerRight.glyphs[0].y, 40);
}

TEST(TextLayoutTest, GlyphsCarryTheirUtf16Index) {
    FixedFont font;
    TextSettings settings{&font, 10};
    const TextLayoutResult layout = TextLayout::Layout(u"a\U00020BB7b", settings, 100, 10);
    // Four UTF-16 units make three glyphs, because the surrogate pair is one glyph. The pair takes
    // indexes 1 and 2 and a width of 20, so "b" has index 3 and starts at 10 + 20 = 30.
    ASSERT_EQ(layout.glyphs.size(), 3u);
    EXPECT_EQ(layout.glyphs[1].ch, U'\U00020BB7');
    EXPECT_EQ(layout.glyphs[2].index, 3u);
    EXPECT_FLOAT_EQ(layout.glyphs[2].x, 30);
}

// Every character one size wide ("W" three), Latin words kept together: word wrapping with exact numbers.
class WordFont final : public Font {
  public:
    const std::string& Name() const override { return name_; }
    // A line feed has no width, and "W" takes three units so that a single character can overflow
    // a line that still has some room left. Characters outside the basic plane count one unit
    // here, unlike in the fixed font.
    float Advance(char32_t ch, int size) override {
        return ch == U'\n' ? 0 : float(size) * (ch == U'W' ? 3 : 1);
    }
    float LineHeight(int size) override { return float(size); }
    bool KeepsWordsTogether() const override { return true; }
    // Layout needs only the metrics, so no images are supplied.
    SDL_Surface* RenderGlyph(char32_t, int) override { return nullptr; }

  private:
    std::string name_ = "WordFont";
};

TEST(TextLayoutTest, AWordCarriedDownThatLeavesNoRoomBreaksAgain) {
    WordFont font;
    TextSettings settings{&font, 10};
    // "bbb" moves down with the wide "W", which does not fit after it either.
    EXPECT_EQ(TextLayout::Layout(u"a bbbW", settings, 50, 100).LineStarts(),
              (std::vector<uint32_t>{0, 2, 5}));
    // "bbbb" is 40 wide and fits in the 50 of the second line, so no further break follows. In the
    // case above, "bbb" with "W" would need 60, which forces a break before "W" at index 5.
    EXPECT_EQ(TextLayout::Layout(u"a bbbb", settings, 50, 100).LineStarts(), (std::vector<uint32_t>{0, 2}));
}

struct LayoutBox {
    const char* name;
    bool words;  // the word font, else the fixed font
    TextAnchor alignment;
    bool wrap;
    float width;
};

// The width of 45 is no multiple of the font size, so half a unit is left over on a full line. The
// box without wrapping breaks only at line feeds.
const LayoutBox BOXES[] = {
    {"fixed, upper left", false, TextAnchor::UpperLeft, true, 50},
    {"fixed, middle centre", false, TextAnchor::MiddleCenter, true, 50},
    {"fixed, lower right", false, TextAnchor::LowerRight, true, 70},
    {"fixed, no wrapping", false, TextAnchor::UpperCenter, false, 50},
    {"words, upper left", true, TextAnchor::UpperLeft, true, 60},
    {"words, lower centre", true, TextAnchor::LowerCenter, true, 45},
    {"words, upper right", true, TextAnchor::UpperRight, true, 50},
};

// Together the texts cover plain Japanese, double spaces, words longer than a line, the wide "W",
// surrogate pairs, an empty line, a trailing line feed and the empty string.
const char16_t* const TEXTS[] = {
    u"あいうえおかきくけこさしすせそ", u"ab cd efghijk lm  nopqrstuvw xyz",
    u"a bbbW ccc dddddddW e",          u"あ\U0001F600い\U00020BB7うえ\n\nおか\U0001F600\U0001F600き",
    u"line one\nline two is longer\n", u"",
};

// Runs `check` over every box and text above.
template <typename Check>
void ForEveryBoxAndText(Check check) {
    FixedFont fixed;
    WordFont words;
    for (const LayoutBox& box : BOXES) {
        // The cast gives both branches of the conditional the common type Font*. The settings
        // point at the local fonts, so a check must not keep them after it returns.
        TextSettings settings{box.words ? static_cast<Font*>(&words) : &fixed, 10};
        settings.alignment = box.alignment;
        settings.wrap = box.wrap;
        for (const std::u16string_view text : TEXTS) {
            check(box, settings, text);
        }
    }
}

TEST(TextLayoutExtend, FromAnyPrefixGivesTheWholeLayout) {
    ForEveryBoxAndText([](const LayoutBox& box, const TextSettings& settings, std::u16string_view text) {
        const TextLayoutResult whole = TextLayout::Layout(text, settings, box.width, 100);
        // The cuts include 0 and the full length, where Extend has nothing to add, and also fall
        // between the halves of a surrogate pair. Extend may have to move text that is already
        // placed: with the word font at width 50, "a bbb" fits on one line, but adding "W" carries
        // "bbb" down to a line starting at 2.
        for (size_t cut = 0; cut <= text.size(); ++cut) {
            TextLayoutResult extended = TextLayout::Layout(text.substr(0, cut), settings, box.width, 100);
            TextLayout::Extend(text, settings, box.width, 100, extended);
            ExpectSameLayout(extended, whole, std::string(box.name) + " cut at " + std::to_string(cut));
        }
    });
}

TEST(TextLayoutExtend, OneUnitAtATimeMatchesEveryStep) {
    ForEveryBoxAndText([](const LayoutBox& box, const TextSettings& settings, std::u16string_view text) {
        // One result is extended all the way through, so an error left behind by one step would
        // show up in the later comparisons. Each step is checked against a fresh layout of the
        // same prefix.
        TextLayoutResult typed = TextLayout::Layout(u"", settings, box.width, 100);
        for (size_t shown = 1; shown <= text.size(); ++shown) {
            TextLayout::Extend(text.substr(0, shown), settings, box.width, 100, typed);
            ExpectSameLayout(typed, TextLayout::Layout(text.substr(0, shown), settings, box.width, 100),
                             std::string(box.name) + " at " + std::to_string(shown));
        }
    });
}

TEST(TextLayoutExtend, LinesFromALineStartAreThoseOfTheWholeLayout) {
    ForEveryBoxAndText([](const LayoutBox& box, const TextSettings& settings, std::u16string_view text) {
        const std::vector<uint32_t> starts = TextLayout::Layout(text, settings, box.width, 100).LineStarts();
        for (size_t k = 0; k < starts.size(); ++k) {
            // The text before the line is cut off, so the answer counts from the start of that
            // line. Fifteen Japanese characters in the fixed font at width 50 start lines at 0, 5
            // and 10, which gives 5, 5 and, for the last line, npos.
            const size_t next = TextLayout::NextLineStart(text.substr(starts[k]), settings, box.width);
            const size_t expected = k + 1 < starts.size() ? starts[k + 1] - starts[k] : std::u16string::npos;
            EXPECT_EQ(next, expected) << box.name << " line " << k;
        }
    });
}

TEST(TextLayoutTest, LayoutWithoutAFontIsAnError) {
    TextSettings settings;
    // The default settings carry no font, and layout must report that with an exception before it
    // asks for any metrics.
    EXPECT_THROW(TextLayout::Layout(u"a", settings, 10, 10), std::invalid_argument);
}

}  // namespace
}  // namespace Quenbrook::Platform
