// The scenario screen on the demo chapters: the chapter starts behind its opening card and the loading
// screen, taps advance the text, a saved line resumes through the restore, and the frame shows the line.
#include <gtest/gtest.h>

#include "engine/layer/Layer.h"
#include "engine/layer/LayerManager.h"
#include "platform/core/Files.h"
#include "platform/ui/Image.h"
#include "screens/scenario/main/ScenarioScreenFixture.h"
#include "support/TempDir.h"

namespace Quenbrook::Testing {
namespace {

using NovelEngine::LayerManager;

TEST_F(ScenarioScreenTest, ChapterStartsBehindItsOpeningAndLoadingScreen) {
    OpenChapter(1, 1, 1);
    // The opening's card lies over the screen while the interface is hidden.
    EXPECT_FALSE(Active("UICanvas"));
    ASSERT_TRUE(StepUntil([this] { return Find("ChapterStart") != nullptr; }, 1));
    EXPECT_EQ(NovelManager::GetContext(), nullptr);
    // Then the loading screen, while the chapter's sounds are loaded one per frame.
    ASSERT_TRUE(StepUntil([this] { return Active("LoadingCanvas"); }, 10));
    EXPECT_TRUE(View().IsLayerScreenShown(LayerScreen::Intermediate));
    ASSERT_TRUE(UntilPlaying(10));
    EXPECT_FALSE(View().IsLayerScreenShown(LayerScreen::Intermediate));
    EXPECT_EQ(Find("ChapterStart"), nullptr);
    ASSERT_TRUE(UntilWaiting());
    EXPECT_EQ(CurrentLine(), 4);  // waiting at the first text line (line 3), which moved on past itself
    EXPECT_NE(MessageText().find("岬の一本道"), std::string::npos);
    EXPECT_TRUE(Active("UICanvas"));
    EXPECT_TRUE(Active("MessageBackground"));
    EXPECT_TRUE(Active("MenuButton"));
    EXPECT_TRUE(LayerManager::Contains(NovelEngine::Layer::BACKGROUND));
    Shot("scenario_screen");
}

TEST_F(ScenarioScreenTest, TapsAdvanceTheTextAndFinishTypingFirst) {
    OpenChapter(1, 1, 1);
    ASSERT_TRUE(UntilPlaying());
    ASSERT_TRUE(UntilWaiting());
    Tap();
    Frames(2);
    // The heroine's line types: a tap shows it whole and stays on it.
    ASSERT_EQ(NovelManager::CurrentCommand()->commandLine, 4);
    ASSERT_EQ(NovelManager::GetCommandState(), NovelManager::CommandState::EXECUTE);
    Tap();
    EXPECT_NE(MessageText().find("月影花店"), std::string::npos);
    EXPECT_EQ(NovelManager::CurrentCommand()->commandLine, 4);
    ASSERT_TRUE(UntilWaiting());
    EXPECT_EQ(NamePlateText(), "さくら");
    Tap();
    ASSERT_TRUE(UntilWaiting());
    EXPECT_EQ(NovelManager::CurrentCommand()->commandLine, 6);  // the character came in on the way
    EXPECT_TRUE(LayerManager::Contains(NovelEngine::Layer::CHARACTER + 1));
    EXPECT_EQ(NamePlateText(), "湊");
    Shot("scenario_speaker");
}

TEST_F(ScenarioScreenTest, ATouchThatMovesMoreThanFortyUnitsDoesNotAdvance) {
    OpenChapter(1, 1, 1);
    ASSERT_TRUE(UntilPlaying());
    ASSERT_TRUE(UntilWaiting());
    struct Case {
        float distance;
        bool advances;
    };
    for (const Case& c : {Case{41, false}, Case{40, true}}) {
        const int before = NovelManager::CurrentCommand()->commandLine;
        Drag({400, 300}, {400 + c.distance, 300});
        Frames(2);
        const bool advanced = NovelManager::CurrentCommand()->commandLine != before;
        EXPECT_EQ(advanced, c.advances) << c.distance;
        ASSERT_TRUE(UntilWaiting());
    }
}

TEST_F(ScenarioScreenTest, ASavedLineResumesThroughTheRestoreWithoutTheOpening) {
    OpenChapter(1, 1, 1, 6);
    EXPECT_EQ(Find("ChapterStart"), nullptr);
    ASSERT_TRUE(UntilPlaying(5));
    ASSERT_TRUE(UntilWaiting());
    EXPECT_EQ(NovelManager::CurrentCommand()->commandLine, 6);
    EXPECT_NE(MessageText().find("声が大きい"), std::string::npos);
    EXPECT_TRUE(LayerManager::Contains(NovelEngine::Layer::BACKGROUND));
    EXPECT_TRUE(LayerManager::Contains(NovelEngine::Layer::CHARACTER + 1));  // shown at line 5
    EXPECT_TRUE(Active("MessageBackground"));
    EXPECT_TRUE(StepUntil([this] { return NamePlateText() == "湊"; }, 1));
}

// A script under test comes from a file (the screen's debug switch).
class DebugScriptTest : public ScenarioScreenTest {
  protected:
    void UseScript(const std::string& text) {
        const std::filesystem::path file = temp.Path() / "debug_scenario.txt";
        Platform::WriteAllBytesAtomic(file, std::vector<uint8_t>(text.begin(), text.end()));
        ScenarioMainModel::debug = true;
        ScenarioMainModel::debugScript = file;
    }
    void TearDown() override {
        ScenarioMainModel::debug = false;
        ScenarioMainModel::debugScript.clear();
        ScenarioScreenTest::TearDown();
    }
};

TEST_F(DebugScriptTest, ASavedLineBeyondTheScriptResumesAtItsLastLine) {
    UseScript("テキスト\t\t一行目\tOne\tUno\nテキスト\t湊\t二行目\tTwo\tDos\n");
    RegisterStub("CharacterHome");
    OpenChapter(1, 1, 2, 50);
    ASSERT_TRUE(UntilPlaying(5));
    ASSERT_TRUE(UntilWaiting());
    EXPECT_EQ(NovelManager::CurrentCommand()->commandLine, 1);
    EXPECT_EQ(MessageText(), "二行目");
    EXPECT_EQ(Controller().ErrorDialog(), nullptr);
}

}  // namespace
}  // namespace Quenbrook::Testing

