// Loading a slot: the slot's record becomes the live game data and its chapter resumes at the saved line
// with the pictures of that line; an empty, a damaged and an unresumable slot say why in a dialog; a slot
// whose chapter the content no longer has resumes at the nearest earlier chapter of the story. And back.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/layer/Layer.h"
#include "engine/layer/LayerManager.h"
#include "platform/core/Files.h"
#include "screens/menu/saveload/SaveLoadTestSupport.h"

namespace Quenbrook::Testing {
namespace {

// Tests put slot files in place through beforeStart, which they set before opening the screen,
// then open it from Home or over a running chapter, tap a slot or the back button, and read the
// outcome. The outcome shows in the dialog, the loaded scenes, the static scenario state or the
// files on disk. The static helpers build the inputs, one good record and one unreadable file.
// UntilResumed carries a test from the tap to the point where the resumed chapter waits for the
// player, and only then are its line and pictures compared.
class SaveLoadLoadTest : public SaveLoadTest {
  protected:
    static std::string Done() { return Ui(LocalizeText::ID_DONE); }
    // Kai's chapter saved at text line 6, after the background and Kai were shown; a marker in another
    // character's record tells the whole record was taken.
    static GameData KaiAtLine6() {
        GameData game = Record(2, 1, 1, 6);
        game.Character(3).Story(1).SetBranchResult("b03_01", 2, true);
        return game;
    }
    // The waits build on each other: the fade, the change of scenes, the start of play, then the
    // pause at a line. A failed ASSERT in here ends only this helper, not the test that called it.
    void UntilResumed() {
        WaitForFade();
        // Over a running chapter ScenarioMain is loaded from the start, so that alone would be
        // true at once; SaveLoad being gone is what marks the change.
        ASSERT_TRUE(StepUntil([this] { return Loaded("ScenarioMain") && !Loaded("SaveLoad"); }, 2));
        ASSERT_TRUE(UntilPlaying());
        ASSERT_TRUE(UntilWaiting());
    }
    // Gives the sprite names of the images under one layer. A layer without an object gives an
    // empty list, so a comparison with expected names fails instead of reading through a null
    // pointer.
    static std::vector<std::string> Pictures(float layer) {
        std::vector<std::string> names;
        if (GameObject* object = NovelEngine::LayerManager::Get(layer)) {
            for (Platform::Image* image : object->GetComponentsInChildren<Platform::Image>(true)) {
                // An image may have no sprite yet, and its name cannot be read then.
                if (image->sprite) {
                    names.push_back(image->sprite->name);
                }
            }
        }
        return names;
    }
    // The folder may not exist before a first save, so it is made here. Tests compare the copy set
    // aside with the same 64 bytes, so the content written here and their expected vectors have to
    // change together.
    static void WriteGarbage(int slot) {
        std::filesystem::create_directories(SlotFile(slot).parent_path());
        Platform::WriteAllBytesAtomic(SlotFile(slot), std::vector<uint8_t>(64, 0x5a));
    }
};

TEST_F(SaveLoadLoadTest, FromHomeAUsedSlotResumesItsChapterAtTheLineWithItsPictures) {
    beforeStart = [] { WriteSlot(2, KaiAtLine6()); };
    OpenFromHome();
    TapSlot(2);
    UntilResumed();
    EXPECT_EQ(NovelManager::GetContext()->charId, 2);
    EXPECT_EQ(NovelManager::CurrentCommand()->commandLine, 6);
    EXPECT_NE(MessageText().find("I've come for the morning bread"), std::string::npos);
    // The player's name has to be put into the resumed line too, not only into lines reached by
    // playing on.
    EXPECT_NE(MessageText().find(heroine), std::string::npos);
    // The whole list is compared, so a second background left on the layer fails as well as a
    // missing one.
    EXPECT_EQ(Pictures(NovelEngine::Layer::BACKGROUND), std::vector<std::string>{"b04"});
    std::vector<std::string> shown;
    for (Platform::Image* image :
         Find("NovelEngine.Canvas")->GetComponentsInChildren<Platform::Image>(true)) {
        // The search takes in the whole canvas, so images that are switched off are left out; they
        // would not count as shown.
        if (image->sprite && image->IsActiveAndEnabled()) {
            shown.push_back(image->sprite->name);
        }
    }
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const std::string& name) {
        return name.find("c_0002_01") != std::string::npos;
    })) << ::testing::PrintToString(shown);
    EXPECT_EQ(UserData::game.latestCharId, 2);
    EXPECT_NE(UserData::game.Character(3).Story(1).branch->Find("b03_01"), nullptr);
}

