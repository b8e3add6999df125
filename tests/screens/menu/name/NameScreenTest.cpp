// The name entry through the real scenes, played with scripted taps and typing: opened from the option
// screen (the music plays on, the options stay underneath) and before a chapter whose heroine has no name
// (the music stops, the chapter starts with the name), with its checks, its confirmation and its write.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/SceneObjectUtil.h"
#include "app/localization/Localization.h"
#include "app/localization/LocalizeText.h"
#include "audio/AudioManager.h"
#include "data/UserDataManager.h"
#include "platform/core/Utf16.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "screens/ScreenTestSupport.h"
#include "screens/menu/name/NameCheck.h"
#include "screens/menu/name/NameScreenSupport.h"
#include "screens/menu/name/NameText.h"
#include "screens/menu/option/OptionController.h"
#include "screens/menu/option/OptionModel.h"
#include "screens/scenario/main/ScenarioScreenFixture.h"
#include "support/ReadOnlyDir.h"

namespace Quenbrook::Testing {
namespace {

using NovelEngine::UserDataManager;

// The first fixture loads the option screen over the first scene and taps its name button, so the
// entry is reached as a player reaches it; the second starts a chapter and meets the entry on the
// way. A test then types, taps the decision button and answers the dialog, in that order, since
// each step needs what the one before has opened. Results are read in three places that can
// differ: the controller's setName while typing, UserData::global once confirmed, and the saved
// file.
std::string Ui(const std::string& key, LanguageCode lang) {
    return Localization::GetText(key, lang);
}

// Over the option screen, which is over the first scene with the music playing.
class NameScreenTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Has to be set before Open, because Input() dereferences the scripted input of the
        // session that Open starts.
        options.scriptedInput = true;
        // These are static and outlast a test, so the way an earlier test reached a screen must
        // not leak into this one.
        OptionModel::fromHome = false;
        SceneManager::fromScene.clear();
        Open();
    }
    void TearDown() override {
        // Gives write access back before the base fixture cleans up, also when a test stopped
        // while the folder was still read-only.
        readOnly_.reset();
        SceneManager::fromScene.clear();
        ScreenTest::TearDown();
    }
    Platform::ScriptedInputBackend& Input() { return *session->ScriptedInput(); }

    void OpenFromOption(LanguageCode lang = LanguageCode::Japanese, const std::string& stored = "") {
        // Language and stored name come first, because the entry fills its field and labels from
        // them when it opens.
        SetLanguage(lang);
        UserData::global.userName = stored;
        // Added and not loaded alone, so that the first scene and its music go on underneath.
        SceneManager::LoadScene(OptionController::SCENE_NAME, false, Platform::LoadMode::Additive);
        Frames(3);
        TapAt(OptionObject("UserNameChgButton")->Transform().WorldRect().center());
        Frames(2);
        // A failed assertion leaves this helper but not the calling test, which goes on to its
        // next line.
        ASSERT_TRUE(NameScreen::IsOpen());
    }
    static Platform::GameObject* OptionObject(const std::string& name) {
        return SceneObjectUtil::Find(*Platform::SceneLoader::GetSceneByName(OptionController::SCENE_NAME),
                                     name);
    }
    static OptionController& Option() {
        return *dynamic_cast<OptionController*>(
            SceneManager::GetSceneMain(OptionController::SCENE_NAME)->controller());
    }
    // Down and up need a frame each to count as one tap. The second frame has already handled the
    // release, so callers can read a dialog right afterwards.
    void TapAt(Platform::Vector2 at) {
        Input().PushPointer(Platform::InputEventType::PointerDown, at, 0, true);
        Frames(1);
        Input().PushPointer(Platform::InputEventType::PointerUp, at, 0, true);
        Frames(1);
    }
    void TapField() { TapAt(NameScreen::Centre("NameCanvas/NameField")); }
    void TapDecision() { TapAt(NameScreen::Centre("MainCanvas/DecisionButton")); }
    void TapDialog(const std::string& text) { TapAt(NameScreen::DialogButton(text)); }
    // Clears the field and types `text` into it, as the player would.
    void Retype(const std::string& text) {
        // Gives the field the focus, without which the keys and text below would not reach it.
        TapField();
        Input().Push(Platform::InputEvent::Key(Platform::InputEventType::KeyDown, Platform::KeyCode::End));
        // Counting UTF-16 units gives at least one Backspace per character: "さくら" needs 3 and gets
        // 3, while "𠮷" counts as 2.
        NameScreen::Erase(Input(), int(Platform::Utf16Length(NameScreen::Field().text())));
        NameScreen::Type(Input(), text);
        // The events above are just queued; this frame lets the field take them in.
        Frames(1);
    }
    // The player confirms "ルナ" while the save folder cannot be written; an earlier file without a name is
    // in it.
    void ConfirmWhileReadOnly() {
        // Writes a file whose name is empty. SavedName can then tell an untouched old file, "",
        // from a missing one, "(no file)".
        UserDataManager::SaveGlobal(UserData::global);
        OpenFromOption();
        Retype("ルナ");
        // Locked after the typing and before the decision, so the write behind the confirmation is
        // the one that fails.
        readOnly_.emplace(GlobalFile().parent_path());
        // If the folder could still be written, the save would succeed and the tests would wait
        // for a failure dialog that never comes.
        ASSERT_FALSE(readOnly_->Writable());
        TapDecision();
        TapDialog("はい");
    }
    static std::filesystem::path GlobalFile() {
        return UserDataManager::GetFullPath(UserDataManager::globalFileName);
    }
    // Optional, so that a test decides when the lock begins, with emplace, and when it ends, with
    // reset.
    std::optional<ReadOnlyDir> readOnly_;

