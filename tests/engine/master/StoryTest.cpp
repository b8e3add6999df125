// Story masters, chapter lookups and scenario scripts loaded through the loaders' id rules.
#include <gtest/gtest.h>

#include "app/localization/InMemoryTextAssets.h"
#include "app/localization/Localization.h"
#include "engine/master/Scenario.h"
#include "engine/master/Story.h"
#include "platform/core/Errors.h"

namespace Quenbrook::NovelEngine::MasterEx {
namespace {

// Runs the call and turns a ScriptDataException into its message, so a test can compare text. A
// call that does not throw gives "(no error)", which matches no expected message, and exceptions
// of other types pass through to the test framework.
template <class F>
std::string ScriptDataMessage(F&& call) {
    try {
        call();
    } catch (const ScriptDataException& e) {
        return e.what();
    }
    return "(no error)";
}

// Puts the language cells behind six fixed columns, so languages[0] lands in column 6, counted
// from 0. Tests vary the languages without repeating the rest of the row.
Row StoryRow(std::vector<std::string> languages) {
    Row row{"2", "scenario_01_01_002", "none", "0/9/3|10/99/4", "1/1/1", "0"};
    row.insert(row.end(), languages.begin(), languages.end());
    return row;
}

// Languages and naming rules live in shared state that outlasts a test, so SetUp installs them and
// TearDown removes them again. Tests that build a StoryInfo from a row and never ask for a
// language do without this fixture.
class StoryFixture : public testing::Test {
  protected:
    void SetUp() override {
        // Clearing first lets the registrations start from an empty list whatever ran before. The
        // numbers 1 to 3 follow the order of the language columns in the test rows: Japanese,
        // English, Spanish.
        Localization::ClearLanguages();
        Localization::AddLanguage(1, LanguageCode::Japanese, "jpn", "日本語");
        Localization::AddLanguage(2, LanguageCode::English, "eng", "english");
        Localization::AddLanguage(3, LanguageCode::Spanish, "spa", "español");
        auto& story = StoryImpl::Instance();
        // Whatever the ids, the bundle is "data", the one under which most fixture tests put their
        // assets.
        story.AssetBundleNameDelegate = [](const Base::Ids&) { return "data"; };
        // The ids arrive as text and are parsed back to numbers so that AssetName can pad them:
        // "1" and "1" become "story_01_001".
        story.AssetNameDelegate = [](const Base::Ids& ids) {
            return Story::AssetName(Util::ParseInt(ids[0]), Util::ParseInt(ids[1]));
        };
        auto& scenario = ScenarioImpl::Instance();
        scenario.AssetBundleNameDelegate = [](const Base::Ids&) { return "data"; };
        // Scenarios take three ids, so "1", "2", "3" become "scenario_01_02_003".
        scenario.AssetNameDelegate = [](const Base::Ids& ids) {
            return Scenario::AssetName(Util::ParseInt(ids[0]), Util::ParseInt(ids[1]),
                                       Util::ParseInt(ids[2]));
        };
    }
    void TearDown() override {
        // Null delegates bring back the default naming, so no later test inherits the rules of
        // this fixture.
        StoryImpl::Instance().AssetBundleNameDelegate = nullptr;
        StoryImpl::Instance().AssetNameDelegate = nullptr;
        ScenarioImpl::Instance().AssetBundleNameDelegate = nullptr;
        ScenarioImpl::Instance().AssetNameDelegate = nullptr;
        // Loading records bundle names in this list; left alone, they would show up in the next
        // test that reads it.
        StoryImpl::Instance().loadedAssetBundle.clear();
        ScenarioImpl::Instance().loadedAssetBundle.clear();
        Localization::ClearLanguages();
    }

