// The branch menu of the demo's first chapter: one button per choice over a darkened screen, the intimacy
// effect rising over a choice worth points before the choice is taken, and a choice worth none at once.
#include <gtest/gtest.h>

#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/scenario/main/ScenarioScreenFixture.h"

namespace Quenbrook::Testing {
namespace {

class ScenarioBranchTest : public ScenarioScreenTest {
  protected:
    // Chapter 1-1-1 resumed at its last text line before the menu "b01_01", then one tap to the menu.
    void OpenAtMenu() {
        OpenChapter(1, 1, 1, 10);
        ASSERT_TRUE(UntilPlaying());
        ASSERT_TRUE(UntilWaiting());
        Tap();
        ASSERT_TRUE(StepUntil([this] { return Active("BranchCanvas"); }, 5));
    }
    GameObject* Choice(int number) { return Find("BranchButton" + std::to_string(number)); }
    std::string Caption(int number) {
        return Choice(number)->Find("Text")->GetComponent<Platform::Text>()->text;
    }
    int BranchResult() { return UserData::game.Character(1).Story(1).GetBranchResult("b01_01"); }
};

TEST_F(ScenarioBranchTest, TheMenuShowsOneButtonPerChoiceAndBlocksTheScreen) {
    OpenAtMenu();
    GameObject* panel = Find("BranchCanvas")->Find("Panel");
    ASSERT_EQ(panel->ChildCount(), 3);
    EXPECT_EQ(panel->Transform().sizeDelta, (Platform::Vector2{480, 80 * 3 + 59}));
    EXPECT_EQ(Caption(1), "「きれいに飾れるように、手伝ってもいい？」");
    EXPECT_EQ(Caption(3), "「じゃあ、私はこれで！」");
    EXPECT_TRUE(View().IsLayerScreenShown(LayerScreen::Intermediate));
    EXPECT_FALSE(View().isSwipe);
    // Taps beside the buttons, swipes and keys do nothing while the menu waits.
    const int line = CurrentLine();
    Tap({60, 60});
    Drag({480, 100}, {480, 500});
    Key(Platform::KeyCode::Return);
    Frames(30);
    EXPECT_EQ(CurrentLine(), line);
    EXPECT_TRUE(Active("BranchCanvas"));
    EXPECT_FALSE(Loaded("ScenarioLog"));
    Shot("scenario_branch_menu");
}

TEST_F(ScenarioBranchTest, AChoiceWorthPointsWaitsForTheIntimacyEffect) {
    OpenAtMenu();
    Click("BranchButton1");  // "kind": 10 points
    GameObject* effect = Find("FavoriteAnimation");
    ASSERT_TRUE(effect->ActiveInHierarchy());
    EXPECT_EQ(effect->GetComponent<Platform::Animator>()->CurrentState(), ScenarioMainView::FAVORITE_STATE);
    const Platform::Vector2 button = Choice(1)->Transform().WorldPosition();
    const Platform::Vector2 at = effect->Transform().WorldPosition();
    EXPECT_FLOAT_EQ(at.x, button.x);
    EXPECT_FLOAT_EQ(at.y, button.y + ScenarioMainView::FAVORITE_RISE);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(Choice(i)->GetComponent<Platform::Button>()->interactable) << i;
    }
    Advance(0.4);
    Shot("scenario_intimacy_effect");
    Click("BranchButton2");        // no second choice while the effect runs
    EXPECT_EQ(BranchResult(), 0);  // nothing chosen yet

    ASSERT_TRUE(StepUntil([this] { return !Active("BranchCanvas"); }, 2));
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_FALSE(View().IsLayerScreenShown(LayerScreen::Intermediate));
    EXPECT_TRUE(View().isSwipe);
    EXPECT_EQ(BranchResult(), 1);
    ASSERT_TRUE(UntilWaiting());
    EXPECT_EQ(NovelManager::CurrentCommand()->commandLine, 13);  // after the label "kind"
}

TEST_F(ScenarioBranchTest, AChoiceWorthNoPointsIsTakenAtOnce) {
    OpenAtMenu();
    Click("BranchButton3");  // "leave": 0 points
    EXPECT_FALSE(Find("FavoriteAnimation")->activeSelf());
    EXPECT_FALSE(Active("BranchCanvas"));
    EXPECT_EQ(BranchResult(), 3);
    ASSERT_TRUE(UntilWaiting());
    EXPECT_EQ(NovelManager::CurrentCommand()->commandLine, 19);  // after the label "leave"
}

}  // namespace
}  // namespace Quenbrook::Testing
