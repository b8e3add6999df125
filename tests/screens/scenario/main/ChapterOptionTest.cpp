// The writers' start option: --chapter C-S-N [--line L] opens the scenario screen on that chapter.
#include <gtest/gtest.h>

#include "screens/scenario/main/ScenarioScreenFixture.h"

namespace Quenbrook::Testing {
namespace {

TEST(ChapterOption, ReadsTheChapterAndTheLine) {
    const GameOptions options = ParseGameArguments({"--chapter", "1-1-2", "--line", "12"});
    ASSERT_TRUE(options.chapter.has_value());
    EXPECT_EQ(options.chapter->charId, 1);
    EXPECT_EQ(options.chapter->storyId, 1);
    EXPECT_EQ(options.chapter->scenarioId, 2);
    EXPECT_EQ(options.line, 12);
    EXPECT_EQ(ParseGameArguments({"--chapter", "0-1-1"}).line, 0);
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{"--chapter", "1-1"},
                                               {"--chapter", "1-1-2-3"},
                                               {"--chapter", "1-x-2"},
                                               {"--chapter", "1--2"},
                                               {"--chapter"},
                                               {"--line", "3"},
                                               {"--chapter", "1-1-1", "--line", "-2"}}) {
        EXPECT_THROW(ParseGameArguments(bad), std::invalid_argument) << bad.back();
    }
    EXPECT_NE(GameUsage().find("--chapter C-S-N"), std::string::npos);
}

TEST_F(ScenarioScreenTest, TheChapterStartFetchesTheDownloadableArchivesAndNamesTheHeroine) {
    heroine = "";
    options.chapter = ChapterId{1, 1, 2};
    options.line = 3;
    session = std::make_unique<GameSession>(options);
    EXPECT_EQ(ScenarioMainModel::scenarioId, 2);
    EXPECT_EQ(ScenarioMainModel::scenarioLine, 3);
    // What the download screen would have fetched: the chapter's background lives on the server only.
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / "data" / "AssetBundles" / "background" / "b03"));
    EXPECT_FALSE(UserData::global.userName.empty());
    Frames(2);
    EXPECT_TRUE(Loaded("ScenarioMain"));  // whatever the first scene would have been
    ASSERT_TRUE(UntilPlaying(5));
    ASSERT_TRUE(UntilWaiting());
    EXPECT_EQ(NovelManager::CurrentCommand()->commandLine, 3);
}

}  // namespace
}  // namespace Quenbrook::Testing
