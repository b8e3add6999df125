// Screenshots of the home screen, the character select, a character home and its profile card in the three
// languages, written to the build's test output for a person to look at.
#include <filesystem>
#include <string>

#include "screens/menu/home/HubTestSupport.h"

namespace Quenbrook::Testing {
namespace {

TEST_F(HubTest, Screenshots) {
    UserData::global.userName = "Sakura";
    for (const auto& [lang, name] :
         {std::pair{LanguageCode::Japanese, "jpn"}, std::pair{LanguageCode::English, "eng"},
          std::pair{LanguageCode::Spanish, "spa"}}) {
        SetLanguage(lang);
        Math::randomValue = 2.0f;
        Application::debugDateTime = Platform::DateTime{2024, 5, 1, 9, 0, 0, 0};  // Kai's morning line
        Show("Home");
        Frames(2);
        EXPECT_GT(std::filesystem::file_size(Shot(std::string("home_") + name)), 0u);

        Show("CharacterSelect");
        Frames(2);
        EXPECT_GT(std::filesystem::file_size(Shot(std::string("characterselect_") + name)), 0u);

        CharacterHomeModel::charId = 3;
        Show("CharacterHome");
        Frames(2);
        EXPECT_GT(std::filesystem::file_size(Shot(std::string("characterhome_") + name)), 0u);
        Tap("CharacterHome", "MainCanvas/ProfileButton");
        Frames(2);
        EXPECT_GT(std::filesystem::file_size(Shot(std::string("characterprofile_") + name)), 0u);
    }
}

}  // namespace
}  // namespace Quenbrook::Testing
