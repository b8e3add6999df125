// The character select and character home screens in their real scenes: the road from the home screen to
// the chapter select by name, each character's backdrop, the profile card, the gallery and back, and the
// share dialog offered once.
#include <string>

#include "screens/menu/characterhome/CharacterHomeController.h"
#include "screens/menu/characterhome/CharacterHomeView.h"
#include "screens/menu/characterselect/CharacterSelectController.h"
#include "screens/menu/home/HubTestSupport.h"

namespace Quenbrook::Testing {
namespace {

// Walks the character select and character home screens by tapping their buttons and checks which
// scene opens and what the static models hold. The models carry the choice from one screen to the
// next: a button writes the character, story or free flag, and the scene loaded afterwards reads
// it. The tests therefore set the models before they show a screen, often to wrong values so that
// a leftover cannot pass as a result. After a tap that changes scene they wait out the fade before
// looking.
class CharacterScreensTest : public HubTest {
  protected:
    static CharacterHomeView& HomeView() { return ViewOf<CharacterHomeView>("CharacterHome"); }
    static const ScreenRoute& HomeRoute() {
        return ControllerOf<CharacterHomeController>("CharacterHome").Route();
    }
    // The id is set before the scene is shown, since the screen picks its backdrop from it while
    // starting. An id of 0 falls back to the first character.
    void ShowCharacterHome(int charId) {
        CharacterHomeModel::charId = charId;
        Show("CharacterHome");
    }
    static std::string Backdrop() { return Picture(*Object("CharacterHome", "MainCanvas/Background")); }
};

TEST_F(CharacterScreensTest, FromTheHomeScreenToAChaptersListByName) {
    CompletePrologue();
    StandIn("ChapterSelect");
    Show("Home");
    Tap("Home", "MainCanvas/StoryButton");
    WaitForSceneChange();
    ASSERT_TRUE(IsOpen("CharacterSelect"));
    Tap("CharacterSelect", "MainCanvas/Button03");
    WaitForSceneChange();
    ASSERT_TRUE(IsOpen("CharacterHome"));
    EXPECT_EQ(CharacterHomeModel::charId, 3);
    // The backdrop's name is made of the character id and the short name of the main language, for
    // example "Background_3_eng" in English.
    EXPECT_EQ(Backdrop(), "Background_3_" +
                              Localization::LangToShort(LanguageCode(UserData::global.mainLanguage)).value());
    Tap("CharacterHome", "MainCanvas/MainStoryButton");
    WaitForSceneChange();
    EXPECT_TRUE(IsOpen("ChapterSelect"));
    EXPECT_EQ(ChapterSelectModel::charId, 3);
    EXPECT_EQ(ChapterSelectModel::storyId, 1);
    EXPECT_FALSE(ChapterSelectModel::isFree);
}

TEST_F(CharacterScreensTest, EachCardOpensItsCharactersHomeAndBackLeadsHome) {
    for (int charId = 1; charId <= 5; ++charId) {
        SCOPED_TRACE(charId);
        // Cleared in each round, so the id checked below can only come from the card tapped and
        // not from the round before.
        CharacterHomeModel::charId = 0;
        Show("CharacterSelect");
        Tap("CharacterSelect", "MainCanvas/Button0" + std::to_string(charId));
        WaitForSceneChange();
        ASSERT_TRUE(IsOpen("CharacterHome"));
        EXPECT_EQ(CharacterHomeModel::charId, charId);
    }
    Show("CharacterSelect");
    Tap("CharacterSelect", "MainCanvas/BackButton");
    WaitForSceneChange();
    EXPECT_TRUE(IsOpen("Home"));
}

TEST_F(CharacterScreensTest, TheSelectScreensPicturesFollowTheLanguage) {
    for (const auto& [lang, suffix] :
         {std::pair{LanguageCode::Japanese, "_jpn"}, std::pair{LanguageCode::English, "_eng"},
          std::pair{LanguageCode::Spanish, "_spa"}}) {
        SetLanguage(lang);
        Show("CharacterSelect");
        // The backdrop is the same picture in the three languages and has no suffix, unlike the
        // title and the buttons.
        EXPECT_EQ(Picture(*Object("CharacterSelect", "MainCanvas/Background")), "Background");
        EXPECT_EQ(Picture(*Object("CharacterSelect", "MainCanvas/TitleImage")),
                  std::string("TitleImage") + suffix);
        EXPECT_EQ(Picture(*Object("CharacterSelect", "MainCanvas/Button05")),
                  std::string("Button05") + suffix);
        EXPECT_EQ(Picture(*Object("CharacterSelect", "MainCanvas/BackButton")),
                  std::string("BackButton") + suffix);
    }
}

TEST_F(CharacterScreensTest, TheCharacterHomesButtonsSetTheNextScreenFirst) {
    StandIn("ChapterSelect");
    struct Case {
        const char* button;
        const char* scene;
        bool isFree;
    };
    const Case cases[] = {{"FirstEpisodeButton", "ChapterSelect", true},
                          {"MainStoryButton", "ChapterSelect", false},
                          {"BackButton", "CharacterSelect", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each value is set to something other than what is expected: character 1 against 4, story
        // 7 against 1, and the flag reversed. A button that forgot to write one of them would fail
        // here.
        ChapterSelectModel::charId = 1;
        ChapterSelectModel::storyId = 7;
        ChapterSelectModel::isFree = !c.isFree;
        ShowCharacterHome(4);
        Tap("CharacterHome", std::string("MainCanvas/") + c.button);
        WaitForSceneChange();
        ASSERT_TRUE(IsOpen(c.scene));
        // The back button leads to the character select, where these values play no part, so the
        // flag in its row is not checked.
        if (std::string(c.scene) == "ChapterSelect") {
            EXPECT_EQ(ChapterSelectModel::charId, 4);
            EXPECT_EQ(ChapterSelectModel::storyId, 1);
            EXPECT_EQ(ChapterSelectModel::isFree, c.isFree);
        }
    }
}

TEST_F(CharacterScreensTest, TheGalleryReturnsToTheCharacterItShowsLast) {
    ShowCharacterHome(2);
    GalleryModel::fromHome = true;  // left over from an earlier visit from the home screen
    Tap("CharacterHome", "MainCanvas/GalleryButton");
    WaitForSceneChange();
    ASSERT_TRUE(IsOpen("Gallery"));
    EXPECT_EQ(GalleryModel::charId, 2);
    EXPECT_FALSE(GalleryModel::fromHome);
    // Switches the gallery from character 2 to character 5. The way back must then open the home
    // of 5, which shows that the gallery hands over its current character and not the one it was
    // opened with.
    Tap("Gallery", "MainCanvas/Button05");
    Tap("Gallery", "MainCanvas/BackButton");
    WaitForSceneChange();
    ASSERT_TRUE(IsOpen("CharacterHome"));
    EXPECT_EQ(CharacterHomeModel::charId, 5);
    // rfind with position 0 only tests the start of the name, which leaves the language suffix
    // open.
    EXPECT_EQ(Backdrop().rfind("Background_5_", 0), 0u);
}

TEST_F(CharacterScreensTest, ABackdropAndProfileCardPerCharacterAndLanguage) {
    for (const auto& [lang, shortName] :
         {std::pair{LanguageCode::Japanese, "jpn"}, std::pair{LanguageCode::English, "eng"},
          std::pair{LanguageCode::Spanish, "spa"}}) {
        SetLanguage(lang);
        for (int charId = 1; charId <= 5; ++charId) {
            SCOPED_TRACE(std::to_string(charId) + shortName);
            ShowCharacterHome(charId);
            EXPECT_EQ(Backdrop(), "Background_" + std::to_string(charId) + "_" + shortName);
            Tap("CharacterHome", "MainCanvas/ProfileButton");
            GameObject* card = HomeView().profileObj.Get();
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->Parent(), Object("CharacterHome", "MainCanvas"));
            char expected[32];
            // The card's picture pads the id to three digits, unlike the backdrop: character 2 in
            // English gives "profile_002_eng" and "Background_2_eng".
            std::snprintf(expected, sizeof expected, "profile_%03d_%s", charId, shortName);
            EXPECT_EQ(Picture(*card->Find("ProfileImage")), expected);
        }
    }
}

TEST_F(CharacterScreensTest, TheProfileCardOpensOnceAndItsCloseButtonClosesIt) {
    ShowCharacterHome(1);
    GameObject* canvas = Object("CharacterHome", "MainCanvas");
    const int before = canvas->ChildCount();
    // The handler is called directly because an open card covers its button, and a second tap
    // would never reach it. The canvas must gain one child, not two.
    ControllerOf<CharacterHomeController>("CharacterHome").OnProfileButton();
    ControllerOf<CharacterHomeController>("CharacterHome").OnProfileButton();
    Frames(1);
    EXPECT_EQ(canvas->ChildCount(), before + 1);
    // The card's shade covers the buttons: a tap on one reaches the card, not the button.
    StandIn("ChapterSelect");
    Tap("CharacterHome", "MainCanvas/MainStoryButton");
    // The whole fade is waited out although nothing should change, so a scene change started
    // through the shade would be seen.
    WaitForSceneChange();
    EXPECT_FALSE(IsOpen("ChapterSelect"));
    Tap(*HomeView().profileObj.Get()->Find("CloseButton"));
    // The card is looked for one frame after the tap on its close button; by then the reference
    // held by the view reads as null and the canvas has its former number of children.
    Frames(1);
    EXPECT_EQ(HomeView().profileObj.Get(), nullptr);
    EXPECT_EQ(canvas->ChildCount(), before);
}

TEST_F(CharacterScreensTest, NoCharacterChosenShowsTheFirst) {
    // 0 stands for nothing chosen. The screen writes 1 back into the model for both the character
    // and the story, so the screens opened from here get usable ids.
    CharacterHomeModel::charId = 0;
    CharacterHomeModel::storyId = 0;
    Show("CharacterHome");
    EXPECT_EQ(CharacterHomeModel::charId, 1);
    EXPECT_EQ(CharacterHomeModel::storyId, 1);
    EXPECT_EQ(Backdrop().rfind("Background_1_", 0), 0u);
}

TEST_F(CharacterScreensTest, TheShareDialogIsOfferedOnceAfterTheFlag) {
    StandIn("ShareDialog");
    CharacterHomeModel::shareDialogFlg = true;
    ShowCharacterHome(1);
    // The dialog is loaded on top of the character home, which stays open beneath it. The flag is
    // cleared on the same visit.
    EXPECT_TRUE(IsOpen("ShareDialog"));
    EXPECT_TRUE(IsOpen("CharacterHome"));
    EXPECT_FALSE(CharacterHomeModel::shareDialogFlg);
    // Removed by hand before the second visit; otherwise the dialog from the first one would still
    // be open and the last check could not tell whether it was offered again.
    Platform::SceneLoader::UnloadScene("ShareDialog");
    Show("CharacterSelect");
    ShowCharacterHome(1);
    EXPECT_FALSE(IsOpen("ShareDialog"));
}

TEST_F(CharacterScreensTest, AMissingShareDialogIsToldAndTheFlagIsUsedUp) {
    // No ShareDialog scene is set up in this test, so the offer ends in a message dialog. The flag
    // is cleared all the same, and the next visit does not try again.
    CharacterHomeModel::shareDialogFlg = true;
    ShowCharacterHome(1);
    EXPECT_FALSE(CharacterHomeModel::shareDialogFlg);
    EXPECT_EQ(DialogOf(HomeRoute()).message, UiText("0022-0002"));
}

TEST_F(CharacterScreensTest, TheModelGivesTheOpenItemsOfItsCharactersChapters) {
    CharacterHomeModel::charId = 1;
    CharacterHomeModel::storyId = 1;
    // A chapter that opens no item gives a list with the single entry "none", not an empty list,
    // so callers have to compare with that word. Character and story are set first because they
    // decide which chapters are looked up.
    EXPECT_EQ(CharacterHomeModel::OpenItems(1), std::vector<std::string>{"none"});
    EXPECT_EQ(CharacterHomeModel::OpenItems(4), std::vector<std::string>{"1001"});
}

}  // namespace
}  // namespace Quenbrook::Testing
