// Forward, auto and rewind play as the completion rules drive them, the player's stop, the silent run to a
// line and the restore after it, and the preload.
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/InterpreterFixture.h"
#include "platform/core/Routine.h"
#include "support/LogCapture.h"

namespace Quenbrook::Testing {
namespace {

using NE::NovelManager;
using NE::PlayMode;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Drives the interpreter through short scripts in its forward, auto, rewind and skip modes and
// compares the order of what it reports. A typical case loads a script, marks lines as read,
// starts a mode, advances the clock past a wait and drains the transcript, so that a Take shows
// just what happened since the one before. The tests share the interpreter's context: currentLine
// normally names the line to run next, and history holds the undo entries that a rewind uses up.
// Read marks must be set before forward play starts, because it looks ahead for unread text.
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
    // The name entry pauses as well, but only a pause after text is waited out. Auto play ends as
    // soon as the screen has opened, and the NULL after it does not run.
    EXPECT_THAT(Take(), ElementsAre("exec 2 名前入力", "name screen", "stop"));
    EXPECT_EQ(NovelManager::GetPlayMode(), PlayMode::NORMAL);
}

TEST_F(PlayModesTest, RewindWalksBackThroughTextAndClearsTheScreenAtLineZero) {
    // Indexing the map is enough to create the emitter. It must exist before the script runs, or
    // the fire command finds nothing to start.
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
    // Music is loaded before sound effects whatever the script order, and the second request for
    // music 1 is not dropped, which gives four loads from five lines.
    auto preloaded = std::make_shared<NE::ScriptData>(
        Script({"BGM再生|1", "SE再生|3|0", "BGM再生|1|2", "テキスト|s|a|a|a", "SE再生|4|1"}));
    int done = 0;
    Platform::Routines::Start(
        NovelManager::Preload(preloaded, [&](void* sender, const NE::PreloadCompleteEventArgs& e) {
            EXPECT_EQ(sender, &NovelManager::I());
            // The handler gets the very script object that was passed in, since comparing shared
            // pointers compares addresses.
            EXPECT_EQ(e.data, preloaded);
            ++done;
        }));
    // Starting the routine loads nothing yet; the first load falls in the first frame advanced
    // below.
    EXPECT_TRUE(audio.calls.empty());
    std::vector<size_t> loadedPerFrame;
    // Four loads need four frames. The three extra ones show that nothing more is loaded and that
    // completion is told just once.
    for (int frame = 0; frame < 7; ++frame) {
        Advance(0.02, 0.02);
        loadedPerFrame.push_back(audio.calls.size());
    }
    EXPECT_THAT(audio.calls, ElementsAre("LoadBGM 1", "LoadBGM 1", "LoadSE 3", "LoadSE 4"));
    EXPECT_THAT(loadedPerFrame, ElementsAre(1, 2, 3, 4, 4, 4, 4));
    EXPECT_EQ(done, 1);
}

TEST_F(PlayModesTest, ASoundThatCannotBeLoadedIsLoggedAndThePreloadStillCompletes) {
    Start({});
    // Loading an id listed here fails in the fake audio. The attempt still appears among the
    // calls, and the loads after it go on.
    audio.missing = {"5"};
    Testing::LogCapture log;
    auto preloaded = std::make_shared<NE::ScriptData>(Script({"BGM再生|5", "SE再生|3|0", "BGM再生|1"}));
    int done = 0;
    Platform::Routines::Start(
        NovelManager::Preload(preloaded, [&](void*, const NE::PreloadCompleteEventArgs&) { ++done; }));
    for (int frame = 0; frame < 6; ++frame) {
        Advance(0.02, 0.02);
    }
    EXPECT_THAT(audio.calls, ElementsAre("LoadBGM 5", "LoadBGM 1", "LoadSE 3"));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(log.Contains("preload of music 5 failed: not found asset bundle. name=sound/5"))
        << log.Lines().size();
}

// Each start and stop tells its mode with the line play stands at once the change is made.
TEST_F(PlayModesTest, EveryModeChangeIsToldWithTheLinePlayStandsAt) {
    struct Case {
        const char* name;
        std::vector<std::string> script;
        std::function<void()> act;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"forward through read text to an unread line",
         {"テキスト|s|a|a|a", "NULL", "テキスト|s|b|b|b", "テキスト|s|c|c|c"},
         [this] {
             Ctx().AddReadLine(0);
             Ctx().AddReadLine(2);
             NovelManager::ForwardStart();
             Advance(0.11);
             Advance(0.11);
         },
         {"mode FORWARD 0", "exec 0 テキスト", "pause 0 in FORWARD", "exec 1 NULL", "exec 2 テキスト",
          "pause 2 in FORWARD", "stop", "mode NORMAL 3"}},
        {"rewind back to the start",
         {"NULL", "テキスト|s|a|a|a", "テキスト|s|b|b|b"},
         [this] {
             // The rewind needs undo entries, so the script is first played to its end by hand.
             // Those events are dropped, and the expected list begins with the mode change.
             NovelManager::Play();
             Tap();
             Tap();
             Tap();
             Take();
             NovelManager::RewindStart();
             Advance(0.11);
             Advance(0.11);
         },
         {"mode REWIND 2", "exec 2 テキスト", "pause 2 in REWIND", "exec 1 テキスト", "pause 1 in REWIND",
          "exec 0 NULL", "ui off", "hide menu", "stop", "mode NORMAL 0"}},
        {"auto up to the name entry",
         {"テキスト|s|a|a|a", "名前入力", "NULL"},
         [this] {
             NovelManager::AutoStart();
             Advance(3.05);
         },
         {"mode AUTO 0", "exec 0 テキスト", "pause 0 in AUTO", "exec 1 名前入力", "name screen",
          "pause 1 in AUTO", "stop", "mode NORMAL 2"}},
        {"the player's stop of auto play",
         {"テキスト|s|a|a|a", "テキスト|s|b|b|b"},
         [] {
             NovelManager::AutoStart();
             NovelManager::AutoStop();
         },
         {"mode AUTO 0", "exec 0 テキスト", "pause 0 in AUTO", "mode NORMAL 1"}},
        {"skip to a line",
         {"NULL", "NULL", "NULL"},
         [] { NovelManager::Skip(1); },
         {"mode SKIP 0", "exec 0 NULL", "exec 0 NULL", "exec 1 NULL", "mode NORMAL 1"}},
        {"a start in normal play changes nothing",
         {"NULL"},
         [] {
             NovelManager::Play();
             NovelManager::AutoStop();
         },
         {"exec 0 NULL", "complete"}},
    };
    for (const Case& c : cases) {
        Start(c.script);
        // Switched on only after Start and off again before the next round, so that loading a
        // script adds no mode events to the lists.
        transcript.withModeChanges = true;
        c.act();
        transcript.withModeChanges = false;
        EXPECT_THAT(Take(), ElementsAreArray(c.expected)) << c.name;
    }
}

