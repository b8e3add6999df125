// The indexed-table reader over in-memory assets.
#include <gtest/gtest.h>

#include "app/localization/InMemoryTextAssets.h"
#include "engine/master/Loader.h"
#include "platform/core/Errors.h"

namespace Quenbrook::Text {
namespace {

using Row = IndexedRows::Row;

TEST(IndexedTab, KeysByColumnZeroAndKeepsTableOrderAndWholeRows) {
    Testing::InMemoryTextAssets assets;
    // The asset mixes line endings, pads the second line with blanks and ends in a blank line. Two
    // rows come out, and the "b1" row loses its leading blanks and its trailing "  \r", so its key
    // is exactly "b1" and its last field "2".
    assets.Put("data", "branch", "b2\t1\t3\n  b1\t0\t5\t2  \r\n\n");
    const IndexedRows table = Loader::IndexedTab("data", "branch", 0);
    ASSERT_EQ(table.Size(), 2u);
    std::vector<std::string> keys;
    for (const auto& [key, row] : table)
        keys.push_back(key);
    // "b2" before "b1" is the order of the lines; a table sorted by key would fail here.
    EXPECT_EQ(keys, (std::vector<std::string>{"b2", "b1"}));
    ASSERT_NE(table.Find("b1"), nullptr);
    EXPECT_EQ(*table.Find("b1"), (Row{"b1", "0", "5", "2"}));
    EXPECT_EQ(table.Find("b3"), nullptr);
}

TEST(IndexedTab, TrimmingAlsoDropsTrailingEmptyColumns) {
    Testing::InMemoryTextAssets assets;
    // The two tabs at the end are trimmed before the split, so the row has two fields instead of
    // four.
    assets.Put("data", "t", "k\tv\t\t\n");
    EXPECT_EQ(*Loader::IndexedTab("data", "t", 0).Find("k"), (Row{"k", "v"}));
}

TEST(IndexedTab, AbsentOrEmptyAssetGivesEmptyTable) {
    Testing::InMemoryTextAssets assets;
    assets.Put("data", "empty", "");
    // "missing" was never put into the store, yet the call returns an empty table instead of
    // throwing.
    EXPECT_TRUE(Loader::IndexedTab("data", "missing", 0).Empty());
    EXPECT_TRUE(Loader::IndexedTab("data", "empty", 0).Empty());
}

TEST(IndexedTab, IgnoredLinesAndCommentLines) {
    Testing::InMemoryTextAssets assets;
    assets.Put("data", "goods", "id\tflag\n#1\t1\tx\n1001\t2\tカード\n");
    // With 1 as the last argument the header line "id\tflag" is left out of the table.
    const IndexedRows table = Loader::IndexedTab("data", "goods", 1);
    EXPECT_FALSE(table.Contains("id"));
    EXPECT_TRUE(table.Contains("#1"));  // this reader has no comments
    EXPECT_TRUE(table.Contains("1001"));
}

TEST(IndexedTab, DuplicateKeyIsAGeneralErrorNamingIt) {
    Testing::InMemoryTextAssets assets;
    assets.Put("data", "name", "アリス\tAlice\tAlicia\nボブ\tBob\tBeto\nアリス\tAlys\tAlis\n");
    try {
        Loader::IndexedTab("data", "name", 0);
        FAIL();
    } catch (const GeneralException& e) {
        // The first and third lines share a key; their other columns differ, which does not make
        // them acceptable.
        EXPECT_STREQ(e.what(), "duplicate key. value=アリス");
    }
}

TEST(IndexedTab, DecodesEscapesAfterTrimming) {
    Testing::InMemoryTextAssets assets;
    // The asset holds a backslash and an "n", not a line feed, so the line stays one row and the
    // field gets its real line feed afterwards.
    assets.Put("data", "message", "0001-0001\tname\t上\\n下\\tnext\n");
    EXPECT_EQ(*Loader::IndexedTab("data", "message", 0).Find("0001-0001"),
              (Row{"0001-0001", "name", "上\n下", "next"}));
}

TEST(TSVToDictonary, OtherIndexColumnAndMissingKeyColumn) {
    // Column 1 gives the keys "x" and "y", and the found row still contains its key column.
    const IndexedRows table = Loader::TSVToDictonary({"a\tx", "b\ty"}, 1, 0, "t");
    EXPECT_EQ(*table.Find("y"), (Row{"b", "y"}));
    try {
        // "lonely" has no tab and so no column 1. The message counts lines from 1, hence "t:2".
        Loader::TSVToDictonary({"a\tx", "lonely"}, 1, 0, "t");
        FAIL();
    } catch (const ScriptDataException& e) {
        EXPECT_STREQ(e.what(), "t:2: no key column 1");
    }
}

TEST(TSVToDictonary, MalformedEscapeNamesAssetAndLine) {
    EXPECT_THROW(
        {
            try {
                Loader::ParseIndexed("k\tv\nk2\t\\x4\n", 0, 0, "goods");
            } catch (const ScriptDataException& e) {
                // "k2" and the tab fill columns 1 to 3, so the backslash stands at column 4.
                EXPECT_STREQ(e.what(), "goods:2: invalid escape. \\x needs two hex digits at column 4");
                // Thrown again so that EXPECT_THROW sees it; the inner catch would otherwise
                // swallow the exception and fail the test.
                throw;
            }
        },
        ScriptDataException);
}

}  // namespace
}  // namespace Quenbrook::Text
