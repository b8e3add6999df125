// A whole chapter played in the real scene by taps and choices, from its opening to the next chapter,
// ending with the chapter marked complete in the automatic save on disk.
#include <gtest/gtest.h>

#include "data/UserDataManager.h"
#include "engine/layer/Layer.h"
#include "engine/layer/LayerManager.h"
#include "screens/scenario/main/ScenarioScreenFixture.h"

namespace Quenbrook::Testing {
namespace {

namespace Data = NovelEngine::Data;

TEST_F(ScenarioScreenTest, TheFirstChapterPlaysToItsEndByTapsAndChoices) {
    OpenChapter(1, 1, 1);
    ASSERT_TRUE(UntilPlaying());
    int taps = 0;
    int choices = 0;
    bool sawStill = false;
    auto complete = [] {
        return NovelEngine::UserDataManager::LoadGame(0).Character(1).Story(1).Scenario(1).status ==
               Data::ScenarioProgress::COMPLETE;
    };
    while (!complete()) {
        ASSERT_LT(taps + choices, 60) << "the chapter does not end";
        ASSERT_TRUE(StepUntil(
            [this] {
                return Active("BranchCanvas") || NovelManager::GetContext() == nullptr ||
                       NovelManager::CurrentCommand()->isPause;
            },
            10));
        ASSERT_EQ(Controller().ErrorDialog(), nullptr);
        if (Active("BranchCanvas")) {
            Frames(2);
            Click("BranchButton1");  // the kind answers: 10 points each
            ++choices;
            ASSERT_TRUE(StepUntil([this] { return !Active("BranchCanvas"); }, 3));
            continue;
        }
        ASSERT_TRUE(UntilWaiting());
        if (NovelEngine::LayerManager::Contains(NovelEngine::Layer::STEEL) && !sawStill) {
            sawStill = true;
            Shot("scenario_still");
        }
        Tap();
        ++taps;
    }
    EXPECT_EQ(choices, 2);
    EXPECT_TRUE(sawStill);  // 20 points lead to the rainbow
    Data::GameData saved = NovelEngine::UserDataManager::LoadGame(0);
    Data::StoryData& story = saved.Character(1).Story(1);
    EXPECT_EQ(story.GetBranchResult("b01_01"), 1);
    EXPECT_EQ(story.GetBranchResult("b01_02"), 1);
    EXPECT_TRUE(story.Scenario(1).IsReadLine(50));
    // 20 points: the best route goes on to chapter 3 on this screen.
    ASSERT_TRUE(StepUntil([] { return ScenarioMainModel::scenarioId == 3; }, 5));
    ASSERT_TRUE(StepUntil([] { return NovelManager::GetContext()->scenarioId == 3; }, 15));
}

}  // namespace
}  // namespace Quenbrook::Testing
