// Screenshots of the save and load screen in the three languages, written to the build's test output for a
// person to look at.
#include <filesystem>
#include <string>

#include "screens/menu/saveload/SaveLoadTestSupport.h"

namespace Quenbrook::Testing {
namespace {

// Takes three pictures in each language: the first page in save mode, the overwrite question and
// the second page. The checks only ask that the picture files are not empty; how they look is left
// to the viewer.
TEST_F(SaveLoadTest, Screenshots) {
    for (const auto& [lang, name] :
         {std::pair{LanguageCode::Japanese, "jpn"}, std::pair{LanguageCode::English, "eng"},
          std::pair{LanguageCode::Spanish, "spa"}}) {
        SCOPED_TRACE(name);
        beforeStart = [] {
            GameData minato = Record(1, 1, 1, 5);
            minato.lastSavedTime = Platform::DateTime{2024, 2, 14, 19, 30, 0, 0}.Ticks();
            minato.Character(1).Story(1).SetBranchResult("b01_01", 2, true);
            WriteSlot(1, minato);
            WriteSlot(2, Record(0, 1, 1, 19));
            WriteSlot(4, Record(3, 1, 1, 0));
        };
        // The language and the slot files have to be set before the screen opens, and anew for
        // each round.
        language = lang;
        OpenOverChapter(SaveLoadModel::modeSave);
        Frames(2);
        EXPECT_GT(std::filesystem::file_size(Shot(std::string("saveload_save_") + name)), 0u);
        TapSlot(1);
        Frames(2);
        EXPECT_GT(std::filesystem::file_size(Shot(std::string("saveload_overwrite_") + name)), 0u);
        PressDialogButton(Ui(LocalizeText::ID_NO, lang));
        PressScreenButton("rightbutton");
        WaitForMove();
        EXPECT_GT(std::filesystem::file_size(Shot(std::string("saveload_page2_") + name)), 0u);
        // Runs the fixture's cycle by hand, so each language starts from a fresh state. The last
        // SetUp pairs with the TearDown that GoogleTest calls itself.
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace Quenbrook::Testing
