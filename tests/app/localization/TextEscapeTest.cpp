// Escape decoding of table and script text: every sequence, and the malformed ones.
#include <gtest/gtest.h>

#include "app/localization/TableText.h"
#include "app/localization/TextEscape.h"
#include "platform/core/Errors.h"

namespace Quenbrook::Text {
namespace {

// The expected text is a std::string because the "\\0" case decodes to a single NUL byte, which a
// C string would read as empty.
struct EscapeCase {
    const char* input;
    std::string expected;
};

class DecodeEscapesCases : public testing::TestWithParam<EscapeCase> {};

TEST_P(DecodeEscapesCases, DecodesToExpectedBytes) {
    EXPECT_EQ(DecodeEscapes(GetParam().input), GetParam().expected) << GetParam().input;
}

// Each doubled backslash in the source is one backslash in the input. Octal takes at most three
// octal digits, so \1018 is 'A' followed by "8", and \477 is 0x13F, cut to 0x3F, '?'. \xe9 names
// the code point U+00E9 and therefore gives two UTF-8 bytes. The surrogates D842 and DFB7 join
// into U+20BB7, encoded in four bytes. \c ignores letter case, and a backslash before a character
// without a special meaning simply drops out.
INSTANTIATE_TEST_SUITE_P(
    Sequences, DecodeEscapesCases,
    testing::Values(EscapeCase{"plain text", "plain text"}, EscapeCase{"a\\nb", "a\nb"},
                    EscapeCase{"a\\tb", "a\tb"}, EscapeCase{"\\r", "\r"}, EscapeCase{"\\a", "\a"},
                    EscapeCase{"\\b", "\b"}, EscapeCase{"\\f", "\f"}, EscapeCase{"\\v", "\v"},
                    EscapeCase{"\\e", "\x1B"}, EscapeCase{"\\0", std::string(1, '\0')},
                    EscapeCase{"\\101B", "AB"}, EscapeCase{"\\1018", "A8"}, EscapeCase{"\\7", "\x07"},
                    EscapeCase{"\\477", "?"},  // 0477 & 0xFF: octal keeps the low byte
                    EscapeCase{"\\x41\\x7a", "Az"}, EscapeCase{"\\xe9", "\xC3\xA9"},
                    EscapeCase{"\\u3042", "\xE3\x81\x82"}, EscapeCase{"\\uD842\\uDFB7", "\xF0\xA0\xAE\xB7"},
                    EscapeCase{"\\cA\\cz", "\x01\x1A"}, EscapeCase{"\\\\", "\\"}, EscapeCase{"\\|", "|"},
                    EscapeCase{"\\#", "#"}, EscapeCase{"\\q", "q"},
                    EscapeCase{"\\あ", "\xE3\x81\x82"},  // a backslash before a multi-byte character
                    EscapeCase{"「\\n」", "「\n」"}, EscapeCase{"", ""}));

// The column counts from 1; the problem is the bare text without the "invalid escape." prefix that
// the exception adds.
struct BadCase {
    const char* input;
    size_t column;
    const char* problem;
};

class MalformedEscapes : public testing::TestWithParam<BadCase> {};

TEST_P(MalformedEscapes, ReportTheProblemAndItsColumn) {
    std::string out;
    EscapeError error;
    EXPECT_FALSE(TryDecodeEscapes(GetParam().input, out, error));
    // TryDecodeEscapes reports a position counted from 0, while the thrown message shows a column
    // counted from 1.
    EXPECT_EQ(error.position + 1, GetParam().column);
    EXPECT_EQ(error.message, GetParam().problem);
    try {
        DecodeEscapes(GetParam().input);
        FAIL() << "no error for " << GetParam().input;
    } catch (const ScriptDataException& e) {
        EXPECT_EQ(std::string(e.what()), std::string("invalid escape. ") + GetParam().problem +
                                             " at column " + std::to_string(GetParam().column));
    }
}

// The column is that of the backslash opening the bad sequence, not of the character that breaks
// it: "ab\xg1" reports 3, although the 'g' stands at 5. In the case of three backslashes the first
// two form a valid pair, which leaves the third alone at column 3.
INSTANTIATE_TEST_SUITE_P(Errors, MalformedEscapes,
                         testing::Values(BadCase{"text\\", 5, "lone backslash at end of text"},
                                         BadCase{"\\\\\\", 3, "lone backslash at end of text"},
                                         BadCase{"\\x4", 1, "\\x needs two hex digits"},
                                         BadCase{"ab\\xg1", 3, "\\x needs two hex digits"},
                                         BadCase{"\\u30", 1, "\\u needs four hex digits"},
                                         BadCase{"\\uDFB7", 1, "unpaired low surrogate"},
                                         BadCase{"\\uD842x", 1, "unpaired high surrogate"},
                                         BadCase{"\\c1", 1, "\\c needs a letter"},
                                         BadCase{"\\c", 1, "\\c needs a letter"}));

TEST(DecodeAndSplit, EscapedTabSplitsTheColumnAndEscapedLineFeedStaysInside) {
    // Decoding comes before splitting, so the escaped tab separates columns just as the real one
    // does: "key", "A", line feed, "B" and "C" end up in three fields.
    const Row row = DecodeAndSplit("key\\tA\\nB\tC", "t", 0);
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(row[0], "key");
    EXPECT_EQ(row[1], "A\nB");
    EXPECT_EQ(row[2], "C");
}

TEST(DecodeAndSplit, MalformedEscapeNamesAssetAndLine) {
    try {
        DecodeAndSplit("a\tb\\", "name", 6);
        FAIL();
    } catch (const ScriptDataException& e) {
        EXPECT_STREQ(e.what(), "name:7: invalid escape. lone backslash at end of text at column 4");
    }
}

TEST(TableTextHelpers, SplitKeepsEmptyFields) {
    // The result has one field more than there are separators, so empty input still gives one
    // empty field rather than an empty row.
    EXPECT_EQ(Split("a\t\tb", '\t'), (Row{"a", "", "b"}));
    EXPECT_EQ(Split("", '\t'), (Row{""}));
    EXPECT_EQ(Split("x|", '|'), (Row{"x", ""}));
}

TEST(TableTextHelpers, TrimRemovesUnicodeWhiteSpaceOnly) {
    // The ideographic space U+3000 and the no-break space U+00A0 go from the ends, while the tab
    // between key and text stays.
    EXPECT_EQ(TrimWhiteSpace("\t \xE3\x80\x80key\tv\xC2\xA0\r\n"), "key\tv");
    // This character shares its first byte, E3, with the ideographic space, so trimming has to
    // compare whole characters, not single bytes.
    EXPECT_EQ(TrimWhiteSpace("\xE3\x81\x82"), "\xE3\x81\x82");  // あ is not white space
    EXPECT_EQ(TrimWhiteSpace("\xE2\x80\x8B"
                             "x"),
              "\xE2\x80\x8B"
              "x");  // zero-width space is kept
    EXPECT_EQ(TrimWhiteSpace(" \t "), "");
}

TEST(TableTextHelpers, ByteOrderMarkIsDropped) {
    EXPECT_EQ(WithoutBom("\xEF\xBB\xBFkey"), "key");
    EXPECT_EQ(WithoutBom("key"), "key");
}

}  // namespace
}  // namespace Quenbrook::Text
