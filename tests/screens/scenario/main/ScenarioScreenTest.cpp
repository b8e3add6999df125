// The scenario screen: the chapter starts behind its opening and loading screen; taps advance the text.
#include <gtest/gtest.h>

#include "screens/scenario/main/ScenarioScreenFixture.h"

namespace Quenbrook::Testing {
namespace {

TEST_F(ScenarioScreenTest, ChapterStartsAfterItsOpeningAndLoading) {
    OpenChapter(1, 1, 1);
    ASSERT_TRUE(UntilPlaying());
    const bool waiting = UntilWaiting();
    Shot("debug");
    std::printf("line=%d state=%d mode=%d kw=%s pause=%d text=%s\n", CurrentLine(),
                int(NovelManager::GetCommandState()), int(NovelManager::GetPlayMode()),
                NovelManager::CurrentCommand()->Keyword().c_str(),
                int(NovelManager::CurrentCommand()->isPause), MessageText().c_str());
    ASSERT_TRUE(waiting);
    Shot("scenario_first_line");
    EXPECT_NE(MessageText(), "");
}

}  // namespace
}  // namespace Quenbrook::Testing
