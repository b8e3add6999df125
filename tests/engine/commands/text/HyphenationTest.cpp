// Line breaking with the fixed-metrics font: each rule, the final pass, and runs that the rules cannot fix.
#include <algorithm>
#include <iterator>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/text/Hyphenation.h"
#include "platform/core/Utf16.h"
#include "platform/text/FixedFont.h"
#include "platform/text/TextLayout.h"

namespace Quenbrook::Text {
namespace {

// Every character is 10 pixels wide, so a box of 50 pixels holds five per line.
std::string Wrap(std::string_view text, int columns = 5) {
    static Platform::FixedFont font;
    Platform::TextSettings settings;
    settings.font = &font;
    settings.fontSize = 10;
    return Hyphenation::TextChange(settings, float(columns * 10), text);
}

std::u16string Without(std::u16string text, char16_t removed) {
    text.erase(std::remove(text.begin(), text.end(), removed), text.end());
    return text;
}

TEST(HyphenationSets, HoldTheListedCharactersOnePerUtf16Unit) {
    EXPECT_EQ(Hyphenation::hyphenation_e.size(), 18u);
    EXPECT_EQ(Hyphenation::hyphenation_h.size(), 88u);
    EXPECT_EQ(Hyphenation::hyphenation_separate, u"-\u2026\u2025");
    // The ASCII double quote belongs to both bracket sets; "ㇷ" is listed twice, once with U+309A.
    EXPECT_NE(Hyphenation::hyphenation_e.find(u'"'), std::u16string::npos);
    EXPECT_NE(Hyphenation::hyphenation_h.find(u'"'), std::u16string::npos);
    EXPECT_NE(Hyphenation::hyphenation_h.find(u"\u31F7\u309A"), std::u16string::npos);
    EXPECT_EQ(std::count(Hyphenation::hyphenation_h.begin(), Hyphenation::hyphenation_h.end(), u'\u31F7'), 2);
    EXPECT_EQ(Hyphenation::hyphenation_h.back(), u'.');
    EXPECT_EQ(Hyphenation::hyphenation_e.front(), u'(');
    EXPECT_EQ(Hyphenation::hyphenation_e.back(), u'\uFF08');
}

struct Case {
    const char* name;
    const char* text;
    const char* expected;
};

class HyphenationRules : public ::testing::TestWithParam<Case> {};

TEST_P(HyphenationRules, BreakAsTheRulesSay) {
    EXPECT_EQ(Wrap(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    FixedFont, HyphenationRules,
    ::testing::Values(
        Case{"WrapsAtTheBoxWidth", "あいうえおかきくけこさ", "あいうえお\nかきくけこ\nさ"},
        Case{"ShortTextStaysOneLine", "あいう", "あいう"}, Case{"EmptyText", "", ""},
        Case{"ClosingBracketTakesThePreviousCharacterDown", "あいうえお」か", "あいうえ\nお」か"},
        Case{"TwoForbiddenStartsMoveTwoCharactersDown", "あいうえ。」か", "あいう\nえ。」か"},
        Case{"AnExplicitBreakBeforeAClosingBracketMovesBack", "あいうえお\n」か", "あいうえ\nお」か"},
        Case{"SmallKanaAndProlongedMarkMayNotBeginALine", "あいうえおっー", "あいうえ\nおっー"},
        Case{"OpeningBracketMovesDownWithTheCharacterBeforeIt", "あいうえ「おか", "あいう\nえ「おか"},
        Case{"AsciiQuoteAtALineEnd", "abcd\"efg", "abc\nd\"efg"},
        Case{"DoubledEllipsisMovesDownTogether", "あいうえ……か", "あいうえ\n……か"},
        Case{"DoubledEllipsisAcrossAnExplicitBreak", "あいうえ…\n…か", "あいうえ\n……か"},
        Case{"DoubledTwoDotLeader", "あいうえ‥‥", "あいうえ\n‥‥"},
        Case{"DoubledHyphen", "abcd--e", "abcd\n--e"},
        Case{"ASingleEllipsisMayEndALine", "あいうえ…か", "あいうえ…\nか"},
        Case{"ExplicitBreaksStayAndEmptyLinesAreKept", "あいうえお\n\nか", "あいうえお\n\nか"},
        Case{"AFullLineFollowedByABreakGetsOneBreak", "あいうえお\nか", "あいうえお\nか"},
        Case{"ATrailingBreakStays", "あい\n", "あい\n"},
        Case{"TheLinesAfterARepairAreLaidOutAgain", "あいうえお」かきくけこ」さ",
             "あいうえ\nお」かきく\nけこ」さ"}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

TEST(HyphenationLimits, AViolationThatCannotBeRepairedIsSkippedAndTheRestStillIs) {
    // The explicit break would have to move to position -1.
    EXPECT_EQ(Wrap("\n」"), "\n」");
    // Line 1 cannot give up its only character, so it keeps its closing mark; the last line's is still
    // repaired: "と" moves down with it.
    EXPECT_EQ(Wrap("あ\n」いうえおかきくけこさしすせそたちつてと」な", 10),
              "あ\n」いうえおかきくけこ\nさしすせそたちつて\nと」な");
    // A run of closing marks pushes each break back until the line before holds one character.
    EXPECT_EQ(Wrap("あ」」」」」」"), "あ\n」\n」」」」」");
    EXPECT_EQ(Wrap("ーーーーーーー"), "ー\nー\nーーーーー");
}

// Supplementary characters are two UTF-16 units: a break never goes between them.
class HyphenationSurrogates : public ::testing::TestWithParam<Case> {};

TEST_P(HyphenationSurrogates, MoveWholeAndLoseNothing) {
    const std::string result = Wrap(GetParam().text);
    EXPECT_EQ(result, GetParam().expected);
    EXPECT_EQ(result.find("\xEF\xBF\xBD"), std::string::npos) << "U+FFFD in " << result;
}

INSTANTIATE_TEST_SUITE_P(
    FixedFont, HyphenationSurrogates,
    ::testing::Values(Case{"EmojiBeforeAClosingMarkAtALineEnd", "あいう😀」か", "あいう\n😀」か"},
                      Case{"KanjiOutsideTheBasicPlaneBeforeAClosingMark", "あいう𠮷」か", "あいう\n𠮷」か"},
                      Case{"BeforeAClosingMarkAfterAnExplicitBreak", "あいう😀\n」か", "あいう\n😀」か"},
                      Case{"TwoClosingMarksTakeThePairDown", "あい😀」。か", "あい\n😀」。か"},
                      Case{"BeforeAnOpeningBracketAtALineEnd", "あい😀「かき", "あい\n😀「かき"},
                      Case{"PairsThatNeedNoRepairStay", "😀😀😀", "😀😀\n😀"}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

TEST(HyphenationLimits, ALongTextIsBrokenAsItsPartsAre) {
    // Each part ends with a line feed, so every part begins a line and breaks as it does alone; 300 parts
    // take the pass far past the first stretch it lays out.
    const std::string part = "あいうえお」か「きくけこ……さ😀」\n";
    const std::string alone = Wrap(part);
    std::string text;
    std::string expected;
    for (int i = 0; i < 300; ++i) {
        text += part;
        expected += alone;
    }
    EXPECT_EQ(Wrap(text), expected);
}

// The rules as stated, slowly: each phase lays the whole text out again after every repair and scans from
// line 1, passing over the violations whose break cannot move; then the final cut.
std::u16string ByTheRules(std::u16string s, float width) {
    static Platform::FixedFont font;
    const Platform::TextSettings settings{&font, 10};
    const auto in = [](const std::u16string& set, char16_t ch) {
        return set.find(ch) != std::u16string::npos;
    };
    size_t repairs = 0;
    const size_t maxRepairs = 4 * s.size() + 16;
    for (int phase = 0; phase < 3; ++phase) {
        for (bool repaired = true; repaired && repairs < maxRepairs;) {
            repaired = false;
            const std::vector<uint32_t> starts =
                Platform::TextLayout::Layout(s, settings, width, 0).LineStarts();
            for (size_t k = 1; k < starts.size() && !repaired; ++k) {
                const long start = starts[k];
                const bool atEnd = size_t(start) >= s.size();
                const bool afterBreak = s[size_t(start) - 1] == u'\n';
                bool found = false;
                bool moveBreak =
                    false;  // remove the break before the line and insert one a character earlier
                if (phase == 0) {
                    found = !atEnd && in(Hyphenation::hyphenation_h, s[size_t(start)]);
                    moveBreak = afterBreak;
                } else if (phase == 1) {
                    found = in(Hyphenation::hyphenation_e, s[size_t(start) - 1]);
                } else if (!atEnd && !(afterBreak && start < 2)) {
                    const char16_t c = s[size_t(afterBreak ? start - 2 : start - 1)];
                    found = in(Hyphenation::hyphenation_separate, c) && c == s[size_t(start)];
                    moveBreak = afterBreak;
                }
                if (!found) {
                    continue;
                }
                long insert = phase == 1 || moveBreak ? start - 2 : start - 1;
                if (insert > 0 && Platform::IsLowSurrogate(s[size_t(insert)])) {
                    --insert;  // before the pair
                }
                if (insert <= long(starts[k - 1])) {
                    continue;
                }
                if (moveBreak) {
                    s.erase(size_t(start) - 1, 1);
                }
                s.insert(size_t(insert), 1, u'\n');
                repaired = true;
                ++repairs;
            }
        }
    }
    const std::vector<uint32_t> starts = Platform::TextLayout::Layout(s, settings, width, 0).LineStarts();
    std::u16string out;
    for (size_t k = 0; k < starts.size(); ++k) {
        size_t end = k + 1 < starts.size() ? starts[k + 1] : s.size();
        while (end > starts[k] && s[end - 1] == u'\n') {
            --end;
        }
        out += (k > 0 ? u"\n" : u"") + s.substr(starts[k], end - starts[k]);
    }
    return out;
}

TEST(HyphenationLimits, TheOnePassWalkGivesWhatRescanningFromTheStartGives) {
    const std::u16string alphabet[] = {u"あ", u"」", u"。",         u"「", u"…",
                                       u"-",  u"\n", u"\U0001F600", u"a",  u"ー"};
    std::mt19937 random(20240611);
    for (int round = 0; round < 3000; ++round) {
        std::u16string text;
        const size_t length = random() % 40;
        for (size_t i = 0; i < length; ++i) {
            text += alphabet[random() % std::size(alphabet)];
        }
        const int columns = 1 + int(random() % 7);
        const std::string expected = Platform::ToUtf8(ByTheRules(text, float(columns * 10)));
        ASSERT_EQ(Wrap(Platform::ToUtf8(text), columns), expected)
            << Platform::ToUtf8(text) << " at " << columns << " columns";
    }
}

TEST(HyphenationLimits, RunsThatNoRuleCanFixEndAndKeepEveryCharacter) {
    const char* texts[] = {"「「「「「「「「「「", "」」」」」」」」」」」", "…………………………",
                           "「」「」「」「」「」「」"};
    for (const char* text : texts) {
        for (int columns : {1, 2, 3}) {
            const std::string result = Wrap(text, columns);
            EXPECT_EQ(Without(Platform::ToUtf16(result), u'\n'), Without(Platform::ToUtf16(text), u'\n'))
                << text << " at " << columns;
        }
    }
}

TEST(HyphenationLimits, EveryVisualLineEndsWithAnExplicitBreak) {
    const std::string result = Wrap("「ここが、叔母さんの住んでる町……っ、風が強い！」", 7);
    Platform::FixedFont font;
    Platform::TextSettings settings;
    settings.font = &font;
    settings.fontSize = 10;
    const std::u16string text = Platform::ToUtf16(result);
    const Platform::TextLayoutResult layout = Platform::TextLayout::Layout(text, settings, 70, 100);
    for (size_t k = 1; k < layout.lines.size(); ++k) {
        EXPECT_EQ(text[layout.lines[k].startIndex - 1], u'\n') << result;
        EXPECT_EQ(Hyphenation::hyphenation_h.find(text[layout.lines[k].startIndex]), std::u16string::npos)
            << result;
    }
}

}  // namespace
}  // namespace Quenbrook::Text