// The player's stop: fast play brings the music back in line; a stopped rewind resumes at the newest undo
// line (one earlier for a character update, which belongs to the line before it).
TEST_F(PlayModesTest, ThePlayersStopInEachMode) {
    struct Case {
        const char* name;
        std::function<void()> start;
        int line;
        bool soundRestored;
    };
    const Case cases[] = {
        {"normal", [] {}, 3, false},
        {"auto", [] { NovelManager::AutoStart(); }, 4, false},
        {"forward",
         [this] {
             Ctx().AddReadLine(3);
             Ctx().AddReadLine(4);
             NovelManager::ForwardStart();
         },
         4, true},
        {"rewind", [] { NovelManager::RewindStart(); }, 1, true},
        {"rewind before a character update",
         [this] {
             NovelManager::RewindStart();
             Ctx().history.Push(2, {"キャラクター更新", "3", "1/1"});
         },
         1, true},
    };
    for (const Case& c : cases) {
        Run({"BGM再生|1", "NULL", "テキスト|s|a|a|a", "テキスト|s|b|b|b", "テキスト|s|c|c|c"});
        Tap();  // line 2 shown: line 3 is next
        c.start();
        audio.bgm = "other";  // the music drifted during fast play
        audio.calls.clear();
        NovelManager::AutoStop();
        EXPECT_EQ(NovelManager::GetPlayMode(), PlayMode::NORMAL) << c.name;
        EXPECT_EQ(Ctx().currentLine, c.line) << c.name;
        // The restore has to be the first audio call. The emptiness test comes first because
        // front() on an empty list is undefined.
        EXPECT_EQ(!audio.calls.empty() && audio.calls.front() == "PlayBGM 1 loop 0.0", c.soundRestored)
            << c.name;
    }
}