    static std::string SavedName() {
        // Reads the file and not the name in memory, so a name that was taken over but not written
        // does not pass as saved.
        return std::filesystem::exists(GlobalFile()) ? UserDataManager::LoadGlobal().userName : "(no file)";
    }
};

// One opening of the screen. shortName ends the picture names, the screenshot's name and the
// test's own name; an empty stored name stands for a player who has not chosen one and leads to
// the default heroine.
struct OpeningCase {
    LanguageCode lang;
    const char* shortName;
    const char* stored;
    const char* shown;
};

class NameOpeningTest : public NameScreenTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(NameOpeningTest, ShowsTheStoredNameOrTheDefaultHeroineInTheMainLanguage) {
    const OpeningCase& c = GetParam();
    OpenFromOption(c.lang, c.stored);
    Frames(1);
    EXPECT_EQ(NameScreen::Field().text(), c.shown);
    EXPECT_EQ(NameScreen::Shown("Text"), c.shown);
    EXPECT_EQ(NameScreen::Controller().setName, c.shown);
    EXPECT_EQ(NameScreen::Shown("Placeholder"), Ui(Name::ID_INPUT, c.lang));
    EXPECT_EQ(NameScreen::Controller().fromScene, "Option");
    const std::string suffix = std::string("_") + c.shortName;
    for (const char* picture : {"TitleImage", "NoticeImage", "DecisionButton"}) {
        EXPECT_EQ(NameScreen::Object(std::string("MainCanvas/") + picture)
                      ->GetComponent<Platform::Image>()
                      ->sprite->name,
                  picture + suffix);
    }
    for (const char* canvas : {"MainCanvas", "NameCanvas"}) {
        EXPECT_EQ(NameScreen::Object(canvas)->GetComponent<Platform::Canvas>()->sortingOrder, 200) << canvas;
    }
    EXPECT_EQ(UserData::global.userName, c.stored);  // nothing is kept before the confirmation
    // English runs twice, with and without a stored name. The ending gives name_eng and
    // name_eng_stored, so the second shot does not overwrite the first.
    Shot(std::string("name") + suffix + (c.stored[0] ? "_stored" : ""));
}

INSTANTIATE_TEST_SUITE_P(Name, NameOpeningTest,
                         ::testing::Values(OpeningCase{LanguageCode::Japanese, "jpn", "", "さくら"},
                                           OpeningCase{LanguageCode::English, "eng", "", "Sakura"},
                                           OpeningCase{LanguageCode::Spanish, "spa", "", "Sakura"},
                                           OpeningCase{LanguageCode::English, "eng", "ミナ", "ミナ"}),
                         [](const auto& test) {
                             // Parameterized tests need names that differ and hold plain letters,
                             // digits or underscores: engDefault and engStored instead of the
                             // typed name itself.
                             return std::string(test.param.shortName) +
                                    (test.param.stored[0] ? "Stored" : "Default");
                         });

