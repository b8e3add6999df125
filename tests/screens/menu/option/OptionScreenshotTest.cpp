// Pictures of the option screen in the three languages, written to the build's test output.
#include <filesystem>

#include "screens/menu/option/OptionScreenFixture.h"

namespace Quenbrook::Testing {
namespace {

TEST_F(OptionScreenTest, ScreenshotsInEachLanguage) {
    OpenFromHome();
    for (const auto& [lang, name] :
         {std::pair{LanguageCode::Japanese, "option_jpn"}, std::pair{LanguageCode::English, "option_eng"},
          std::pair{LanguageCode::Spanish, "option_spa"}}) {
        SCOPED_TRACE(name);
        Press(lang == LanguageCode::Japanese  ? "MainLangJpnButton"
              : lang == LanguageCode::English ? "MainLangEngButton"
                                              : "MainLangSpaButton");
        const Quenbrook::Text::TypeWriter& writer = *View().Sample().Writer();
        for (int frame = 0; frame < 600 && !writer.isFinish; ++frame) {
            Frames(1);  // the whole sample line
        }
        EXPECT_TRUE(writer.isFinish);
        EXPECT_GT(std::filesystem::file_size(Shot(name)), 0u);
    }
    Press("InitializeButton");
    Frames(2);
    EXPECT_GT(std::filesystem::file_size(Shot("option_reset_dialog")), 0u);
}

}  // namespace
}  // namespace Quenbrook::Testing
