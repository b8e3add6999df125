// The lock rule of a chapter and the chapter list of a story, on a story table written for the cases and on
// the demo's own story.
#include <functional>
#include <string>
#include <vector>

#include "engine/master/Story.h"
#include "platform/core/Errors.h"
#include "screens/menu/chapterselect/ChapterSelectFixture.h"

namespace Quenbrook::Testing {
namespace {

// 1 opens the story; 2 and 3 follow 1 (2 below 20 points, 3 from 20 on); 4 follows 3, waits for the share
// item 1001 and skips the intimacy check; 5 waits for 1002, which is not obtained by sharing; 6 waits for
// either of two share items; 7 follows both 1 and 5.
const std::string LOCK_STORY = "# the lock rule's cases\n" + StoryRow(1, "none", "0/0/0", "0/19/2|20/999/3") +
                               StoryRow(2, "none", "1/1/1") + StoryRow(3, "none", "1/1/1") +
                               StoryRow(4, "1001", "1/1/3", "0/0/0", 1) + StoryRow(5, "1002") +
                               StoryRow(6, "1004|1001") + StoryRow(7, "none", "1/1/1|1/1/5");
// The second column tells how an item is obtained: 1001 and 1004 carry 2 and can lock a chapter
// until they are shared, while 1002 carries 1 and is ignored by the share check.
const std::string LOCK_GOODS =
    "1001\t2\t手紙\tLetter\tCarta\n1002\t1\t鍵\tKey\tLlave\n1004\t2\t写真\tPhoto\tFoto\n";

// A record read from a save file without a status has status 0: neither closed, opened nor completed.
constexpr auto NO_STATUS = static_cast<NovelEngine::Data::ScenarioProgress>(0);

// One situation of the lock rule: the records and items that arrange puts in place, and the answer
// expected for the chapter. The name goes into the failure trace.
struct LockCase {
    const char* name;
    int chapter;
    // Runs on freshly initialised user data, so it has to set up everything the case depends on.
    std::function<void()> arrange;
    int expected;
};

class ChapterStatusTest : public ChapterSelectTest {
  protected:
    // The base set-up comes first; after it the tables are swapped, so the tests of this class see
    // LOCK_STORY as story 1 of character 1 unless they replace it again.
    void SetUp() override {
        ChapterSelectTest::SetUp();
        ReplaceTables({{"story_01_001", LOCK_STORY}, {"goods", LOCK_GOODS}});
    }
    // 20 points of intimacy in the story: option 1 of both branches of chapter 1.
    static void Friendly20() {
        // The total has to reach chapter 1's second range, 20/999/3. At 19 points it would still
        // fall in 0/19/2 and lead to chapter 2.
        Story().SetBranchResult("b01_01", 1, true);
        Story().SetBranchResult("b01_02", 1, true);
    }
};

TEST_F(ChapterStatusTest, TheLockRule) {
    using P = Progress;
    // The expected answers also fix the order of the checks. An opened or completed chapter is OK
    // at once, and a missing share item is reported before a closed status: chapter 4 without 1001
    // gives STATUS_NOSHARE, and with it STATUS_NOWATCH.
    const LockCase cases[] = {
        {"an opening chapter needs nothing", 1, [] {}, ChapterSelectModel::STATUS_OK},
        {"closed with a predecessor read", 2, [] { SetStatus(1, P::COMPLETE); },
         ChapterSelectModel::STATUS_NOWATCH},
        {"opened whatever its predecessor", 2, [] { SetStatus(2, P::OPEN); }, ChapterSelectModel::STATUS_OK},
        {"completed whatever its items", 4, [] { SetStatus(4, P::COMPLETE); }, ChapterSelectModel::STATUS_OK},
        {"no status, predecessor closed", 2, [] { SetStatus(2, NO_STATUS); },
         ChapterSelectModel::STATUS_NOWATCH},
        {"no status, intimacy leads here", 2,
         [] {
             // Without branch results chapter 1 stands at 0 points, which falls in 0/19/2 and so
             // leads to chapter 2.
             SetStatus(1, P::COMPLETE);
             // The status has to be written out. A chapter without a record would be given a
             // closed one, and the answer would be STATUS_NOWATCH before intimacy counts.
             SetStatus(2, NO_STATUS);
         },
         ChapterSelectModel::STATUS_OK},
        {"no status, intimacy leads elsewhere", 3,
         [] {
             // The same 0 points lead to chapter 2, so chapter 3 is refused for its intimacy
             // although its predecessor is read.
             SetStatus(1, P::COMPLETE);
             SetStatus(3, NO_STATUS);
         },
         ChapterSelectModel::STATUS_NOFRIENDLY},
        {"no status, enough intimacy", 3,
         [] {
             SetStatus(1, P::COMPLETE);
             SetStatus(3, NO_STATUS);
             // 20 points move chapter 1's next chapter from 2 to 3, the only difference from the
             // case before.
             Friendly20();
         },
         ChapterSelectModel::STATUS_OK},
        {"share item missing", 4, [] { SetStatus(3, P::COMPLETE); }, ChapterSelectModel::STATUS_NOSHARE},
        {"share item held, still closed", 4,
         [] {
             // Chapter 4 has no record here, so it is read as closed, and holding the item does
             // not open it by itself.
             Hold("1001");
             SetStatus(3, P::COMPLETE);
         },
         ChapterSelectModel::STATUS_NOWATCH},
        {"share item held, the after flag skips intimacy", 4,
         [] {
             Hold("1001");
             SetStatus(3, P::COMPLETE);
             // With status 0 the item and the predecessor decide. The closing 1 in chapter 4's row
             // then lets it through without asking where chapter 3's intimacy leads.
             SetStatus(4, NO_STATUS);
         },
         ChapterSelectModel::STATUS_OK},
        {"an item not obtained by sharing never locks", 5, [] {}, ChapterSelectModel::STATUS_OK},
        {"none of two share items held", 6, [] {}, ChapterSelectModel::STATUS_NOSHARE},
        {"the second of two share items held", 6, [] { Hold("1001"); }, ChapterSelectModel::STATUS_OK},
        {"the second predecessor closed", 7,
         [] {
             // Chapter 5 stays unread, and one unread predecessor is enough to lock chapter 7.
             SetStatus(1, P::COMPLETE);
             SetStatus(7, NO_STATUS);
         },
         ChapterSelectModel::STATUS_NOWATCH},
        {"both predecessors read, intimacy of the first leads elsewhere", 7,
         [] {
             // Chapter 1 at 0 points leads to 2 and not to 7, so reading chapter 5 as well does
             // not help.
             SetStatus(1, P::COMPLETE);
             SetStatus(5, P::COMPLETE);
             SetStatus(7, NO_STATUS);
         },
         ChapterSelectModel::STATUS_NOFRIENDLY},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        UserData::game = {};
        UserData::game.Initialize();
        // The goods live in the global data, which resetting the game data leaves alone. Without
        // this line the 1001 held in an earlier case would unlock chapter 6 in the case that
        // expects no share item.
        UserData::global.goods = {};
        c.arrange();
        EXPECT_EQ(ChapterSelectModel::getScenarioStatus(c.chapter), c.expected);
    }
}

TEST_F(ChapterStatusTest, ReadingAChapterWithoutARecordGivesItAClosedOneInMemoryOnly) {
    // Without this precondition the record found afterwards would prove nothing.
    ASSERT_FALSE(Story().scenario.Contains(3));
    // Asking for the status has a side effect: it adds the closed record that the next lines look
    // for.
    EXPECT_EQ(ChapterSelectModel::getScenarioStatus(3), ChapterSelectModel::STATUS_NOWATCH);
    ASSERT_TRUE(Story().scenario.Contains(3));
    EXPECT_EQ(Story().Scenario(3).status, Progress::CLOSE);
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "data" / "gamedata" / "gamedata_000"));
}