TEST_F(NameScreenTest, ANameTypedWithTheImeIsConfirmedWrittenAndTheOptionsStayWithTheirMusic) {
    OpenFromOption();
    const std::string music = AudioManager::IsPlayBGMId();
    // With no music playing, the comparison at the end would hold for two empty ids and prove
    // nothing.
    ASSERT_FALSE(music.empty());
    TapField();
    ASSERT_TRUE(NameScreen::Field().isFocused());
    Input().Push(Platform::InputEvent::Key(Platform::InputEventType::KeyDown, Platform::KeyCode::End));
    // The default name "さくら" has three characters, so the field is empty before the new name is
    // typed.
    NameScreen::Erase(Input(), 3);
    NameScreen::Type(Input(), "　湊", "みなと");  // a Japanese space typed first
    Frames(1);
    NameScreen::Type(Input(), "美 ");
    Frames(1);
    // While typing, the name keeps its outer spaces; they go at the decision. What remains, "湊美",
    // is two units long, just enough to be accepted.
    EXPECT_EQ(NameScreen::Controller().setName, "　湊美 ");

    // While the name entry is open, taps do not reach the options underneath.
    TapAt(OptionObject("InitializeButton")->Transform().WorldRect().center());
    // A tap that got through to the initialize button would have opened a dialog on the option
    // screen.
    EXPECT_EQ(Option().OpenDialog(), nullptr);

    TapDecision();
    EXPECT_EQ(NameScreen::DialogMessage(), "湊美\n" + Ui(Name::ID_CONFIRM, LanguageCode::Japanese));
    EXPECT_EQ(NameScreen::DialogTitle(), Ui(LocalizeText::ID_CONFIRM, LanguageCode::Japanese));
    EXPECT_EQ(NameScreen::DialogButtons(), (std::vector<std::string>{"いいえ", "はい"}));
    Frames(1);
    Shot("name_confirm_jpn");
    TapDialog("はい");
    Frames(1);
    EXPECT_FALSE(NameScreen::IsOpen());
    EXPECT_EQ(UserData::global.userName, "湊美");
    EXPECT_EQ(SavedName(), "湊美");
    EXPECT_EQ(AudioManager::IsPlayBGMId(), music);  // opened from the options, the music plays on

    // Back on the option screen, which works as before.
    ASSERT_NE(OptionObject("BackButton"), nullptr);
    TapAt(OptionObject("BackButton")->Transform().WorldRect().center());
    // Leaving the options fades out and in, so the wait covers both halves and a little more.
    Advance(2 * SceneManager::FADE_TIME + 0.2);
    EXPECT_EQ(SceneManager::GetSceneMain(OptionController::SCENE_NAME), nullptr);
}

