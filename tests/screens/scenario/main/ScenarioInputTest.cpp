// The scenario screen's swipes and its desktop manners: Enter, Space and the wheel advance, the wheel up
// opens the backlog, Escape is the back key, and a held Ctrl fast-forwards through read text.
#include <gtest/gtest.h>

#include "screens/scenario/main/ScenarioScreenFixture.h"

namespace Quenbrook::Testing {
namespace {

using NovelEngine::PlayMode;
using Platform::KeyCode;

class ScenarioInputTest : public ScenarioScreenTest {
  protected:
    void SetUp() override {
        ScenarioScreenTest::SetUp();
        RegisterStub("ScenarioLog");
        RegisterStub("Option");
    }
    void OpenAtFirstText() {
        OpenChapter(1, 1, 1);
        ASSERT_TRUE(UntilPlaying());
        ASSERT_TRUE(UntilWaiting());
    }
    void ReadTo(int line) {
        while (Line() < line) {
            Tap();
            ASSERT_TRUE(UntilWaiting());
        }
    }
    int Line() { return NovelManager::CurrentCommand()->commandLine; }
    PlayMode Mode() { return NovelManager::GetPlayMode(); }
};

TEST_F(ScenarioInputTest, SwipesOpenTheBacklogAndTheOptionsAndStartRewindAndForward) {
    OpenAtFirstText();
    ReadTo(8);
    const Platform::Vector2 centre{480, 300};
    Drag(centre, {480, 20});  // down: the options
    ASSERT_TRUE(StepUntil([this] { return Loaded("Option"); }, 1));
    SceneManager::UnloadScene("Option", false);
    Frames(1);
    Drag({480, 100}, {480, 400});  // up: the backlog
    ASSERT_TRUE(StepUntil([this] { return Loaded("ScenarioLog"); }, 1));
    SceneManager::UnloadScene("ScenarioLog", false);
    Frames(1);
    EXPECT_EQ(Line(), 8);  // a swipe never advances the text

    Drag({800, 300}, {200, 300});  // left: rewind
    EXPECT_EQ(Mode(), PlayMode::REWIND);
    ASSERT_TRUE(StepUntil([this] { return Line() <= 6; }, 2));
    Tap();
    ASSERT_TRUE(UntilWaiting());
    Drag({200, 300}, {800, 300});  // right: forward through what was read
    EXPECT_EQ(Mode(), PlayMode::FORWARD);
    ASSERT_TRUE(StepUntil([this] { return Mode() == PlayMode::NORMAL; }, 3));
    EXPECT_EQ(Line(), 8);
}

TEST_F(ScenarioInputTest, ShortSlidesDoNothingAndSwipesAreIgnoredOutsideNormalPlay) {
    OpenAtFirstText();
    Drag({480, 300}, {480, 100});  // 200 pixels: a flick, which the screen does not use
    Frames(30);
    EXPECT_FALSE(Loaded("Option"));
    Press("AutoButton");
    Drag({480, 300}, {480, 20});
    Frames(30);
    EXPECT_FALSE(Loaded("Option"));
}

TEST_F(ScenarioInputTest, EnterSpaceAndTheWheelDownAdvanceLikeATap) {
    OpenAtFirstText();
    for (const auto& advance : std::vector<std::function<void()>>{
             [this] { Key(KeyCode::Return); }, [this] { Key(KeyCode::Space); }, [this] { Wheel(-1); }}) {
        const int before = Line();
        advance();
        // The new line types; the same key shows it whole, and waiting it advances again.
        ASSERT_NE(Line(), before);
        ASSERT_TRUE(UntilWaiting());
    }
    EXPECT_EQ(Line(), 7);
}

TEST_F(ScenarioInputTest, TheWheelUpOpensTheBacklog) {
    OpenAtFirstText();
    Wheel(1);
    ASSERT_TRUE(StepUntil([this] { return Loaded("ScenarioLog"); }, 1));
    const int line = Line();
    Key(KeyCode::Return);  // the backlog has the keys now
    EXPECT_EQ(Line(), line);
}

TEST_F(ScenarioInputTest, EscapeOpensAndClosesTheMenuAndBringsTheHiddenInterfaceBack) {
    OpenAtFirstText();
    Key(KeyCode::Escape);
    EXPECT_NE(View().menuStatus, MenuStatus::Close);
    Key(KeyCode::Escape);
    EXPECT_EQ(View().menuStatus, MenuStatus::Close);
    Press("HideButton");
    Key(KeyCode::Escape);
    EXPECT_TRUE(Active("UICanvas"));
    EXPECT_EQ(View().menuStatus, MenuStatus::Close);
    // Enter brings the interface back the same way, without advancing.
    Press("HideButton");
    const int line = Line();
    Key(KeyCode::Return);
    EXPECT_TRUE(Active("UICanvas"));
    EXPECT_EQ(Line(), line);
    // During auto play a key stops it, as a touch does.
    Press("AutoButton");
    Key(KeyCode::Escape);
    EXPECT_EQ(Mode(), PlayMode::NORMAL);
    EXPECT_FALSE(Active("AutoPlayImage"));
}

TEST_F(ScenarioInputTest, HoldingCtrlFastForwardsThroughReadTextAndReleasingStops) {
    OpenAtFirstText();
    HoldKey(KeyCode::LeftControl, true);  // the next text is unread: nothing
    Frames(10);
    EXPECT_EQ(Mode(), PlayMode::NORMAL);
    HoldKey(KeyCode::LeftControl, false);

    ReadTo(10);
    Press("RewindButton");
    ASSERT_TRUE(StepUntil([this] { return Line() <= 4; }, 3));
    Tap();
    ASSERT_TRUE(UntilWaiting());
    Tap();
    ASSERT_TRUE(UntilWaiting());
    const int from = CurrentLine();
    HoldKey(KeyCode::LeftControl, true);
    EXPECT_EQ(Mode(), PlayMode::FORWARD);
    EXPECT_TRUE(Active("ForwardAnimation"));
    ASSERT_TRUE(StepUntil([&] { return CurrentLine() > from; }, 1));
    HoldKey(KeyCode::LeftControl, false);  // released: the player's stop
    EXPECT_EQ(Mode(), PlayMode::NORMAL);
    EXPECT_FALSE(Active("ForwardAnimation"));
    ASSERT_TRUE(UntilWaiting());
    EXPECT_LT(Line(), 10);

    // Held on, it runs through the read text up to the branch menu, stops there and does not start again.
    HoldKey(KeyCode::LeftControl, true);
    ASSERT_TRUE(StepUntil([this] { return Mode() == PlayMode::NORMAL && Active("BranchCanvas"); }, 3));
    Frames(10);
    EXPECT_EQ(Mode(), PlayMode::NORMAL);
    EXPECT_EQ(Line(), 11);
    HoldKey(KeyCode::LeftControl, false);
}

}  // namespace
}  // namespace Quenbrook::Testing
