// Saving over a chapter: the confirmation for an empty and a used slot, the write of the live game data,
// the rebuild on the same page; a write that fails (a full device, a read-only directory) keeps the slot's
// previous file, says so, and play goes on.
#include <filesystem>
#include <vector>

#include "data/SaveJson.h"
#include "platform/core/Files.h"
#include "screens/menu/saveload/SaveLoadTestSupport.h"
#include "support/FileSizeLimit.h"
#include "support/ReadOnlyDir.h"

namespace Quenbrook::Testing {
namespace {

// Saves a running chapter into slots and compares the slot file, the live game data and the
// rebuilt screen with what they were before. EarlierSlot puts another character's record in place
// and hands back its bytes, which tell later whether the file was touched. FileSizeLimit and
// ReadOnlyDir make a write fail for the length of a scope, and what follows the scope runs under
// normal conditions. ExpectPlayGoesOn closes the screen and checks that the chapter underneath
// still answers a tap.
class SaveLoadSaveTest : public SaveLoadTest {
  protected:
    static std::string Yes() { return Ui(LocalizeText::ID_YES); }
    static std::string No() { return Ui(LocalizeText::ID_NO); }
    // A slot file of an earlier session (character 2), with its bytes.
    static std::vector<uint8_t> EarlierSlot(int slot) {
        // Character 2 and a date in 2020 differ from the running chapter and from NOW, so old and
        // new content cannot be mistaken for each other.
        GameData earlier = Record(2, 1, 1, 0);
        earlier.lastSavedTime = Platform::DateTime{2020, 1, 2, 3, 4, 0, 0}.Ticks();
        WriteSlot(slot, earlier);
        return Platform::ReadAllBytes(SlotFile(slot));
    }
    static size_t FilesInSaveFolder() {
        // Counts every entry of the folder, not only slot files, so a temporary file left by a
        // failed write shows up too.
        return size_t(std::distance(std::filesystem::directory_iterator(SlotFile(1).parent_path()), {}));
    }
    // The chapter goes on under the screen once it is closed.
    void ExpectPlayGoesOn() {
        PressScreenButton("BackButton");
        WaitForFade();
        ASSERT_FALSE(Loaded("SaveLoad"));
        EXPECT_EQ(SaveLoadModel::context, nullptr);  // no pointer into the chapter is left behind
        ASSERT_TRUE(UntilWaiting());
        // Read once the chapter waits, so the number belongs to a line at rest; a greater one
        // after the tap means play moved on.
        const int line = NovelManager::CurrentCommand()->commandLine;
        Tap();
        ASSERT_TRUE(UntilWaiting());
        EXPECT_GT(NovelManager::CurrentCommand()->commandLine, line);
    }
};

TEST_F(SaveLoadSaveTest, AnEmptySlotAsksToSaveAndYesWritesTheChapterAsItStands) {
    OpenOverChapter(SaveLoadModel::modeSave, 6);
    TapSlot(2);
    EXPECT_EQ(DialogMessage(), Ui(SaveLoad::ID_CONFIRM_SAVE));
    EXPECT_EQ(DialogButtons(), (std::vector<std::string>{No(), Yes()}));
    // Swipes are off while the question is open and have to come back with either answer.
    EXPECT_FALSE(ScreenView().isSwipe);

    PressDialogButton(Yes());
    EXPECT_EQ(ScreenView().OpenDialog(), nullptr);
    EXPECT_TRUE(ScreenView().isSwipe);
    const GameData written = UserDataManager::LoadGame(2);
    EXPECT_EQ(written.latestCharId, 1);
    // The 6 is the line the chapter was opened at, read back from the file and not from memory.
    EXPECT_EQ(written.Character(1).line, 6);
    EXPECT_EQ(written.lastSavedTime, NOW.Ticks());
    // The live data takes the same time as the file. After a failed write it must keep its old
    // one.
    EXPECT_EQ(UserData::game.lastSavedTime, NOW.Ticks());
    // The rebuilt slot shows what was written.
    EXPECT_EQ(SlotText(2, "chapterTxt"), "Minato Chapter 1");
    EXPECT_EQ(SlotText(2, "gametxt"), "\"...You're loud. You scared off the gulls.\"");
    EXPECT_EQ(SlotText(2, "savedate"), "03/09/2024 21:05");
    EXPECT_TRUE(SlotShows(2, "icon_char"));
    ExpectPlayGoesOn();
}

TEST_F(SaveLoadSaveTest, AUsedSlotAsksToOverwriteAndNoChangesNothing) {
    std::vector<uint8_t> before;
    // The bytes exist only once beforeStart has run, which is after this line, so the vector is
    // captured by reference.
    beforeStart = [&before] { before = EarlierSlot(4); };
    OpenOverChapter(SaveLoadModel::modeSave);
    TapSlot(4);
    EXPECT_EQ(DialogMessage(), Ui(SaveLoad::ID_CONFIRM_OVERWRITE));
    PressDialogButton(No());
    EXPECT_EQ(ScreenView().OpenDialog(), nullptr);
    EXPECT_TRUE(ScreenView().isSwipe);
    EXPECT_EQ(Platform::ReadAllBytes(SlotFile(4)), before);
    EXPECT_EQ(SlotText(4, "chapterTxt"), "Kai Chapter 1");

    // The second tap shows that No left the slot usable; the same question now gets a Yes and the
    // file changes.
    TapSlot(4);
    PressDialogButton(Yes());
    EXPECT_EQ(UserDataManager::LoadGame(4).latestCharId, 1);
    EXPECT_EQ(SlotText(4, "chapterTxt"), "Minato Chapter 1");
}

TEST_F(SaveLoadSaveTest, ASaveOnTheSecondPageRebuildsOnTheSecondPage) {
    OpenOverChapter(SaveLoadModel::modeSave);
    PressScreenButton("rightbutton");
    WaitForMove();
    TapSlot(8);
    PressDialogButton(Yes());
    // There is no wait after Yes: the rebuilt strip has to stand on the second page at once, not
    // slide there from the first.
    EXPECT_EQ(ScreenView().ShownPage(), 1);
    EXPECT_FLOAT_EQ(StripX(), -SaveLoadView::panelWidth);
    EXPECT_EQ(LitDot(), 1);
    EXPECT_EQ(SlotText(8, "savedate"), "03/09/2024 21:05");
    // Moving back proves that the rebuilt arrows and dots work, not only that they look right.
    PressScreenButton("leftbutton");
    WaitForMove();
    EXPECT_EQ(ScreenView().ShownPage(), 0);
    EXPECT_EQ(LitDot(), 0);
}

TEST_F(SaveLoadSaveTest, WithoutARunningChapterASaveDoesNothing) {
    OpenOverChapter(SaveLoadModel::modeSave);
    // Takes away the running chapter while the screen stays open, so the tap finds nothing to
    // save.
    SaveLoadModel::context = nullptr;
    TapSlot(1);
    EXPECT_EQ(ScreenView().OpenDialog(), nullptr);
    EXPECT_FALSE(UserDataManager::ExistsGame(1));
    EXPECT_TRUE(ScreenView().isSwipe);  // no dialog was opened that could give the swipes back
}

TEST_F(SaveLoadSaveTest, AFullDeviceKeepsTheSlotsPreviousFileAndPlayGoesOn) {
    std::vector<uint8_t> before;
    beforeStart = [&before] { before = EarlierSlot(3); };
    OpenOverChapter(SaveLoadModel::modeSave);
    // Both values are taken after the screen has opened and before the tap, so they differ later
    // only if the save changed them.
    const size_t files = FilesInSaveFolder();
    const auto savedTime = UserData::game.lastSavedTime;
    TapSlot(3);
    {
        // 16 bytes are too few for a record, so the write breaks off. The limit has to end with
        // this scope, because Shot below writes a picture file.
        FileSizeLimit full(16);  // the device fills up during the write
        PressDialogButton(Yes());
    }
    EXPECT_EQ(Platform::ReadAllBytes(SlotFile(3)), before);
    EXPECT_EQ(FilesInSaveFolder(), files);  // no half-written file is left behind
    EXPECT_EQ(DialogMessage(), Ui(SaveLoad::ID_SAVE_FAILED));
    EXPECT_EQ(DialogButtons(), std::vector<std::string>{Ui(LocalizeText::ID_DONE)});
    // A failed save must not leave its time in the live data, or the game would claim a save that
    // never happened.
    EXPECT_EQ(UserData::game.lastSavedTime, savedTime);
    EXPECT_EQ(SlotText(3, "chapterTxt"), "Kai Chapter 1");
    Shot("saveload_save_failed");
    PressDialogButton(Ui(LocalizeText::ID_DONE));
    EXPECT_TRUE(ScreenView().isSwipe);
    ExpectPlayGoesOn();
}

TEST_F(SaveLoadSaveTest, AReadOnlyDirectoryKeepsTheSlotsPreviousFileAndTheNextSaveWrites) {
    std::vector<uint8_t> before;
    beforeStart = [&before] { before = EarlierSlot(5); };
    OpenOverChapter(SaveLoadModel::modeSave);
    {
        ReadOnlyDir readOnly(SlotFile(5).parent_path());
        // Some accounts, such as root, can write in spite of the permission bits. The test stops
        // here then, instead of failing later with a misleading result.
        ASSERT_FALSE(readOnly.Writable()) << "the test cannot make the directory read-only";
        TapSlot(5);
        PressDialogButton(Yes());
        EXPECT_EQ(DialogMessage(), Ui(SaveLoad::ID_SAVE_FAILED));
        PressDialogButton(Ui(LocalizeText::ID_DONE));
    }
    EXPECT_EQ(Platform::ReadAllBytes(SlotFile(5)), before);
    EXPECT_EQ(UserDataManager::LoadGame(5).latestCharId, 2);

    // The directory is writable again once the scope has ended. The same slot now saves without an
    // error dialog, so the failure left nothing behind that blocks the next try.
    TapSlot(5);
    PressDialogButton(Yes());
    EXPECT_EQ(ScreenView().OpenDialog(), nullptr);
    EXPECT_EQ(UserDataManager::LoadGame(5).latestCharId, 1);
    ExpectPlayGoesOn();
}

}  // namespace
}  // namespace Quenbrook::Testing