TEST_F(SaveLoadLoadTest, OverAChapterTheLoadedSlotReplacesIt) {
    beforeStart = [] { WriteSlot(7, KaiAtLine6()); };
    OpenOverChapter(SaveLoadModel::modeLoad, 6);
    // Slot 7 is the first of the second page. The move has to end before the tap, because taps
    // during a move are ignored.
    PressScreenButton("rightbutton");
    WaitForMove();
    TapSlot(7);
    UntilResumed();
    EXPECT_EQ(NovelManager::GetContext()->charId, 2);
    EXPECT_EQ(NovelManager::CurrentCommand()->commandLine, 6);
    EXPECT_EQ(UserData::game.latestCharId, 2);
    EXPECT_NE(UserData::game.Character(3).Story(1).branch->Find("b03_01"), nullptr);
    // Minato's chapter that was playing left nothing in the loaded record.
    EXPECT_EQ(UserData::game.Character(1).line, 0);
}

// An empty slot starts no load: the dialog only informs, closing it gives the swipes back, and the
// screen is still there two frames later.
TEST_F(SaveLoadLoadTest, AnEmptySlotSaysThereIsNoData) {
    OpenFromHome();
    TapSlot(9);
    EXPECT_EQ(DialogMessage(), Ui(SaveLoad::ID_NO_SAVEDATA));
    EXPECT_EQ(DialogButtons(), std::vector<std::string>{Done()});
    PressDialogButton(Done());
    EXPECT_EQ(ScreenView().OpenDialog(), nullptr);
    EXPECT_TRUE(ScreenView().isSwipe);
    Frames(2);
    EXPECT_TRUE(Loaded("SaveLoad"));
}

// Opening the screen is enough to move the unreadable file aside; nothing has been tapped when the
// first checks run. The tap afterwards only explains the state and must not leave the screen.
TEST_F(SaveLoadLoadTest, ADamagedSlotIsKeptAsideShownAsDamagedAndSaysSoWhenLoaded) {
    beforeStart = [] { WriteGarbage(3); };
    OpenFromHome();
    // The suffix is added to the full file name, so the slot's own extension stays in front of it.
    const std::filesystem::path aside = SlotFile(3).string() + ".bad";
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(Platform::ReadAllBytes(aside), std::vector<uint8_t>(64, 0x5a));
    EXPECT_FALSE(std::filesystem::exists(SlotFile(3)));
    EXPECT_EQ(SlotText(3, "gametxt"), Ui(SaveLoad::ID_DAMAGED));
    EXPECT_FALSE(SlotShows(3, "icon_char"));
    EXPECT_FALSE(SlotShows(3, "closenessTxt"));
    EXPECT_TRUE(UserDataManager::TakeDamagedFiles().empty());  // told on the screen, not again

    TapSlot(3);
    EXPECT_EQ(DialogMessage(), Ui(SaveLoad::ID_DAMAGED_LOAD));
    Shot("saveload_damaged");
    PressDialogButton(Done());
    EXPECT_TRUE(Loaded("SaveLoad"));

    // A later visit still shows it damaged, in every language.
    for (const LanguageCode lang : {LanguageCode::Japanese, LanguageCode::Spanish}) {
        SetLanguage(lang);
        // By now the slot file is gone and only the copy beside it remains, so the slot has to be
        // told from an empty one without a file of its own.
        SceneManager::LoadScene("SaveLoad", false, Platform::LoadMode::Single);
        Frames(3);
        EXPECT_EQ(SlotText(3, "gametxt"), Ui(SaveLoad::ID_DAMAGED, lang));
        // Keeps the check above from passing on an untranslated text: both languages must differ
        // from the one Ui uses when none is given.
        EXPECT_NE(Ui(SaveLoad::ID_DAMAGED, lang), Ui(SaveLoad::ID_DAMAGED));
    }
}

// The damaged file has already been moved aside when the slot is tapped, yet the slot counts as
// used and gets the overwrite question, not the one for an empty slot. The save then writes a new
// slot file and leaves the bytes of the copy as they were.
TEST_F(SaveLoadLoadTest, SavingOntoADamagedSlotAsksFirstAndKeepsTheDamagedCopy) {
    beforeStart = [] { WriteGarbage(1); };
    OpenOverChapter(SaveLoadModel::modeSave);
    TapSlot(1);
    EXPECT_EQ(DialogMessage(), Ui(SaveLoad::ID_CONFIRM_OVERWRITE));
    PressDialogButton(Ui(LocalizeText::ID_YES));
    EXPECT_EQ(UserDataManager::LoadGame(1).latestCharId, 1);
    EXPECT_EQ(SlotText(1, "chapterTxt"), "Minato Chapter 1");
    EXPECT_EQ(Platform::ReadAllBytes(SlotFile(1).string() + ".bad"), std::vector<uint8_t>(64, 0x5a));
}

