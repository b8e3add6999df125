// The automatic save written at every pause in normal play, and the records it shares with the live data.
#include <gmock/gmock.h>

#include "engine/InterpreterFixture.h"

namespace Quenbrook::Testing {
namespace {

using NE::NovelManager;
using ::testing::ElementsAre;

// Drives short scripts tap by tap and reads what the automatic save left in the fixture's saves
// object, which holds the live data, the files by slot and a count of saves. Run begins play at
// once, while Start only loads the script so that data can be looked at first. One tap finishes
// the text being typed, which brings the pause and its save; the next goes on.
class AutoSaveTest : public InterpreterFixture {};

TEST_F(AutoSaveTest, EveryPauseWritesSlotZeroWithThePausingLine) {
    Run({"ラベル|A", "テキスト|s|a|a|a", "NULL", "テキスト|s|b|b|b"});
    Tap();
    EXPECT_EQ(saves.saveCount, 1);
    const NE::Data::GameData& slot0 = saves.files.at(0);
    EXPECT_EQ(slot0.Character(1).line, 1);
    EXPECT_EQ(saves.live.Character(1).line, 1);
    EXPECT_EQ(slot0.latestCharId, 1);
    EXPECT_EQ(slot0.Character(1).storyId, 1);
    EXPECT_EQ(slot0.Character(1).scenarioId, 1);
    EXPECT_EQ(slot0.Character(1).story.At(1).scenario.At(1).status, NE::Data::ScenarioProgress::OPEN);
    EXPECT_EQ(saves.live.Character(1).Story(1).Scenario(1).status, NE::Data::ScenarioProgress::OPEN);
    // The read mark the text line made is in the saved copy.
    EXPECT_THAT(slot0.Character(1).story.At(1).scenario.At(1).readLines->lines, ElementsAre(1));

    Tap();
    Tap();
    EXPECT_EQ(saves.saveCount, 2);
    EXPECT_EQ(saves.files.at(0).Character(1).line, 3);
}

TEST_F(AutoSaveTest, ACompleteScenarioStaysComplete) {
    saves.live.Character(1).Story(1).Scenario(1).status = NE::Data::ScenarioProgress::COMPLETE;
    Run({"テキスト|s|a|a|a"});
    Tap();
    EXPECT_EQ(saves.live.Character(1).Story(1).Scenario(1).status, NE::Data::ScenarioProgress::COMPLETE);
}

TEST_F(AutoSaveTest, ReadLinesAndChoicesAreSharedWithTheAutomaticSave) {
    Start({"テキスト|s|a|a|a"});
    NE::Data::GameData* autoSave = NovelManager::MasterSaveData();
    ASSERT_NE(autoSave, nullptr);
    EXPECT_EQ(autoSave->Character(1).Story(1).Scenario(1).readLines,
              saves.live.Character(1).Story(1).Scenario(1).readLines);
    EXPECT_EQ(autoSave->Character(1).Story(1).branch, saves.live.Character(1).Story(1).branch);
    // The choice is written once, after the automatic save was fetched, so reading 2 from autoSave
    // needs a shared record; an equal copy would still give 0.
    Story().SetBranchResult("b1", 2, true);
    EXPECT_EQ(autoSave->Character(1).Story(1).GetBranchResult("b1"), 2);
}

TEST_F(AutoSaveTest, TheFirstPauseAfterABranchCancelWritesNoSave) {
    Run({"分岐キャンセル|1|1|b1", "テキスト|s|a|a|a", "テキスト|s|b|b|b"});
    Tap();
    EXPECT_EQ(saves.saveCount, 0);
    EXPECT_TRUE(Ctx().autoSaveFlg);
    Tap();
    Tap();
    EXPECT_EQ(saves.saveCount, 1);
}

TEST_F(AutoSaveTest, PausesOutsideNormalPlayWriteNoSave) {
    Run({"テキスト|s|a|a|a", "テキスト|s|b|b|b", "テキスト|s|c|c|c"});
    Tap();
    EXPECT_EQ(saves.saveCount, 1);
    NovelManager::AutoStart();
    Advance(3.1);
    EXPECT_EQ(saves.saveCount, 1);
}

}  // namespace
}  // namespace Quenbrook::Testing