namespace Quenbrook::Testing {
namespace {

// Without a heroine's name the name entry comes first, over the screen; the chapter starts when it closes.
TEST_F(ScenarioScreenTest, TheNameEntryComesFirstWhenTheHeroineHasNoName) {
    RegisterStub("Name");
    beforeStart = [] { UserData::global.userName.clear(); };
    OpenChapter(1, 1, 1);
    Frames(5);
    ASSERT_TRUE(Loaded("Name"));
    EXPECT_EQ(Find("ChapterStart"), nullptr);
    EXPECT_EQ(NovelManager::GetContext(), nullptr);
    UserData::global.userName = "ミナ";
    SceneManager::UnloadScene("Name", false);
    ASSERT_TRUE(StepUntil([this] { return Find("ChapterStart") != nullptr; }, 1));
    ASSERT_TRUE(UntilPlaying());
}

TEST_F(DebugScriptTest, ANameEntryLineOpensTheNameScreenOverTheChapter) {
    UseScript(
        "テキスト\t\t一行目\tOne\tUno\n名前入力\nテキスト\t主人公\t「#name#です」\t\"I'm #name#.\"\t«Soy "
        "#name#.»\n");
    RegisterStub("Name");
    OpenChapter(1, 1, 2, 0);
    ASSERT_TRUE(UntilPlaying());
    ASSERT_TRUE(UntilWaiting());
    Tap();
    ASSERT_TRUE(StepUntil([this] { return Loaded("Name"); }, 1));
    EXPECT_TRUE(Loaded("ScenarioMain"));
    UserData::global.userName = "ミナ";
    SceneManager::UnloadScene("Name", false);
    Frames(1);
    Tap();  // play goes on with the next tap
    ASSERT_TRUE(UntilWaiting());
    EXPECT_EQ(MessageText(), "「ミナです」");
}

}  // namespace
}  // namespace Quenbrook::Testing