// Unlike the garbage file, this one is a written record whose only flaw is latestCharId 9. It is
// shown and refused as damaged, but the file is not renamed.
TEST_F(SaveLoadLoadTest, ARecordWithoutItsCharacterIsDamagedAndStaysWhereItIs) {
    beforeStart = [] {
        GameData game = Record(1, 1, 1, 0);
        game.latestCharId = 9;
        WriteSlot(6, game);
    };
    OpenFromHome();
    EXPECT_EQ(SlotText(6, "gametxt"), Ui(SaveLoad::ID_DAMAGED));
    EXPECT_TRUE(std::filesystem::exists(SlotFile(6)));
    TapSlot(6);
    EXPECT_EQ(DialogMessage(), Ui(SaveLoad::ID_DAMAGED_LOAD));
}

TEST_F(SaveLoadLoadTest, AChapterNoLongerInTheContentResumesAtTheNearestEarlierOneAndSaysSo) {
    // Minato's story has chapters 1 to 4: chapter 7 of an older content is gone.
    beforeStart = [] { WriteSlot(1, Record(1, 1, 7, 25)); };
    OpenFromHome();
    // With no chapter found for the record, the slot shows the character's name alone.
    EXPECT_EQ(SlotText(1, "chapterTxt"), "Minato");
    TapSlot(1);
    EXPECT_EQ(DialogMessage(),
              "The saved chapter is no longer available,\nso play resumes at the start of Sequel.");
    EXPECT_EQ(DialogButtons(), std::vector<std::string>{Done()});
    Frames(2);
    EXPECT_TRUE(Loaded("SaveLoad"));  // nothing happens before the player has read it
    PressDialogButton(Done());
    WaitForFade();
    ASSERT_TRUE(StepUntil([this] { return Loaded("ScenarioMain"); }, 2));
    EXPECT_EQ(ScenarioMainModel::charId, 1);
    EXPECT_EQ(ScenarioMainModel::storyId, 1);
    EXPECT_EQ(ScenarioMainModel::scenarioId, 4);
    EXPECT_EQ(ScenarioMainModel::scenarioLine, 0);
}

// The record is for story 3 of character 1, which has no chapter at all, so there is no earlier
// one to fall back to. The dialog says so, and closing it stays on the screen.
TEST_F(SaveLoadLoadTest, AStoryWithNoChapterLeftCannotBeResumed) {
    beforeStart = [] { WriteSlot(2, Record(1, 3, 1, 0)); };
    OpenFromHome();
    TapSlot(2);
    EXPECT_EQ(DialogMessage(), Ui(SaveLoad::ID_CHAPTER_GONE));
    PressDialogButton(Done());
    Frames(2);
    EXPECT_TRUE(Loaded("SaveLoad"));
    EXPECT_TRUE(ScreenView().isSwipe);
}

TEST_F(SaveLoadLoadTest, BackLeadsHomeWhenOpenedFromThere) {
    OpenFromHome();
    PressScreenButton("BackButton");
    WaitForFade();
    EXPECT_TRUE(Loaded("Home"));
    EXPECT_FALSE(Loaded("SaveLoad"));
    // The flag is static and outlives the scene, so it has to be cleared on leaving or the next
    // visit could take it over.
    EXPECT_FALSE(SaveLoadModel::fromHome);
}

TEST_F(SaveLoadLoadTest, BackOverAChapterClosesOnlyTheScreen) {
    OpenOverChapter(SaveLoadModel::modeLoad, 4);
    PressScreenButton("BackButton");
    WaitForFade();
    EXPECT_FALSE(Loaded("SaveLoad"));
    ASSERT_TRUE(Loaded("ScenarioMain"));
    EXPECT_EQ(NovelManager::CurrentCommand()->commandLine, 4);
    Tap();
    ASSERT_TRUE(UntilWaiting());
    EXPECT_GT(NovelManager::CurrentCommand()->commandLine, 4);
}

}  // namespace
}  // namespace Quenbrook::Testing
