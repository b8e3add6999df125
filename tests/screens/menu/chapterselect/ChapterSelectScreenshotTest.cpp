// Screenshots of the chapter select screen in the three languages, and of a locked chapter's answer,
// written to the build's test output for a person to look at.
#include <filesystem>
#include <string>

#include "screens/menu/chapterselect/ChapterSelectFixture.h"

namespace Quenbrook::Testing {
namespace {

TEST_F(ChapterSelectTest, Screenshots) {
    SetStatus(1, Progress::COMPLETE);
    SetStatus(3, Progress::OPEN);
    for (const auto& [lang, name] :
         {std::pair{LanguageCode::Japanese, "jpn"}, std::pair{LanguageCode::English, "eng"},
          std::pair{LanguageCode::Spanish, "spa"}}) {
        SetLanguage(lang);
        OpenChapterSelect();
        Frames(2);
        EXPECT_GT(std::filesystem::file_size(Shot(std::string("chapterselect_") + name)), 0u);
    }
    // Three pages, the last chapter locked but tappable: its answer over the third page.
    ReplaceStory(StoryChain(19));
    OpenChapterSelect();
    for (int page = 0; page < 2; ++page) {
        Tap(*Object("rightButton"));
        WaitForMove();
    }
    Tap(*Chapter(19));
    Frames(2);
    ASSERT_NE(View().OpenDialog(), nullptr);
    EXPECT_GT(std::filesystem::file_size(Shot("chapterselect_locked_spa")), 0u);
}

}  // namespace
}  // namespace Quenbrook::Testing