    // Loads reach this store without being handed it, so it must exist while a test loads. The
    // framework builds a new fixture object for each test, which gives each one its own store.
    Testing::InMemoryTextAssets assets;
};

TEST(StoryInfoRow, ReadsEveryColumn) {
    // Each language cell splits at "|" into a header and a title, and both go into lists in column
    // order: "第3話|夜の図書館" fills header[0] and title[0]. The conditions and the before ids stay
    // plain text here; Next and Before parse them when called.
    const StoryInfo info(Row{"3", "file3", "1001|1002", "0/0/4", "1/1/2|1/1/1", "1", "第3話|夜の図書館",
                             "Chapter 3|The Night Library", "Capítulo 3|La biblioteca nocturna"});
    EXPECT_EQ(info.storyId, 3);
    EXPECT_EQ(info.file, "file3");
    EXPECT_EQ(info.openItems, (std::vector<std::string>{"1001", "1002"}));
    EXPECT_EQ(info.conditions, "0/0/4");
    EXPECT_EQ(info.beforeIds, "1/1/2|1/1/1");
    EXPECT_EQ(info.afterFlag, 1);
    EXPECT_EQ(info.header, (std::vector<std::string>{"第3話", "Chapter 3", "Capítulo 3"}));
    EXPECT_EQ(info.title,
              (std::vector<std::string>{"夜の図書館", "The Night Library", "La biblioteca nocturna"}));
}

TEST_F(StoryFixture, HeaderAndTitlePerLanguageWithAndWithoutHeader) {
    const StoryInfo info(StoryRow({"第2話|雨の橋", "Rain Bridge", "Capítulo 2|El puente"}));
    EXPECT_EQ(info.Header(LanguageCode::Japanese), "第2話");
    EXPECT_EQ(info.Title(LanguageCode::Japanese), "雨の橋");
    // "Rain Bridge" has no "|", so the whole cell is the title and the header is empty, not an
    // error.
    EXPECT_EQ(info.Header(LanguageCode::English), "");
    EXPECT_EQ(info.Title(LanguageCode::English), "Rain Bridge");
    EXPECT_EQ(info.Title(LanguageCode::Spanish), "El puente");
    EXPECT_EQ(info.Title(LanguageCode::Unknown), "雨の橋");  // unregistered languages read as Japanese
}

TEST_F(StoryFixture, LanguageWithoutColumnIsAnError) {
    // Three languages are registered but the row has two language cells. Construction accepts
    // that; the error comes when the Spanish text is asked for.
    const StoryInfo info(StoryRow({"雨の橋", "Rain Bridge"}));
    EXPECT_EQ(ScriptDataMessage([&] { info.Title(LanguageCode::Spanish); }), "not found lang. value=Spanish");
    EXPECT_EQ(ScriptDataMessage([&] { info.Header(LanguageCode::Spanish); }),
              "not found lang. value=Spanish");
}

TEST(StoryInfoRow, RowsWithoutLanguageColumnsAreErrors) {
    // Six columns cover the fixed fields but leave no language cell. The row of three columns
    // below gets a different message, which also tells how many columns it had.
    EXPECT_EQ(ScriptDataMessage([] {
                  StoryInfo(Row{"1", "f", "none", "0/0/2", "0/0/0", "0"});
              }),
              "no lang data. 1 f none 0/0/2 0/0/0 0");
    EXPECT_EQ(ScriptDataMessage([] {
                  StoryInfo(Row{"1", "f", "none"});
              }),
              "invalid story data. columns=3,row=1 f none");
}

TEST(StoryInfoRow, MalformedNumbersAreErrors) {
    EXPECT_EQ(ScriptDataMessage([] {
                  StoryInfo(Row{"x1", "f", "none", "0/0/2", "0/0/0", "0", "t"});
              }),
              "invalid number. value=x1");
    // An empty flag is not read as 0; it fails, and nothing follows "value=" in the message.
    EXPECT_EQ(ScriptDataMessage([] {
                  StoryInfo(Row{"1", "f", "none", "0/0/2", "0/0/0", "", "t"});
              }),
              "invalid number. value=");
}

TEST(StoryInfoRow, IsOpenWithNoneOrAHeldItem) {
    const StoryInfo free(Row{"1", "f", "none", "0/0/2", "0/0/0", "0", "t"});
    EXPECT_TRUE(free.IsOpen({}));
    const StoryInfo locked(Row{"1", "f", "1001|1002", "0/0/2", "0/0/0", "0", "t"});
    EXPECT_FALSE(locked.IsOpen({}));
    // An item called "none" in the player's list does not open a locked story.
    EXPECT_FALSE(locked.IsOpen({"1003", "none"}));
    // One of the listed items is enough: 1002 opens the story although 1001 is not held.
    EXPECT_TRUE(locked.IsOpen({"1003", "1002"}));
    const StoryInfo noneAmongOthers(Row{"1", "f", "none|1001", "0/0/2", "0/0/0", "0", "t"});
    EXPECT_FALSE(noneAmongOthers.IsOpen({}));  // only exactly ["none"] is free
}

// A conditions text is a list of "lowest/highest/next id" entries joined by "|", with both bounds
// included. In "0/9/2|10/99/3" a value of 9 gives 2 and a value of 10 gives 3.
struct NextCase {
    const char* conditions;
    int friendly;
    int expected;
};

class StoryNext : public testing::TestWithParam<NextCase> {};

TEST_P(StoryNext, FirstMatchingConditionWins) {
    const StoryInfo info(Row{"1", "f", "none", GetParam().conditions, "0/0/0", "0", "t"});
    EXPECT_EQ(info.Next(GetParam().friendly), GetParam().expected);
}

// An entry starting "0/0" matches any value, as 555 and -3 show. Where ranges overlap the earlier
// entry decides: 15 fits both parts of "0/20/5|10/99/3" and gives 5. A value of 4 misses "10/99/3"
// and falls through to "0/0/7", giving 7.
INSTANTIATE_TEST_SUITE_P(Conditions, StoryNext,
                         testing::Values(NextCase{"0/0/2", 0, 2}, NextCase{"0/0/2", 555, 2},
                                         NextCase{"0/0/2", -3, 2}, NextCase{"0/9/2|10/99/3", 10, 3},
                                         NextCase{"0/9/2|10/99/3", 9, 2}, NextCase{"0/9/2|10/99/3", 0, 2},
                                         NextCase{"0/20/5|10/99/3", 15, 5}, NextCase{"10/99/3|0/0/7", 4, 7}));

TEST(StoryInfoRow, NextWithoutMatchOrWithBadEntries) {
    const StoryInfo info(Row{"1", "f", "none", "0/9/2|10/99/3", "0/0/0", "0", "t"});
    // 100 is one above the last upper bound, and no "0/0" entry catches it.
    EXPECT_EQ(ScriptDataMessage([&] { info.Next(100); }),
              "scenario bad condition. friendly=100,condition=0/9/2|10/99/3");
    // The row is built without complaint although "0/9" lacks its third part; the error waits for
    // the call to Next.
    const StoryInfo bad(Row{"1", "f", "none", "0/9", "0/0/0", "0", "t"});
    EXPECT_EQ(ScriptDataMessage([&] { bad.Next(1); }), "invalid story condition. value=0/9");
    const StoryInfo notNumber(Row{"1", "f", "none", "0/x/2", "0/0/0", "0", "t"});
    EXPECT_EQ(ScriptDataMessage([&] { notNumber.Next(1); }), "invalid number. value=x");
}

TEST(StoryInfoRow, BeforeGivesTriplesInOrder) {
    const StoryInfo info(Row{"3", "f", "none", "0/0/4", "1/1/2|1/1/1", "0", "t"});
    // The triples keep the order of the text and are not sorted, so 1/1/2 stays in front of 1/1/1.
    EXPECT_EQ(info.Before(), (std::vector<std::array<int, 3>>{{1, 1, 2}, {1, 1, 1}}));
    const StoryInfo none(Row{"1", "f", "none", "0/0/2", "0/0/0", "0", "t"});
    // "0/0/0" comes back as one triple of zeros, not as an empty list.
    EXPECT_EQ(none.Before(), (std::vector<std::array<int, 3>>{{0, 0, 0}}));
    const StoryInfo bad(Row{"1", "f", "none", "0/0/2", "1/1", "0", "t"});
    EXPECT_EQ(ScriptDataMessage([&] { bad.Before(); }), "invalid story before id. value=1/1");
}

TEST(AssetNames, PadNumbersToTheirWidths) {
    // The widths are minimums: 2 is padded to "002", while 1234 keeps its four digits.
    EXPECT_EQ(Story::AssetName(1, 2), "story_01_002");
    EXPECT_EQ(Story::AssetName(12, 1234), "story_12_1234");
    EXPECT_EQ(Scenario::AssetName(1, 2, 3), "scenario_01_02_003");
    EXPECT_EQ(Scenario::AssetName(0, 1, 1), "scenario_00_01_001");
}

TEST_F(StoryFixture, GetFindsTheChapterRowByItsDecimalId) {
    assets.Put("data", "story_01_001",
               "# chapters of the first story\n"
               "1\ts1\tnone\t0/0/2\t0/0/0\t0\t第1話|出会い\tChapter 1|Meeting\tCapítulo 1|Encuentro\n"
               "2\ts2\tnone\t0/0/0\t1/1/1\t0\t第2話|約束\tChapter 2|Promise\tCapítulo 2|Promesa\n");
    // The comment line does not count as a row.
    EXPECT_EQ(Story::Load(1, 1).size(), 2u);
    // The third id is compared with the first column of the rows, not with their position. 7
    // matches no row, so the lookup below throws instead of returning an empty chapter.
    const StoryInfo info = Story::Get(1, 1, 2);
    EXPECT_EQ(info.storyId, 2);
    EXPECT_EQ(info.Title(LanguageCode::English), "Promise");
    EXPECT_EQ(ScriptDataMessage([] { Story::Get(1, 1, 7); }),
              "not found story. charId=1,storyId=1,scenarioId=7");
}

TEST_F(StoryFixture, MalformedChapterRowNamesAssetAndLine) {
    assets.Put("data", "story_02_001",
               "1\ts1\tnone\t0/0/2\t0/0/0\t0\ta\tb\tc\n\n2\ts2\tnone\t0/0/0\t1/1/1\tzero\ta\tb\tc\n");
    EXPECT_EQ(ScriptDataMessage([] { Story::Get(2, 1, 2); }), "story_02_001:3: invalid number. value=zero");
}

TEST_F(StoryFixture, MissingOrEmptyAssetsFailInTheLoader) {
    // An asset that exists but holds nothing except a comment is a GeneralException, while the
    // scenario that was never stored is an AssetBundleError. Neither load returns an empty list,
    // unlike Loader::IndexedTab.
    assets.Put("data", "story_03_001", "# nothing yet\n");
    try {
        Story::Load(3, 1);
        FAIL();
    } catch (const GeneralException& e) {
        EXPECT_STREQ(e.what(), "Master.Base::Load : no data. AssetName=story_03_001");
    }
    try {
        Scenario::Load(4, 1, 1);
        FAIL();
    } catch (const AssetBundleError& e) {
        EXPECT_STREQ(e.what(), "fail load asset. assetBundle=data,asset=scenario_04_01_001");
    }
}

TEST_F(StoryFixture, ScenarioLoadReadsTheScriptOfTheIds) {
    // Rows may differ in length, here three and five fields, and the empty second field of the
    // text row keeps its place.
    assets.Put("data", "scenario_01_02_003", "# test\nBGM再生\t3\t1.5\nテキスト\t\t一\tone\tuno\n");
    const Rows script = Scenario::Load(1, 2, 3);
    ASSERT_EQ(script.size(), 2u);
    EXPECT_EQ(script[0], (Row{"BGM再生", "3", "1.5"}));
    EXPECT_EQ(script[1], (Row{"テキスト", "", "一", "one", "uno"}));
}

TEST_F(StoryFixture, DefaultRulesJoinIdsIntoTheAssetName) {
    // Undoes the scenario half of SetUp to reach the default naming: the bundle is "scenarioimpl"
    // and the ids are joined with dashes to "1-2-3".
    ScenarioImpl::Instance().AssetBundleNameDelegate = nullptr;
    ScenarioImpl::Instance().AssetNameDelegate = nullptr;
    ScenarioImpl::Instance().loadedAssetBundle.clear();
    assets.Put("scenarioimpl", "1-2-3", "NULL\n");
    EXPECT_EQ(Scenario::Load(1, 2, 3).size(), 1u);
    // The list was cleared above, so its one entry comes from this load.
    EXPECT_EQ(ScenarioImpl::Instance().loadedAssetBundle, (std::vector<std::string>{"scenarioimpl"}));
}

}  // namespace
}  // namespace Quenbrook::NovelEngine::MasterEx