// Where a silent run to a line leaves play, and what the next start runs: the target line once more in
// normal play, whatever the run passed on its way.
TEST_F(PlayModesTest, SkipStopsAtItsTargetOrAtAPause) {
    // skipped is what the silent run reports and line where it leaves currentLine, which differs
    // from target when that is out of range or a menu comes first. played is what normal play
    // reports after the restore.
    struct Case {
        const char* name;
        std::vector<std::string> script;
        int target;
        std::vector<std::string> skipped;
        int line;
        std::vector<std::string> played;
    };
    const Case cases[] = {
        {"lines that complete at once",
         {"NULL", "SE停止", "NULL", "NULL"},
         2,
         {"exec 0 NULL", "exec 0 NULL", "exec 1 SE停止", "exec 2 NULL"},
         2,
         {"exec 2 NULL", "exec 3 NULL", "complete"}},
        {"text lines pass without a pause",
         {"テキスト|s|a|a|a", "テキスト|s|b|b|b", "NULL"},
         1,
         {"exec 0 テキスト", "exec 0 テキスト", "exec 1 テキスト"},
         1,
         {"exec 1 テキスト"}},
        {"a saved line beyond the end resumes at the last line",
         {"NULL", "テキスト|s|a|a|a"},
         50,
         {"exec 0 NULL", "exec 0 NULL", "exec 1 テキスト"},
         1,
         {"exec 1 テキスト"}},
        {"a line before the start runs line 0 once",
         {"NULL", "NULL"},
         -3,
         {"exec 0 NULL"},
         -1,
         {"exec 0 NULL", "exec 1 NULL", "complete"}},
        {"the name entry opens only in normal and auto play",
         {"NULL", "名前入力", "NULL", "NULL"},
         2,
         {"exec 0 NULL", "exec 0 NULL", "exec 1 名前入力", "exec 2 NULL"},
         2,
         {"exec 2 NULL", "exec 3 NULL", "complete"}},
        {"an unrecorded menu stops the run on the line before it",
         {"NULL", "NULL", "分岐|b1|A/a/a/a|B/b/b/b", "ラベル|A", "ラベル|B"},
         4,
         {"exec 0 NULL", "exec 0 NULL", "exec 1 NULL", "exec 2 分岐", "menu b1 A=a/B=b"},
         1,
         {"exec 1 NULL", "exec 2 分岐", "menu b1 A=a/B=b", "autosave 2", "pause 2"}},
    };
    for (const Case& c : cases) {
        Start(c.script);
        NovelManager::Skip(c.target);
        EXPECT_THAT(Take(), ElementsAreArray(c.skipped)) << c.name;
        EXPECT_EQ(Ctx().currentLine, c.line) << c.name;
        EXPECT_EQ(NovelManager::GetPlayMode(), PlayMode::NORMAL) << c.name;
        NovelManager::Restore();
        NovelManager::Play();
        std::vector<std::string> played = Take();
        // Restore reports the frame as a "ui" event, which this table leaves out. Searching
        // backwards from position 0 can match only there, so it tests the prefix.
        std::erase_if(played, [](const std::string& event) { return event.rfind("ui ", 0) == 0; });
        EXPECT_THAT(played, ElementsAreArray(c.played)) << c.name;
    }
}

// Resuming at a saved line: the screen comes back as the lines before it left it, and play waits on the
// saved line.
TEST_F(PlayModesTest, ARestoreBringsBackSoundWeatherAndTheFrame) {
    for (const char* name : {"EffectFire", "EffectRain", "EffectSnow"}) {
        emitters[name];
    }
    Start({"BGM再生|2", "SE再生|7|1", "炎表示", "雨表示|40|3.5", "雪表示", "雪非表示", "UI非表示",
           "テキスト|s|a|a|a", "NULL"});
    NovelManager::Skip(7);
    EXPECT_FALSE(emitters["EffectFire"].playing);  // the skip only records
    audio.Stop();                                  // as after the screen's loading, say: nothing sounds
    // Emptied by hand so that the values checked below can only come from Restore.
    audio.bgm.clear();
    audio.loops.clear();
    Take();
    NovelManager::Restore();
    EXPECT_EQ(audio.bgm, "2");
    EXPECT_THAT(audio.loops, ElementsAre("7"));
    EXPECT_TRUE(emitters["EffectFire"].playing);
    EXPECT_TRUE(emitters["EffectRain"].playing);
    EXPECT_EQ(emitters["EffectRain"].emission, 40);
    EXPECT_EQ(emitters["EffectRain"].speed, 3.5f);
    EXPECT_FALSE(emitters["EffectSnow"].playing);
    EXPECT_THAT(Take(), ElementsAre("ui off"));
    NovelManager::Play();
    EXPECT_THAT(Take(), ElementsAre("exec 7 テキスト"));
    Tap();
    EXPECT_THAT(Take(), ElementsAre("autosave 7", "pause 7"));
}

}  // namespace
}  // namespace Quenbrook::Testing
