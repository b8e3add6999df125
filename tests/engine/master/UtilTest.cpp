// The script reader and invariant integer parsing.
#include <gtest/gtest.h>

#include "engine/master/Util.h"
#include "platform/core/Errors.h"

namespace Quenbrook::NovelEngine::MasterEx {
namespace {

TEST(ParseTSV, TrimsBlanksAndCarriageReturnsButNotTabs) {
    // The leading blank and the "\r" are dropped, but tabs mark columns: trimming the one that
    // starts the second line would move "narration" into the keyword's place.
    const Rows rows = Util::ParseTSV(" テキスト\tアリス\t「おはよう」\r\n\tnarration\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (Row{"テキスト", "アリス", "「おはよう」"}));
    EXPECT_EQ(rows[1], (Row{"", "narration"}));  // a leading tab is an empty keyword
}

TEST(ParseTSV, SkipsCommentsAndBlankLinesSoRowNumbersCountKeptLinesOnly) {
    // Receives the source position of each kept row, counted from 0 with skipped lines included:
    // "ラベル" is at 1 and "ジャンプ" at 5. Error messages count from 1 instead.
    std::vector<size_t> lines;
    const Rows rows =
        Util::ParseTSV("# header\nラベル\tA\n\n   \r\n  # indented comment\nジャンプ\tA\n", "s", lines);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "ラベル");
    EXPECT_EQ(rows[1][0], "ジャンプ");
    EXPECT_EQ(lines, (std::vector<size_t>{1, 5}));
}

TEST(ParseTSV, KeepsEmptyFieldsAndTrailingTabs) {
    // Five tabs make six fields, the last one empty.
    const Rows rows = Util::ParseTSV("テキスト\t\tあ\tb\tc\t\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (Row{"テキスト", "", "あ", "b", "c", ""}));
}

TEST(ParseTSV, EscapesAreDecodedBeforeSplitting) {
    // An escaped tab separates columns like a real one, so "A\\tB" becomes two fields. The decoded
    // line feed starts no new row, because lines are cut before escapes are decoded.
    const Rows rows = Util::ParseTSV("テキスト\t\t一行目\\n二行目\tA\\tB\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (Row{"テキスト", "", "一行目\n二行目", "A", "B"}));
}

TEST(ParseTSV, EscapedHashDoesNotMakeAComment) {
    // The comment check sees the line before decoding, when it still begins with a backslash.
    const Rows rows = Util::ParseTSV("\\#tag\tx\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "#tag");
}

TEST(ParseTSV, LastLineWithoutLineFeedAndByteOrderMark) {
    // Without dropping the three mark bytes, the first keyword would not equal "NULL". Text
    // starting with a hex digit would need a split literal here, since "\xBF" would absorb it.
    const Rows rows = Util::ParseTSV("\xEF\xBB\xBFNULL\nBGM停止\t0");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (Row{"NULL"}));
    EXPECT_EQ(rows[1], (Row{"BGM停止", "0"}));
}

TEST(ParseTSV, EmptyTextHasNoRows) {
    EXPECT_TRUE(Util::ParseTSV("").empty());
    // A default string_view has a null data pointer as well as length 0.
    EXPECT_TRUE(Util::ParseTSV(std::string_view()).empty());
    EXPECT_TRUE(Util::ParseTSV("\n\n# only comments\n").empty());
}

TEST(ParseTSV, LoneTrailingBackslashNamesAssetAndLine) {
    try {
        // Columns count characters, not bytes: four for the keyword, two tabs and four for "text"
        // put the backslash at 11.
        Util::ParseTSV("NULL\n# c\nテキスト\t\ttext\\\n", "scenario_01_01_001");
        FAIL();
    } catch (const ScriptDataException& e) {
        EXPECT_STREQ(e.what(),
                     "scenario_01_01_001:3: invalid escape. lone backslash at end of text at column 11");
    }
}

TEST(ParseInt, InvariantDecimalNotation) {
    EXPECT_EQ(Util::ParseInt("42"), 42);
    EXPECT_EQ(Util::ParseInt("-7"), -7);
    EXPECT_EQ(Util::ParseInt("+7"), 7);
    // Leading zeros do not mean octal, which would give 8.
    EXPECT_EQ(Util::ParseInt(" 0010 "), 10);
    EXPECT_EQ(Util::ParseInt("2147483647"), 2147483647);
}

TEST(ParseInt, MalformedNumbersAreErrorsNotZero) {
    // 2147483648 is one above the largest accepted value, and the last entry is a full-width
    // digit.
    for (const char* bad :
         {"", " ", "abc", "1.5", "1,000", "12a", "+", "-", "+-1", "--1", "2147483648", "１"}) {
        try {
            Util::ParseInt(bad);
            // Unlike FAIL, this records the failure and goes on, so the remaining inputs are still
            // tried.
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const ScriptDataException& e) {
            EXPECT_EQ(std::string(e.what()), std::string("invalid number. value=") + bad);
        }
    }
}

}  // namespace
}  // namespace Quenbrook::NovelEngine::MasterEx
