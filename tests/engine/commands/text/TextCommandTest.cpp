// The text commands through the interpreter: typing and pausing, taps, read marks, line breaking,
// placeholders, the message list of "テキスト" and "テキスト2", every play mode, and bad lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/NovelException.h"
#include "engine/commands/text/TextBase.h"
#include "engine/commands/text/TextFixture.h"
#include "engine/text/TextDisplay.h"
#include "support/LogCapture.h"

namespace Quenbrook::Testing {
namespace {

using NE::NovelManager;
using ::testing::ElementsAre;

class TextCommandTest : public TextFixture {
  protected:
    NE::Command::TextBase* Current() {
        return dynamic_cast<NE::Command::TextBase*>(NovelManager::CurrentCommand());
    }
};

TEST_F(TextCommandTest, ANormalLineTypesMarksReadAtOnceAndWaitsForATap) {
    Run({"テキスト||あいう|abc|abc", "テキスト||えお|de|de"});
    ASSERT_NE(Current(), nullptr);
    EXPECT_TRUE(Current()->IsPlayText());
    EXPECT_EQ(Box(), "");
    EXPECT_TRUE(Ctx().IsReadLine(0));  // marked when the line starts, before typing ends
    EXPECT_EQ(NovelManager::GetCommandState(), Executing());
    EXPECT_EQ(UntilIdle(), 20);  // three characters and the completion, each 5 frames apart
    EXPECT_EQ(Box(), "あいう");
    EXPECT_FALSE(Current()->IsPlayText());
    EXPECT_THAT(Take(), ElementsAre("exec 0 テキスト", "autosave 0", "pause 0"));
    Frames(300);
    EXPECT_EQ(Ctx().currentLine, 1);  // waits for the player
    EXPECT_FALSE(Ctx().IsReadLine(1));
    Tap();
    EXPECT_THAT(Take(), ElementsAre("exec 1 テキスト"));
}

TEST_F(TextCommandTest, ATapWhileTypingShowsTheBrokenTextAndCompletesOnce) {
    Run({"テキスト||あいうえお」か|a|a", "テキスト||き|b|b"});
    Frames(6);
    EXPECT_EQ(Box(), "あ");
    Tap();
    EXPECT_EQ(Box(), "あいうえ\nお」か");
    EXPECT_EQ(NovelManager::GetCommandState(), NovelManager::CommandState::IDLE);
    EXPECT_THAT(Take(), ElementsAre("exec 0 テキスト", "autosave 0", "pause 0"));
    Frames(120);
    EXPECT_THAT(Take(), ElementsAre());
    EXPECT_EQ(Ctx().currentLine, 1);
    Tap();
    EXPECT_THAT(Take(), ElementsAre("exec 1 テキスト"));
}

TEST_F(TextCommandTest, TheTextSpeedSettingIsMillisecondsPerCharacterTruncated) {
    saves.global.textSpeed = 0.9f;  // truncated to 0: one character per frame
    Run({"テキスト||あいう|a|a"});
    EXPECT_EQ(UntilIdle(), 4);
}

TEST_F(TextCommandTest, PlaceholdersAndTheCurrentLanguage) {
    saves.global.surName = "月影";
    saves.global.nickName = "さっちゃん";
    saves.global.currentLanguage = 10;  // English: the second text
    Run({"テキスト||x|#name# #surname#|x"});
    Tap();
    // Latin text breaks anywhere with the fixed-metrics font.
    EXPECT_EQ(Box(), "さくら 月\n影");
    saves.global.currentLanguage = 34;
    Start({"テキスト||x|x|#nickname#"});
    NovelManager::Play();
    Tap();
    EXPECT_EQ(Box(), "さっちゃん\n#");
}

TEST_F(TextCommandTest, ANameOutsideTheBasicPlaneIsNeverCutOrShownByHalves) {
    saves.global.userName = "ひな😀";
    saves.global.textSpeed = 0;
    Run({"テキスト||あ#name#」か|x|x"});
    // The pair moves down whole with the closing mark; no step shows half of it.
    for (int frame = 0; frame < 12 && NovelManager::GetCommandState() == Executing(); ++frame) {
        Frames(1);
        EXPECT_EQ(Box().find("\xEF\xBF\xBD"), std::string::npos) << "frame " << frame << ": " << Box();
    }
    EXPECT_EQ(Box(), "あひな\n😀」か");
}

TEST_F(TextCommandTest, TheBoxLayoutStaysTheFreshOneAcrossALanguageSwitchAndTheNextLine) {
    saves.global.textSpeed = 0;
    Run({"テキスト||あいうえおかきくけこさしすせそたちつてと|The quick brown fox|x",
         "テキスト||なにぬねの😀はひふへほ|jumps over|x"});
    Frames(12);
    ExpectFreshLayout("typing in Japanese");
    Text::TextDisplay::ChangeLanguage(LanguageCode::English);
    EXPECT_EQ(Box(), "The q\nuick \nbrown\n fox");
    ExpectFreshLayout("after the switch");
    saves.global.currentLanguage = 22;
    Tap();
    for (int step = 1; step <= 14; ++step) {
        Frames(1);
        ExpectFreshLayout("next line, step " + std::to_string(step));
    }
    EXPECT_EQ(Box(), "なにぬねの\n😀はひふ\nへほ");
}

TEST_F(TextCommandTest, TheMessageListFollowsTextAndText2) {
    Run({"テキスト||あ|a|a", "テキスト2||い|b|b", "テキスト2||う|c|c", "テキスト||え|d|d"});
    EXPECT_THAT(Ctx().messageList, ElementsAre(0));
    for (int line = 1; line <= 3; ++line) {
        Tap();  // shows the rest
        Tap();  // next line
    }
    EXPECT_THAT(Ctx().messageList, ElementsAre(3));
}

TEST_F(TextCommandTest, ARunOfText2IsRedrawnTogetherInAnotherLanguage) {
    Run({"テキスト|湊|あ|Hello|Hola", "テキスト2|湊|い|#name#!|¡#name#!"});
    Tap();
    Tap();
    Frames(3);
    EXPECT_EQ(Box(), "");  // each line replaces the box while it plays
    EXPECT_THAT(Ctx().messageList, ElementsAre(0, 1));
    Text::TextDisplay::ChangeLanguage(LanguageCode::English);
    // The typing line completed first, then both texts were shown in English.
    EXPECT_EQ(NovelManager::GetCommandState(), NovelManager::CommandState::IDLE);
    EXPECT_EQ(Box(), "Hello\nさくら!");
    EXPECT_EQ(Plate(), "Minato");
    Frames(60);
    EXPECT_EQ(Box(), "Hello\nさくら!");
    EXPECT_EQ(Ctx().currentLine, 2);
}

TEST_F(TextCommandTest, ALanguageSwitchAfterTheLineFinishedDoesNotRunTheNextLine) {
    Run({"テキスト||あ|a|a", "SE停止"});
    UntilIdle();
    Take();
    Text::TextDisplay::ChangeLanguage(LanguageCode::Spanish);
    EXPECT_EQ(Box(), "a");
    EXPECT_THAT(Take(), ElementsAre());
}

TEST_F(TextCommandTest, TheInterpreterPassesALanguageSwitchToTheTextDisplay) {
    Run({"テキスト|カイ|あ|Hello|Hola"});
    UntilIdle();
    NovelManager::ChangeLanguage(LanguageCode::Spanish);
    EXPECT_EQ(Box(), "Hola");
    EXPECT_EQ(Plate(), "Kai");
}

TEST_F(TextCommandTest, ForwardPlayShowsWholeTextsWithoutMarkingThem) {
    Start({"テキスト||あいう|a|a", "テキスト||えお|b|b", "テキスト||か|c|c"});
    NovelManager::Play();
    Tap();  // line 0 shown in full
    Ctx().AddReadLine(1);
    NovelManager::ForwardStart();
    EXPECT_EQ(Box(), "えお");  // at once
    EXPECT_EQ(NovelManager::GetCommandState(), NovelManager::CommandState::IDLE);
    EXPECT_FALSE(Ctx().IsReadLine(2));
    Frames(10);  // the 0.1 s pause, then forward play stops before the unread line
    EXPECT_THAT(Take(), ElementsAre("exec 0 テキスト", "autosave 0", "pause 0", "exec 1 テキスト", "stop"));
    EXPECT_FALSE(Ctx().IsReadLine(2));
}

TEST_F(TextCommandTest, AutoPlayTypesThenWaitsThreeSecondsWithoutReadMarks) {
    Start({"テキスト||あ|a|a", "テキスト||い|b|b"});
    NovelManager::AutoStart();
    EXPECT_FALSE(Ctx().IsReadLine(0));
    EXPECT_EQ(Box(), "");
    EXPECT_EQ(FramesUntil([this] { return Box() == "あ"; }), 5);
    // The completion one interval later, then the three-second pause before the next line.
    const int wait = FramesUntil([this] { return Events().back() == "exec 1 テキスト"; });
    EXPECT_NEAR(wait * FRAME, 5 * FRAME + 3.0, 2 * FRAME);
    EXPECT_FALSE(Ctx().IsReadLine(1));
}

TEST_F(TextCommandTest, SkipShowsNothingButKeepsTheMessageList) {
    Start({"テキスト||あ|a|a", "テキスト2||い|b|b", "テキスト2||う|c|c", "SE停止"});
    NovelManager::Skip(2);
    EXPECT_EQ(Box(), "");
    EXPECT_THAT(Ctx().messageList, ElementsAre(0, 1, 2));
    EXPECT_EQ(Ctx().currentLine, 2);
    EXPECT_FALSE(Ctx().IsReadLine(1));
    NovelManager::Restore();  // redraws the list in the current language
    EXPECT_EQ(Box(), "あ\nい\nう");
}

TEST_F(TextCommandTest, RewindShowsTheEarlierTextAtOnce) {
    Start({"テキスト||あいう|a|a", "テキスト||えお|b|b"});
    NovelManager::Play();
    Tap();
    Tap();
    Tap();  // line 1 typed in full
    NovelManager::RewindStart();
    EXPECT_EQ(Box(), "えお");
    EXPECT_EQ(NovelManager::GetCommandState(), NovelManager::CommandState::IDLE);
    Frames(7);  // the 0.1 s pause, then the line before
    EXPECT_EQ(Ctx().currentLine, 0);
    EXPECT_EQ(Box(), "あいう");
}

TEST_F(TextCommandTest, AForcedCancelStopsTypingWithoutCompletion) {
    Run({"テキスト||あいうえお|a|a"});
    Frames(11);
    EXPECT_EQ(Box(), "あい");
    NovelManager::Stop();
    Frames(120);
    EXPECT_EQ(Box(), "あい");
    EXPECT_EQ(NovelManager::GetCommandState(), Executing());
    EXPECT_THAT(Take(), ElementsAre("exec 0 テキスト"));
}

TEST_F(TextCommandTest, ALineWithTheWrongNumberOfElementsIsRefused) {
    LogCapture capture;
    for (const char* line : {"テキスト||あ|a", "テキスト||あ|a|a|a", "テキスト2"}) {
        Start({line});
        try {
            NovelManager::Play();
            FAIL() << "expected the invalid-parameters error for " << line;
        } catch (const NE::ScriptDataException& error) {
            EXPECT_EQ(std::string(error.what()).rfind("invalid parameters : テキスト", 0), 0u)
                << error.what();
        }
    }
    Start({"テキスト||あ|a"});
    EXPECT_THROW(NovelManager::Play(), NE::ScriptDataException);
    EXPECT_TRUE(capture.Contains("invalid parameters : テキスト\t\tあ\ta"));
    EXPECT_EQ(Ctx().currentLine, 0);
}

}  // namespace
}  // namespace Quenbrook::Testing