TEST_F(NameScreenTest, TheChecksRefuseANameInADialogAndTheScreenStays) {
    OpenFromOption(LanguageCode::English, "ミナ");
    struct Case {
        const char* typed;
        const char* messageId;  // null: accepted
    };
    // The limits, 2 to 10 units, apply after trimming: "   b   " leaves 1 and "abcdefghijk" has
    // 11. The tab in "a\tb" stands inside, so trimming keeps it and the character check refuses
    // it.
    const Case cases[] = {
        {"a", Name::ID_ERROR},
        {"   b   ", Name::ID_ERROR},
        {"abcdefghijk", Name::ID_ERROR},
        {"𠮷𠮷𠮷𠮷𠮷𠮷", Name::ID_ERROR},  // twelve units
        {"a\tb", Name::ID_FORBIDDEN},
        {"𠮷", nullptr},  // two units
        {"  ab  ", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Retype(c.typed);
        TapDecision();
        if (!c.messageId) {
            EXPECT_EQ(NameScreen::DialogMessage(),
                      NameCheck::Trimmed(c.typed) + "\n" + Ui(Name::ID_CONFIRM, LanguageCode::English));
            // Declines, so an accepted name is not saved either and the entry stays open for the
            // next case.
            TapDialog("No");
            continue;
        }
        EXPECT_EQ(NameScreen::DialogMessage(), Ui(c.messageId, LanguageCode::English));
        EXPECT_EQ(NameScreen::DialogTitle(), "Error");
        EXPECT_EQ(NameScreen::DialogButtons(), std::vector<std::string>{"OK"});
        TapDialog("OK");
        EXPECT_EQ(NameScreen::Controller().OpenDialog(), nullptr);
        EXPECT_TRUE(NameScreen::IsOpen());
    }
    EXPECT_EQ(UserData::global.userName, "ミナ");
    // The stored name was set in memory and never written, so a file here could only come from one
    // of the cases above.
    EXPECT_EQ(SavedName(), "(no file)");
}

TEST_F(NameScreenTest, NoKeepsTheScreenOpenWithTheTypedText) {
    OpenFromOption(LanguageCode::Spanish, "ミナ");
    Retype("Luna");
    TapDecision();
    TapDialog("No");
    EXPECT_TRUE(NameScreen::IsOpen());
    EXPECT_EQ(NameScreen::Controller().OpenDialog(), nullptr);
    EXPECT_EQ(NameScreen::Field().text(), "Luna");
    EXPECT_EQ(UserData::global.userName, "ミナ");
    // Edited again and confirmed.
    TapField();
    // Typed without clearing the field first: the "r" must join the "Luna" kept after the refusal
    // to give "Lunar".
    NameScreen::Type(Input(), "r");
    Frames(1);
    TapDecision();
    TapDialog("Sí");
    EXPECT_EQ(SavedName(), "Lunar");
}

TEST_F(NameScreenTest, AFailedWriteSaysSoAndARetryWritesOnceTheFolderCanBeWritten) {
    ConfirmWhileReadOnly();
    EXPECT_EQ(NameScreen::DialogMessage(), Ui(Name::ID_SAVE_FAILED, LanguageCode::Japanese));
    EXPECT_EQ(NameScreen::DialogButtons(), (std::vector<std::string>{"再試行", "閉じる"}));
    EXPECT_TRUE(Logged("[error] : the name was not saved"));
    TapDialog("再試行");  // still read-only
    EXPECT_EQ(NameScreen::DialogMessage(), Ui(Name::ID_SAVE_FAILED, LanguageCode::Japanese));
    // Two failed attempts have left the earlier file readable, still with its empty name.
    EXPECT_EQ(SavedName(), "");
    readOnly_.reset();
    // The dialog from the second failure is still open, so the retry works from there without
    // typing or confirming again.
    TapDialog("再試行");
    EXPECT_FALSE(NameScreen::IsOpen());
    EXPECT_EQ(SavedName(), "ルナ");
}

TEST_F(NameScreenTest, ClosingAfterAFailedWriteKeepsTheNameInUseAndTheOldFile) {
    ConfirmWhileReadOnly();
    TapDialog("閉じる");
    EXPECT_FALSE(NameScreen::IsOpen());
    // Closing gives up the file but not the name: the game goes on with "ルナ" in memory, while the
    // file checked below keeps its empty one.
    EXPECT_EQ(UserData::global.userName, "ルナ");
    readOnly_.reset();
    EXPECT_EQ(SavedName(), "");
}

// Before a chapter whose heroine has no name, over the scenario screen.
class NameBeforeAChapterTest : public ScenarioScreenTest {};

TEST_F(NameBeforeAChapterTest, IsAskedFirstStopsTheMusicAndTheChapterPlaysWithTheName) {
    // Must be empty before OpenChapter, since a heroine with a name would go straight into the
    // chapter.
    heroine = "";
    OpenChapter(1, 1, 1);
    ASSERT_TRUE(StepUntil([] { return NameScreen::IsOpen(); }, 2));
    Frames(2);
    // The scenario screen hands over no name, so the field starts with the default one, whose
    // three characters are erased below.
    EXPECT_EQ(NameScreen::Field().text(), "さくら");
    Platform::ScriptedInputBackend& input = *session->ScriptedInput();
    Tap(NameScreen::Centre("NameCanvas/NameField"));
    input.Push(Platform::InputEvent::Key(Platform::InputEventType::KeyDown, Platform::KeyCode::End));
    NameScreen::Erase(input, 3);
    NameScreen::Type(input, "ひなた", "ひなた");
    Frames(1);
    Tap(NameScreen::Centre("MainCanvas/DecisionButton"));
    Tap(NameScreen::DialogButton("はい"));
    EXPECT_FALSE(NameScreen::IsOpen());
    // The opposite of the entry opened from the options, where the music goes on.
    EXPECT_FALSE(AudioManager::IsPlayBGM());
    EXPECT_EQ(NovelEngine::UserDataManager::LoadGlobal().userName, "ひなた");
    // Waited for after the entry has closed: the chapter's start appears once the name is
    // confirmed, not behind the open screen.
    ASSERT_TRUE(StepUntil([this] { return Find("ChapterStart") != nullptr; }, 2));
    ASSERT_TRUE(UntilPlaying());
    // Asking for the name has not changed the chapter: the scenario running is the one requested.
    EXPECT_EQ(NovelManager::GetContext()->scenarioId, 1);
}

}  // namespace
}  // namespace Quenbrook::Testing