TEST_F(ChapterStatusTest, TheShareItemIsTheFirstItemObtainedBySharing) {
    using StoryMaster = NovelEngine::MasterEx::Story;
    // Both items of chapter 6 are share items, so the order in its row, 1004|1001, decides.
    EXPECT_EQ(ChapterSelectModel::ShareItem(StoryMaster::Get(1, 1, 6)), "1004");
    EXPECT_EQ(ChapterSelectModel::ShareItem(StoryMaster::Get(1, 1, 4)), "1001");
    // An item of the other kind counts like no item at all, and the result is empty.
    EXPECT_EQ(ChapterSelectModel::ShareItem(StoryMaster::Get(1, 1, 5)), "");
    EXPECT_EQ(ChapterSelectModel::ShareItem(StoryMaster::Get(1, 1, 1)), "");
}

TEST_F(ChapterStatusTest, MissingMasterRowsAreErrorsOfTheMasterData) {
    struct Case {
        std::string story;
        int chapter;
        std::function<void()> arrange;
        const char* message;
    };
    const Case cases[] = {
        {StoryRow(1, "9999"), 1, [] {}, "not found goodsId. value=9999"},
        {StoryRow(1), 5, [] {}, "not found story. charId=1,storyId=1,scenarioId=5"},
        // Read and with a record of its own, the chapter asks the master for its predecessor's next chapter.
        {StoryRow(2, "none", "1/1/8"), 2,
         [] {
             // The completed record satisfies the predecessor check from the player's data alone,
             // so the rule goes on to look up chapter 8's row, which this table does not have.
             SetStatus(8, Progress::COMPLETE);
             SetStatus(2, NO_STATUS);
         },
         "not found story. charId=1,storyId=1,scenarioId=8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ReplaceTables({{"story_01_001", "# a story\n" + c.story}, {"goods", LOCK_GOODS}});
        UserData::game = {};
        UserData::game.Initialize();
        c.arrange();
        try {
            ChapterSelectModel::getScenarioStatus(c.chapter);
            // Records the failure and lets the loop go on, so one case without an error does not
            // hide the others.
            ADD_FAILURE() << "no error";
        } catch (const ScriptDataException& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST_F(ChapterStatusTest, TheListKeepsTheTableOrderAndFreeModeKeepsChaptersWithoutItems) {
    ReplaceTables({{"story_01_001", "# out of order\n" + StoryRow(3) + StoryRow(1, "1001") + StoryRow(2) +
                                        StoryRow(4, "none|1002")},
                   {"goods", LOCK_GOODS}});
    auto ids = [] {
        std::vector<int> listed;
        // The order of iteration is what is tested: a container sorted by id would give 1, 2, 3, 4
        // here.
        for (const auto& [id, chapter] : ChapterSelectModel::getChapterList(1)) {
            listed.push_back(id);
            EXPECT_EQ(chapter.storyId, id);
        }
        return listed;
    };
    EXPECT_EQ(ids(), (std::vector<int>{3, 1, 2, 4}));
    ChapterSelectModel::isFree = true;
    EXPECT_EQ(ids(), (std::vector<int>{3, 2}));  // "none" together with an item is not "none"
}

TEST_F(ChapterStatusTest, AListWithABadOrRepeatedScenarioIdNamesTheTable) {
    // The second table keeps row 1 intact and replaces the first character of row 2, its one-digit
    // id, with x. One bad row fails the whole list instead of being left out.
    const std::pair<std::string, std::string> cases[] = {
        {StoryRow(1) + StoryRow(2) + StoryRow(1), "story_01_001: scenario id listed twice. scenarioId=1"},
        {StoryRow(1) + "x" + StoryRow(2).substr(1),
         "story_01_001: invalid scenario id. invalid number. value=x"},
    };
    for (const auto& [story, message] : cases) {
        ReplaceTables({{"story_01_001", "# a story\n" + story}});
        try {
            ChapterSelectModel::getChapterList(1);
            ADD_FAILURE() << "no error for " << message;
        } catch (const ScriptDataException& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
}

TEST_F(ChapterStatusTest, TheModelTakesCharacterAndStoryZeroForOne) {
    ChapterSelectModel::charId = 0;
    ChapterSelectModel::storyId = 0;
    // Constructing the model is what changes the static ids; the object itself is not used.
    ChapterSelectModel model;
    EXPECT_EQ(ChapterSelectModel::charId, 1);
    EXPECT_EQ(ChapterSelectModel::storyId, 1);
    ChapterSelectModel::charId = 3;
    ChapterSelectModel other;
    EXPECT_EQ(ChapterSelectModel::charId, 3);
}

// The demo's own story of Minato, as a player meets it.
TEST_F(ChapterSelectTest, TheDemoStoryOpensChapterByChapter) {
    auto statuses = [] {
        std::vector<int> all;
        // Each question can leave a closed record behind, so later calls of this lambda build on
        // the records made by earlier ones.
        for (int id = 1; id <= 4; ++id) {
            all.push_back(ChapterSelectModel::getScenarioStatus(id));
        }
        return all;
    };
    using CS = ChapterSelectModel;
    EXPECT_EQ(statuses(),
              (std::vector<int>{CS::STATUS_OK, CS::STATUS_NOWATCH, CS::STATUS_NOWATCH, CS::STATUS_NOSHARE}));
    SetStatus(1, Progress::COMPLETE);
    SetStatus(3, Progress::OPEN);  // the best end reached
    // Chapter 2 stays locked although chapter 1 is now read, because the first round gave it a
    // closed record.
    EXPECT_EQ(statuses(),
              (std::vector<int>{CS::STATUS_OK, CS::STATUS_NOWATCH, CS::STATUS_OK, CS::STATUS_NOSHARE}));
    Hold("1001");
    SetStatus(3, Progress::COMPLETE);
    // The held item takes away STATUS_NOSHARE, but chapter 4 is still closed until the share opens
    // it.
    EXPECT_EQ(statuses(),
              (std::vector<int>{CS::STATUS_OK, CS::STATUS_NOWATCH, CS::STATUS_OK, CS::STATUS_NOWATCH}));
    SetStatus(4, Progress::OPEN);  // the share opens it
    EXPECT_EQ(statuses(),
              (std::vector<int>{CS::STATUS_OK, CS::STATUS_NOWATCH, CS::STATUS_OK, CS::STATUS_OK}));
}

}  // namespace
}  // namespace Quenbrook::Testing
