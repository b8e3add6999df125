// Forward, auto and rewind play as the completion rules drive them, the player's stop and the preload.
#include <gmock/gmock.h>

#include "engine/InterpreterFixture.h"
#include "platform/core/Routine.h"

namespace Quenbrook::Testing {
namespace {

using NE::NovelManager;
using NE::PlayMode;
using ::testing::ElementsAre;

class PlayModesTest : public InterpreterFixture {};

TEST_F(PlayModesTest, ForwardRunsReadTextAFifthOfASecondApartAndStopsBeforeUnreadText) {
    Start({"テキスト|s|a|a|a", "NULL", "テキスト|s|b|b|b", "テキスト|s|c|c|c"});
    Ctx().AddReadLine(0);
    Ctx().AddReadLine(2);
    EXPECT_TRUE(NovelManager::ValidateAutoPlay());
    NovelManager::ForwardStart();
    EXPECT_THAT(Take(), ElementsAre("exec 0 テキスト"));
    Advance(0.11);
    EXPECT_THAT(Take(), ElementsAre("exec 1 NULL", "exec 2 テキスト"));
    Advance(0.11);
    EXPECT_THAT(Take(), ElementsAre("stop"));
    EXPECT_EQ(NovelManager::GetPlayMode(), PlayMode::NORMAL);
    EXPECT_EQ(Ctx().currentLine, 3);
    EXPECT_FALSE(NovelManager::ValidateAutoPlay());
}

TEST_F(PlayModesTest, ForwardWithNoTextLeftStopsAtOnce) {
    Start({"NULL", "NULL"});
    EXPECT_TRUE(NovelManager::ValidateAutoPlay());
    NovelManager::ForwardStart();
    EXPECT_THAT(Take(), ElementsAre("stop"));
}

TEST_F(PlayModesTest, ForwardIsRefusedBeforeAMenuAndStopsWhenAMenuShows) {
    Start({"NULL", "分岐|b1|A/a/a/a|B/b/b/b", "ラベル|A", "ラベル|B", "テキスト|s|a|a|a"});
    EXPECT_FALSE(NovelManager::ValidateAutoPlay());
    NovelManager::ForwardStart();
    EXPECT_THAT(Take(), ElementsAre("exec 0 NULL", "exec 1 分岐", "menu b1 A=a/B=b", "stop"));
    EXPECT_EQ(NovelManager::GetPlayMode(), PlayMode::NORMAL);
}

TEST_F(PlayModesTest, TheLookAheadFollowsJumps) {
    Start({"ジャンプ|A", "テキスト|s|x|x|x", "ラベル|A", "テキスト|s|a|a|a"});
    Ctx().AddReadLine(3);
    EXPECT_TRUE(NovelManager::ValidateAutoPlay());  // line 1 is unread but jumped over
    Start({"ジャンプ2|3", "テキスト|s|x|x|x", "テキスト|s|x|x|x", "テキスト|s|a|a|a", "テキスト|s|b|b|b"});
    Ctx().AddReadLine(4);
    EXPECT_FALSE(NovelManager::ValidateAutoPlay());  // play goes on at line 3, which is unread
    Ctx().AddReadLine(3);
    EXPECT_TRUE(NovelManager::ValidateAutoPlay());
    Start({"ジャンプ|A", "ラベル|A", "ジャンプ|A"});  // jumps that loop find no text
    EXPECT_TRUE(NovelManager::ValidateAutoPlay());
}

TEST_F(PlayModesTest, TheLookAheadTakesTheRecordedChoiceAndTheIntimacyJump) {
    Start({"分岐ジャンプ|b1|1/A|2/B", "ラベル|A", "テキスト|s|a|a|a", "ラベル|B",
           "親密度ジャンプ|0/4/C|5/9/D", "ラベル|C", "テキスト|s|c|c|c", "ラベル|D", "テキスト|s|d|d|d"});
    Ctx().AddReadLine(8);
    EXPECT_FALSE(NovelManager::ValidateAutoPlay());  // no choice: A, unread
    Story().SetBranchResult("b1", 2, true);          // B, then 5 points: D, read
    EXPECT_TRUE(NovelManager::ValidateAutoPlay());
}

TEST_F(PlayModesTest, AutoWaitsThreeSecondsAfterTextAndStopsAtTheFirstOtherPause) {
    Start({"テキスト|s|a|a|a", "テキスト|s|b|b|b", "名前入力", "NULL"});
    NovelManager::AutoStart();
    EXPECT_THAT(Take(), ElementsAre("exec 0 テキスト"));
    Advance(2.9);
    EXPECT_TRUE(Take().empty());
    Advance(0.2);
    EXPECT_THAT(Take(), ElementsAre("exec 1 テキスト"));
    Advance(3.1);
    EXPECT_THAT(Take(), ElementsAre("exec 2 名前入力", "name screen", "stop"));
    EXPECT_EQ(NovelManager::GetPlayMode(), PlayMode::NORMAL);
}

TEST_F(PlayModesTest, RewindWalksBackThroughTextAndClearsTheScreenAtLineZero) {
    emitters["EffectFire"];
    Run({"炎表示", "BGM再生|1", "テキスト|s|a|a|a", "NULL", "テキスト|s|b|b|b"});
    Tap();
    Tap();
    Tap();
    EXPECT_TRUE(emitters["EffectFire"].playing);
    Take();
    audio.calls.clear();
    NovelManager::RewindStart();
    EXPECT_THAT(Take(), ElementsAre("exec 4 テキスト"));
    Advance(0.11);
    EXPECT_THAT(Take(), ElementsAre("exec 3 NULL", "exec 2 テキスト"));
    Advance(0.11);
    EXPECT_THAT(Take(), ElementsAre("exec 1 BGM停止", "exec 0 炎非表示", "ui off", "hide menu", "stop"));
    EXPECT_FALSE(emitters["EffectFire"].playing);
    EXPECT_EQ(Ctx().currentLine, 0);
    EXPECT_EQ(NovelManager::GetPlayMode(), PlayMode::NORMAL);
    EXPECT_THAT(audio.calls, ::testing::Contains("Stop"));
    EXPECT_TRUE(Ctx().history.Empty());
}

TEST_F(PlayModesTest, StoppingARewindResumesAtTheNewestUndoLine) {
    Run({"NULL", "テキスト|s|a|a|a", "NULL", "テキスト|s|b|b|b"});
    Tap();
    Tap();
    Tap();
    NovelManager::RewindStart();  // shows line 3 again
    Advance(0.11);                // runs line 2, shows line 1
    Take();
    NovelManager::AutoStop();
    EXPECT_EQ(NovelManager::GetPlayMode(), PlayMode::NORMAL);
    EXPECT_EQ(Ctx().currentLine, 0);
    Tap();
    EXPECT_THAT(Take(), ElementsAre("exec 0 NULL", "exec 1 テキスト"));
}

TEST_F(PlayModesTest, TheWaitRoutineIsNotCancelledByAModeChange) {
    Start({"テキスト|s|a|a|a", "NULL", "テキスト|s|b|b|b"});
    Ctx().AddReadLine(0);
    Ctx().AddReadLine(2);
    NovelManager::ForwardStart();
    NovelManager::AutoStop();
    Take();
    Advance(0.11);  // the pending wait calls DoNext in normal play
    EXPECT_THAT(Take(), ElementsAre("exec 1 NULL", "exec 2 テキスト"));
}

TEST_F(PlayModesTest, PreloadLoadsOneSoundPerFrameAndRepeatsRepeatedIds) {
    Start({});
    auto preloaded = std::make_shared<NE::ScriptData>(
        Script({"BGM再生|1", "SE再生|3|0", "BGM再生|1|2", "テキスト|s|a|a|a", "SE再生|4|1"}));
    int done = 0;
    Platform::Routines::Start(
        NovelManager::Preload(preloaded, [&](void* sender, const NE::PreloadCompleteEventArgs& e) {
            EXPECT_EQ(sender, &NovelManager::I());
            EXPECT_EQ(e.data, preloaded);
            ++done;
        }));
    EXPECT_TRUE(audio.calls.empty());
    std::vector<size_t> loadedPerFrame;
    for (int frame = 0; frame < 7; ++frame) {
        Advance(0.02, 0.02);
        loadedPerFrame.push_back(audio.calls.size());
    }
    EXPECT_THAT(audio.calls, ElementsAre("LoadBGM 1", "LoadBGM 1", "LoadSE 3", "LoadSE 4"));
    EXPECT_THAT(loadedPerFrame, ElementsAre(1, 2, 3, 4, 4, 4, 4));
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace Quenbrook::Testing
