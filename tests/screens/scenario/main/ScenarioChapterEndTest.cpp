// What follows the end of a chapter on the demo's stories: the chapter is marked complete in the
// automatic save; then the next chapter by intimacy, the ending and the character home, the character home
// alone after a sequel, or the character introduction after the prologue.
#include <gtest/gtest.h>

#include "data/UserDataManager.h"
#include "platform/core/Files.h"
#include "screens/menu/chapterselect/ChapterSelectModel.h"
#include "screens/menu/characterhome/CharacterHomeModel.h"
#include "screens/scenario/main/ScenarioScreenFixture.h"
#include "screens/scenario/opening/CharacterIntroScript.h"

namespace Quenbrook::Testing {
namespace {

namespace Data = NovelEngine::Data;

class ScenarioChapterEndTest : public ScenarioScreenTest {
  protected:
    void SetUp() override {
        ScenarioScreenTest::SetUp();
        for (const char* scene : {"CharacterHome", "Download"}) {
            RegisterStub(scene);
        }
        CharacterHomeModel::charId = 0;
        CharacterHomeModel::shareDialogFlg = false;
        SceneManager::toScene = "";
    }
    // The status of chapter n of character c's first story in the save file of slot 0.
    static Data::ScenarioProgress Saved(int charId, int scenarioId) {
        Data::GameData saved = NovelEngine::UserDataManager::LoadGame(0);
        return saved.Character(charId).Story(1).Scenario(scenarioId).status;
    }
    // Opens the chapter at its last line, which runs and ends it.
    void EndChapter(int charId, int scenarioId, int lastLine) {
        OpenChapter(charId, 1, scenarioId, lastLine);
        ASSERT_TRUE(
            StepUntil([&] { return Saved(charId, scenarioId) == Data::ScenarioProgress::COMPLETE; }, 10));
    }
};

TEST_F(ScenarioChapterEndTest, TheLastChapterOfAStoryEndsWithTheEndingThenTheCharacterHome) {
    EndChapter(1, 2, 9);
    EXPECT_EQ(UserData::game.Character(1).Story(1).Scenario(2).status, Data::ScenarioProgress::COMPLETE);
    ASSERT_TRUE(StepUntil([this] { return Find("ChapterEnd") != nullptr; }, 3));
    EXPECT_NE(Find("BlackScreen"), nullptr);
    Advance(1.5);
    Shot("scenario_ending");
    ASSERT_TRUE(StepUntil([this] { return Loaded("CharacterHome"); }, 15));
    EXPECT_FALSE(Loaded("ScenarioMain"));
    EXPECT_EQ(CharacterHomeModel::charId, 1);
    EXPECT_FALSE(CharacterHomeModel::shareDialogFlg);  // a normal end opens nothing
}

// After a best end the next chapter opens, unless it waits for a share item: then the home offers it.
struct BestEndCase {
    bool holdsItem;
    bool shareDialog;
    Data::ScenarioProgress next;
};

class BestEndTest : public ScenarioChapterEndTest, public ::testing::WithParamInterface<BestEndCase> {};

TEST_P(BestEndTest, OpensTheNextChapterOrOffersTheShare) {
    const BestEndCase c = GetParam();
    beforeStart = [&] {
        if (c.holdsItem) {
            UserData::global.goods.GetOrAdd("1001", [] { return Data::GoodsData("1001"); });
        }
    };
    EndChapter(1, 3, 15);
    ASSERT_TRUE(StepUntil([this] { return Loaded("CharacterHome"); }, 20));
    EXPECT_EQ(CharacterHomeModel::shareDialogFlg, c.shareDialog);
    EXPECT_EQ(UserData::game.Character(1).Story(1).Scenario(4).status, c.next);
    EXPECT_EQ(Saved(1, 4), c.next);  // kept on disk, not only in memory
}

INSTANTIATE_TEST_SUITE_P(ScenarioChapterEnd, BestEndTest,
                         ::testing::Values(BestEndCase{false, true, Data::ScenarioProgress::CLOSE},
                                           BestEndCase{true, false, Data::ScenarioProgress::OPEN}),
                         [](const auto& test) {
                             return std::string(test.param.holdsItem ? "ItemHeld" : "ItemMissing");
                         });

TEST_F(ScenarioChapterEndTest, ASequelGoesHomeWithoutTheEnding) {
    EndChapter(1, 4, 9);
    ASSERT_TRUE(StepUntil([this] { return Loaded("CharacterHome"); }, 3));
    EXPECT_EQ(CharacterHomeModel::charId, 1);
}

// Chapter 1-1-1 leads to chapter 2 below 20 points of intimacy and to chapter 3 from 20 on.
struct NextChapterCase {
    int firstChoice;
    int secondChoice;
    int next;
};

class NextChapterTest : public ScenarioChapterEndTest,
                        public ::testing::WithParamInterface<NextChapterCase> {};

TEST_P(NextChapterTest, PlaysOnThisScreenBehindItsOwnOpening) {
    const NextChapterCase c = GetParam();
    beforeStart = [&] {
        Data::StoryData& story = UserData::game.Character(1).Story(1);
        story.SetBranchResult("b01_01", c.firstChoice, true);
        story.SetBranchResult("b01_02", c.secondChoice, true);
    };
    EndChapter(1, 1, 54);
    ASSERT_TRUE(StepUntil([this] { return Find("ChapterStart") != nullptr; }, 5));
    EXPECT_EQ(ScenarioMainModel::scenarioId, c.next);
    EXPECT_EQ(ScenarioMainModel::scenarioLine, 0);
    ASSERT_TRUE(StepUntil([&] { return NovelManager::GetContext()->scenarioId == c.next; }, 15));
    ASSERT_TRUE(UntilWaiting());
    EXPECT_EQ(NovelManager::CurrentCommand()->Keyword(), "テキスト");
}

INSTANTIATE_TEST_SUITE_P(ScenarioChapterEnd, NextChapterTest,
                         ::testing::Values(NextChapterCase{3, 2, 2},   // 0 + 2 points
                                           NextChapterCase{1, 1, 3}),  // 10 + 10 points
                         [](const auto& test) { return "ToChapter" + std::to_string(test.param.next); });

// The prologue stops at its name entry when it is resumed, so a short prologue under test stands in.
TEST_F(ScenarioChapterEndTest, ThePrologueLeadsToTheCharacterIntroductionThenToCharacterSelection) {
    const std::filesystem::path script = temp.Path() / "prologue.txt";
    const std::string text = "テキスト\t\t夜が明けた。\tMorning came.\tAmaneció.\n";
    Platform::WriteAllBytesAtomic(script, std::vector<uint8_t>(text.begin(), text.end()));
    ScenarioMainModel::debug = true;
    ScenarioMainModel::debugScript = script;
    int introductions = 0;
    const int counting = CharacterIntroScript::OnComplete.Subscribe(
        [&](void*, const Platform::EventArgs&) { ++introductions; });
    OpenChapter(0, 1, 1);
    ASSERT_TRUE(UntilPlaying());
    ASSERT_TRUE(UntilWaiting());
    Tap();
    ASSERT_TRUE(StepUntil([this] { return Loaded("CharacterIntro"); }, 5));
    EXPECT_FALSE(Loaded("ScenarioMain"));
    EXPECT_EQ(Saved(0, 1), Data::ScenarioProgress::COMPLETE);
    EXPECT_EQ(CharacterIntroScript::languageNumber, 1);  // the main language, Japanese
    ASSERT_TRUE(StepUntil([this] { return Loaded("Download"); }, 30));
    EXPECT_EQ(introductions, 1);
    EXPECT_EQ(SceneManager::toScene, "CharacterSelect");
    CharacterIntroScript::OnComplete.Unsubscribe(counting);
}

}  // namespace
}  // namespace Quenbrook::Testing
