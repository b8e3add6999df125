// The save records' accessors, the progress rule, branch choices, intimacy totals and unlocks.
#include <chrono>
#include <map>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/GlobalData.h"
#include "data/SerializableScenarioData.h"
#include "data/UserData.h"
#include "platform/core/Errors.h"

namespace Quenbrook::NovelEngine::Data {
namespace {

using P = ScenarioProgress;

// Numbers the scenarios from 1 in list order, so {COMPLETE, OPEN} becomes scenario 1 complete and
// scenario 2 open. Each lookup creates its record, and the status is then overwritten. An empty
// list leaves a story without scenarios.
StoryData StoryWith(std::initializer_list<P> statuses) {
    StoryData story(1, 1);
    int id = 1;
    for (P status : statuses) {
        story.Scenario(id++).status = status;
    }
    return story;
}

// In these cases an OPEN child outweighs both COMPLETE and CLOSE, and a CLOSE child outweighs
// COMPLETE. COMPLETE needs at least one child and all of them complete, so a story without
// children counts as CLOSE.
TEST(ProgressRuleTest, CombinesChildrenAsTheRuleSays) {
    const struct {
        const char* name;
        std::initializer_list<P> children;
        P expected;
    } cases[] = {
        {"none", {}, P::CLOSE},
        {"complete and close", {P::COMPLETE, P::CLOSE}, P::CLOSE},
        {"complete and open", {P::COMPLETE, P::OPEN}, P::OPEN},
        {"close before open", {P::CLOSE, P::OPEN}, P::OPEN},
        {"all complete", {P::COMPLETE, P::COMPLETE}, P::COMPLETE},
        {"one complete", {P::COMPLETE}, P::COMPLETE},
        {"all close", {P::CLOSE, P::CLOSE}, P::CLOSE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StoryWith(c.children).GetProgressStatus(), c.expected) << c.name;
    }
}

// The same rule one level up: a character without stories is CLOSE, one complete story makes it
// COMPLETE, and adding an open second story turns it to OPEN.
TEST(ProgressRuleTest, CharacterProgressComesFromItsStories) {
    CharacterSlotData character(2);
    EXPECT_EQ(character.GetProgressStatus(), P::CLOSE);
    character.Story(1).Scenario(1).status = P::COMPLETE;
    EXPECT_EQ(character.GetProgressStatus(), P::COMPLETE);
    character.Story(2).Scenario(1).status = P::OPEN;
    EXPECT_EQ(character.GetProgressStatus(), P::OPEN);
}

TEST(ProgressRuleTest, LookingUpAScenarioCanCloseAStory) {
    StoryData story = StoryWith({P::COMPLETE});
    ASSERT_EQ(story.GetProgressStatus(), P::COMPLETE);
    // Scenario 9 does not exist yet, so the lookup adds it as CLOSE. The children go from
    // {COMPLETE} to {COMPLETE, CLOSE}, and the story falls back to CLOSE. Code that only wants to
    // look must not use this accessor.
    EXPECT_EQ(story.Scenario(9).status, P::CLOSE);
    EXPECT_EQ(story.GetProgressStatus(), P::CLOSE);
}

TEST(RecordsTest, GetOrCreateAccessorsCreateOnceWithTheirOwnersIds) {
    CharacterSlotData character(4);
    StoryData& story = character.Story(7);
    EXPECT_EQ(story.charId, 4);
    EXPECT_EQ(story.storyId, 7);
    // Comparing addresses shows that the second lookup returns the stored record itself, not a
    // copy or a replacement.
    EXPECT_EQ(&character.Story(7), &story);
    ScenarioData& scenario = story.Scenario(3);
    EXPECT_EQ(scenario.charId, 4);
    EXPECT_EQ(scenario.storyId, 7);
    EXPECT_EQ(scenario.scenarioId, 3);
    EXPECT_EQ(scenario.status, P::CLOSE);
    EXPECT_TRUE(scenario.readLines->lines.empty());
    EXPECT_EQ(&story.Scenario(3), &scenario);
}

TEST(RecordsTest, ReferencesStayValidWhileMoreRecordsAreAdded) {
    GameData game(0);
    game.character.TryAdd(1, CharacterSlotData(1));
    // This reference is held while 198 more characters are added. If the container moved its
    // elements as it grew, the write through the reference would miss the record that the fresh
    // lookup reads.
    CharacterSlotData& held = game.Character(1);
    for (int charId = 2; charId < 200; ++charId) {
        game.character.TryAdd(charId, CharacterSlotData(charId));
    }
    held.line = 42;
    EXPECT_EQ(game.Character(1).line, 42);
}

TEST(RecordsTest, CharacterNeverCreatesAndNamesTheMissingId) {
    GameData game(0);
    try {
        // Unlike Story and Scenario, Character throws for an unknown id. The check after the catch
        // makes sure that the failed lookup left no record behind.
        game.Character(3);
        FAIL() << "no error";
    } catch (const GeneralException& error) {
        EXPECT_STREQ(error.what(), "not found character data. charId=3");
    }
    EXPECT_TRUE(game.character.empty());
}

TEST(RecordsTest, NewSlotAfterInitializeHasSixEmptyClosedCharacters) {
    // Initialize works through this static hook, so the hook has to be set before the call. It is
    // cleared before the first assertion, because a failing ASSERT returns at once and would leave
    // it set for later tests.
    GameData::Initializer = UserData::InitializeGame;
    GameData game(4);
    game.Initialize();
    GameData::Initializer = nullptr;
    ASSERT_EQ(game.character.size(), 6u);
    int expectedId = 0;
    for (const auto& entry : game.character) {
        EXPECT_EQ(entry.key, expectedId);
        // The increment sits in the second check, so both checks of one entry use the same id. The
        // keys must run from 0 to 5 in order.
        EXPECT_EQ(entry.value.charId, expectedId++);
        EXPECT_TRUE(entry.value.story.empty());
        EXPECT_EQ(entry.value.GetProgressStatus(), P::CLOSE);
    }
    EXPECT_EQ(game.slot, 4);
}

TEST(RecordsTest, InitializeWithoutAHookDoesNothing) {
    GameData::Initializer = nullptr;
    GameData game(1);
    game.Initialize();
    EXPECT_TRUE(game.character.empty());
}

TEST(RecordsTest, ReadLinesAreKeptOnceInFirstSeenOrder) {
    ScenarioData scenario(1, 1, 1);
    EXPECT_FALSE(scenario.IsReadLine(5));
    // The second 5 and the second 2 are dropped and nothing is sorted, so the result is {5, 2, 9}.
    for (int line : {5, 2, 5, 9, 2}) {
        scenario.AddReadLine(line);
    }
    EXPECT_EQ(scenario.readLines->lines, (std::vector<int>{5, 2, 9}));
    EXPECT_TRUE(scenario.IsReadLine(5));
}

TEST(RecordsTest, CopiesAreDeepSharingIsExplicit) {
    StoryData live(1, 1);
    live.Scenario(1).AddReadLine(1);
    live.SetBranchResult("b1", 1, true);
    StoryData copy = live;
    copy.Scenario(1).AddReadLine(2);
    copy.SetBranchResult("b2", 1, true);
    EXPECT_FALSE(live.Scenario(1).IsReadLine(2));
    EXPECT_EQ(live.GetBranchResult("b2"), 0);

    // Shared on purpose (the autosave copy and the live record while a scenario runs).
    copy.Scenario(1).readLines = live.Scenario(1).readLines;
    // The two assignments go in opposite directions: the copy takes over the live read lines, and
    // the live story takes over the copy's branches. After that a write on either side is visible
    // on the other.
    live.branch = copy.branch;
    copy.Scenario(1).AddReadLine(3);
    live.SetBranchResult("b3", 2, true);
    EXPECT_TRUE(live.Scenario(1).IsReadLine(3));
    EXPECT_EQ(copy.GetBranchResult("b3"), 2);
}

TEST(BranchTest, ResultsStatusAndWithdrawnChoices) {
    StoryData story(1, 1);
    // A result of 0 means that no choice counts: the branch is either unknown or, as checked
    // below, disabled.
    EXPECT_EQ(story.GetBranchResult("b1"), 0);
    story.SetBranchStatus("b1", true);  // no record: nothing happens
    EXPECT_TRUE(story.branch->empty());

    story.SetBranchResult("b1", 2, true);
    EXPECT_EQ(story.GetBranchResult("b1"), 2);
    // Disabling only hides the choice. The stored result 2 is kept and comes back when the branch
    // is enabled again.
    story.SetBranchStatus("b1", false);
    EXPECT_EQ(story.GetBranchResult("b1"), 0);
    story.SetBranchStatus("b1", true);
    EXPECT_EQ(story.GetBranchResult("b1"), 2);

    story.SetBranchResult("b0", 1, true);
    story.SetBranchResult("b1", 3, true);  // replaces in place
    ASSERT_EQ(story.branch->size(), 2u);
    // Replacing "b1" keeps its place ahead of "b0", so the order is that of the first insertion.
    EXPECT_EQ(story.branch->begin()->key, "b1");
    EXPECT_EQ(story.GetBranchResult("b1"), 3);
}

TEST(BranchTest, IntimacyTotalCountsEnabledChoicesOnly) {
    const std::map<std::string, std::vector<int>> table = {{"b1", {0, 3, 1}}, {"b2", {2, 0}}, {"b3", {5}}};
    // Results count from 1, so result 2 of "b1" reads index 1 and gives 3 points. The at() calls
    // throw for an unknown branch or result, so a wrong lookup cannot pass unnoticed.
    const StoryData::BranchPoints points = [&](const std::string& id, int result) {
        return table.at(id).at(static_cast<std::size_t>(result - 1));
    };
    StoryData story(1, 1);
    EXPECT_EQ(story.GetFriendly(points), 0);
    story.SetBranchResult("b1", 2, true);
    story.SetBranchResult("b2", 1, true);
    story.SetBranchResult("b3", 1, false);
    // "b1" with result 2 gives 3 and "b2" with result 1 gives 2. The 5 points of "b3" are left out
    // because it is disabled. Once "b1" is disabled too, 2 remain.
    EXPECT_EQ(story.GetFriendly(points), 5);
    story.SetBranchStatus("b1", false);
    EXPECT_EQ(story.GetFriendly(points), 2);

    // Without an argument GetFriendly takes the points from this static hook and throws when it is
    // null. The function refers to the local table, so the hook must be cleared before the test
    // ends.
    StoryData::branchPoints = points;
    EXPECT_EQ(story.GetFriendly(), 2);
    StoryData::branchPoints = nullptr;
    EXPECT_THROW(story.GetFriendly(), GeneralException);
}

TEST(GlobalRecordsTest, AddGoodsKeepsTheFirstDate) {
    using namespace std::chrono;
    auto now = system_clock::now();
    // The fake clock refers to the local variable, so advancing it moves the time that AddGoods
    // sees. The real clock is put back before the first ASSERT, which could otherwise return with
    // a dangling reference in place.
    GoodsData::clock = [&] { return now; };
    GlobalData global;
    global.AddGoods("share_1");
    const std::string first = global.goods.At("share_1").date;
    // After 49 hours the date text must differ. Adding "share_1" again must not restamp it, while
    // the new "share_2" gets the later date.
    now += hours(49);
    global.AddGoods("share_1");
    global.AddGoods("share_2");
    GoodsData::clock = [] { return system_clock::now(); };
    ASSERT_EQ(global.goods.size(), 2u);
    EXPECT_EQ(global.goods.At("share_1").date, first);
    EXPECT_NE(global.goods.At("share_2").date, first);
}

TEST(GlobalRecordsTest, GoodsDateIsLocalTimeInTheFixedFormat) {
    // Starting from local time keeps the expected text independent of the machine's time zone.
    // Years count from 1900 and months from 0, and tm_isdst = -1 lets mktime work out daylight
    // saving time itself.
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 0;
    local.tm_mday = 5;
    local.tm_hour = 7;
    local.tm_min = 8;
    local.tm_sec = 9;
    local.tm_isdst = -1;
    const auto time = std::chrono::system_clock::from_time_t(std::mktime(&local));
    EXPECT_EQ(GoodsData::FormatDate(time), "2026/01/05 07:08:09");
}

TEST(GlobalRecordsTest, StillsAreKeptOnceInFirstShownOrder) {
    CharacterGlobalData character(2);
    for (const char* id : {"st2", "st1", "st2"}) {
        character.AddSteel(id);
    }
    EXPECT_EQ(character.steelId, (std::vector<std::string>{"st2", "st1"}));
}

TEST(GlobalRecordsTest, ConstructorDefaults) {
    // The bare constructor leaves volumes and text speed at zero. The values a new player starts
    // with are set by the initialization in UserData, not here.
    const GlobalData global;
    EXPECT_EQ(global.bgmVolume, 0);
    EXPECT_EQ(global.textSpeed, 0);
    EXPECT_EQ(global.mainLanguage, 10);
    EXPECT_EQ(global.subLanguage, 10);
    EXPECT_EQ(global.currentLanguage, 10);
    EXPECT_EQ(global.identityProvider, IdentityProviders::None);
    EXPECT_TRUE(global.character.empty());
    EXPECT_TRUE(global.goods.empty());
}

TEST(SerializableScenarioDataTest, ListsFollowInsertionOrderAndDuplicatesFail) {
    OrderedMap<int, ScenarioData> map;
    for (int id : {3, 1, 2}) {
        map.TryAdd(id, ScenarioData(1, 1, id));
    }
    const auto list = SerializableScenarioData::ToSerializable(map);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].scenarioId, 3);
    EXPECT_EQ(list[2].scenarioId, 2);

    // The template argument is the key type, and each key is taken from the record itself. Two
    // records with the same key make the rebuild throw instead of letting one replace the other.
    const auto rebuilt = SerializableScenarioData::FromDeserializable<int>(list);
    EXPECT_EQ(rebuilt.begin()->key, 3);
    EXPECT_TRUE(rebuilt.Contains(2));

    std::vector<BranchData> duplicates = {BranchData("b1", 1, true), BranchData("b1", 2, true)};
    EXPECT_THROW(SerializableScenarioData::FromDeserializable<std::string>(duplicates), std::runtime_error);
}

}  // namespace
}  // namespace Quenbrook::NovelEngine::Data
