// The sound, weather and interface commands: what they play, what they record and how they are undone.
#include <gmock/gmock.h>

#include "engine/InterpreterFixture.h"
#include "engine/commands/Effect.h"

namespace Quenbrook::Testing {
namespace {

using NE::NovelManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Line = std::vector<std::string>;

// Runs short scripts of sound, weather and frame commands against a fake audio player and a map of
// emitters. The tests compare what was played, what the context's current state records and which
// undo entries the history gained. Restore and RestoreAutoPlay work from that record, while a
// rewind runs the undo entries, each a line number followed by a command that brings back the
// state before that line. Emitters have to be created before the script runs, and a command whose
// undo is looked up through EntriesOfLastLine must stand on the script's last line.
class SoundWeatherUiTest : public InterpreterFixture {
  protected:
    // The undo entries the script's last line pushed, newest first.
    std::vector<Line> EntriesOfLastLine() {
        std::vector<Line> entries;
        // Entries keep their line number as text in their first element, so the last index is
        // compared as a string.
        const std::string last = std::to_string(Ctx().totalLine - 1);
        for (const Line& entry : Ctx().history.ToArray()) {
            if (entry[0] == last) {
                entries.push_back(entry);
            }
        }
        return entries;
    }
};

TEST_F(SoundWeatherUiTest, MusicPlaysLoopingWithTheLinesFadeAndIsRecorded) {
    Run({"BGM再生|1", "BGM再生|2|2.5"});
    EXPECT_THAT(audio.calls, ElementsAre("PlayBGM 1 loop 0.0", "PlayBGM 2 loop 2.5"));
    EXPECT_EQ(Ctx().current.bgmId, "2");
    // The undo names the music that was playing before the line, with fade 0 and not the line's
    // own 2.5.
    EXPECT_THAT(EntriesOfLastLine(), ElementsAre(Line{"1", "BGM再生", "1", "0"}));
    EXPECT_EQ(Ctx().history.ToArray().back(), (Line{"0", "BGM停止", "0"}));
}

TEST_F(SoundWeatherUiTest, MusicStopWithoutMusicDoesNothingAndRecordsNoUndo) {
    Run({"BGM停止|1"});
    EXPECT_THAT(audio.calls, IsEmpty());
    EXPECT_TRUE(Ctx().history.Empty());
    Run({"BGM再生|3", "BGM停止|1.5"});
    EXPECT_THAT(audio.calls, ElementsAre("PlayBGM 3 loop 0.0", "StopBGM 1.5"));
    EXPECT_EQ(Ctx().current.bgmId, "");
    EXPECT_THAT(EntriesOfLastLine(), ElementsAre(Line{"1", "BGM再生", "3", "0"}));
}

TEST_F(SoundWeatherUiTest, LoopingEffectsAreListedEachTimeAndUndoneByAStop) {
    Run({"SE再生|4|1", "SE再生|4|1", "SE再生|5|0"});
    // Effect 4 is started twice and so listed twice, while effect 5 has loop flag 0 and is left
    // out. Even that one-shot line gets a stop as its undo.
    EXPECT_THAT(Ctx().current.seId, ElementsAre("4", "4"));
    EXPECT_THAT(audio.loops, ElementsAre("4", "4"));
    EXPECT_THAT(EntriesOfLastLine(), ElementsAre(Line{"2", "SE停止"}));
}

TEST_F(SoundWeatherUiTest, EffectStopRecordsARestartForEveryLoopingEffect) {
    Run({"SE再生|4|1", "SE再生|6|1", "SE停止"});
    EXPECT_THAT(Ctx().current.seId, IsEmpty());
    EXPECT_THAT(audio.calls.back(), "StopSE -1");
    // Pushed in list order, so they come back newest first.
    EXPECT_THAT(EntriesOfLastLine(),
                ElementsAre(Line{"2", "SE再生", "6", "1"}, Line{"2", "SE再生", "4", "1"}));
}

TEST_F(SoundWeatherUiTest, FastPlayPlaysOnlyLoopingEffectsAndMusicActsEvenInSkip) {
    Start({"SE再生|4|0", "SE再生|5|1", "BGM再生|7|1", "NULL"});
    NovelManager::Skip(3);
    // Effect 4 does not loop and stays silent during the skip. The music keeps its own fade of 1.
    EXPECT_THAT(audio.calls, ElementsAre("PlaySE 5 loop", "PlayBGM 7 loop 1.0"));
}

TEST_F(SoundWeatherUiTest, ParameterCountsAreChecked) {
    // The last entry has the right number of parameters but "a" is not a number, so it fails on
    // its value. Loading passes in each case; it is Play that throws.
    for (const std::string line :
         {"BGM再生", "BGM停止", "SE再生|1", "炎表示|x", "雨表示|1", "雨非表示|1", "雨表示|a|1"}) {
        Start({line});
        EXPECT_ANY_THROW(NovelManager::Play()) << line;
    }
}

TEST_F(SoundWeatherUiTest, WeatherStartsAndStopsOnTheScenesEffectsAndIsRecorded) {
    emitters["EffectFire"];
    emitters["EffectRain"];
    emitters["EffectSnow"];
    Run({"炎表示", "雪表示", "雨表示|30|2.5"});
    EXPECT_TRUE(emitters["EffectFire"].playing);
    EXPECT_TRUE(emitters["EffectSnow"].playing);
    EXPECT_TRUE(emitters["EffectRain"].playing);
    EXPECT_FLOAT_EQ(emitters["EffectRain"].emission, 30);
    EXPECT_FLOAT_EQ(emitters["EffectRain"].speed, 2.5f);
    EXPECT_TRUE(Ctx().current.effectFire);
    EXPECT_TRUE(Ctx().current.effectSnow);
    EXPECT_THAT(Ctx().current.effectRain, ElementsAre("雨表示", "30", "2.5"));
    EXPECT_THAT(Ctx().history.ToArray(),
                ElementsAre(Line{"2", "雨非表示"}, Line{"1", "雪非表示"}, Line{"0", "炎非表示"}));
}

TEST_F(SoundWeatherUiTest, RainWhileRainingKeepsItsSettingsButRecordsTheNewLine) {
    emitters["EffectRain"];
    Run({"雨表示|30|2.5", "雨表示|5|1"});
    // The second line finds rain already playing and leaves the emitter alone, so plays stays at 1
    // and emission at 30, while the record takes 5 and 1.
    EXPECT_EQ(emitters["EffectRain"].plays, 1);
    EXPECT_FLOAT_EQ(emitters["EffectRain"].emission, 30);
    EXPECT_THAT(Ctx().current.effectRain, ElementsAre("雨表示", "5", "1"));
}

TEST_F(SoundWeatherUiTest, RainStopIsUndoneByTheRainThatWasOn) {
    emitters["EffectRain"];
    Run({"雨表示|30|2.5", "雨非表示"});
    EXPECT_FALSE(emitters["EffectRain"].playing);
    EXPECT_THAT(Ctx().current.effectRain, IsEmpty());
    EXPECT_THAT(EntriesOfLastLine(), ElementsAre(Line{"1", "雨表示", "30", "2.5"}));
    // With no rain on there is nothing to bring back, so the stop leaves no undo entry.
    Run({"雨非表示"});
    EXPECT_TRUE(Ctx().history.Empty());
}

TEST_F(SoundWeatherUiTest, SkipOnlyRecordsWeatherAndFrame) {
    emitters["EffectFire"];
    Start({"炎表示", "UI非表示", "雨表示|1|1", "NULL"});
    Take();
    NovelManager::Skip(3);
    EXPECT_FALSE(emitters["EffectFire"].playing);
    EXPECT_TRUE(Ctx().current.effectFire);
    EXPECT_FALSE(Ctx().current.showUI);
    EXPECT_FALSE(Ctx().current.effectRain.empty());
    // Only line executions may be reported: a "ui off" here would mean that the skip had touched
    // the screen.
    for (const std::string& event : Take()) {
        EXPECT_EQ(event.rfind("exec", 0), 0u) << event;
    }
    // The restore puts them on screen.
    NovelManager::Restore();
    EXPECT_TRUE(emitters["EffectFire"].playing);
    EXPECT_THAT(Take(), ElementsAre("ui off"));
}

TEST_F(SoundWeatherUiTest, MissingWeatherObjectsAreIgnored) {
    // No emitter exists in this test, yet the commands keep the record up to date and the script
    // reaches its end.
    Run({"炎表示", "雨表示|1|1", "雪表示", "炎非表示", "雨非表示", "雪非表示"});
    EXPECT_FALSE(Ctx().current.effectFire);
    EXPECT_THAT(Take().back(), "complete");
}

TEST_F(SoundWeatherUiTest, FrameCommandsCallTheScreenAndAreUndoneByTheirOpposite) {
    // The extra parameter is accepted here, unlike in the weather commands, which throw on a wrong
    // count.
    Run({"UI非表示", "UI表示|extra"});
    EXPECT_THAT(Take(), ElementsAre("exec 0 UI非表示", "ui off", "exec 1 UI表示", "ui on", "complete"));
    EXPECT_THAT(Ctx().history.ToArray(), ElementsAre(Line{"1", "UI非表示"}, Line{"0", "UI表示"}));
}

TEST_F(SoundWeatherUiTest, RestoreAutoPlayBringsMusicAndLoopsInLineWithTheRecord) {
    Run({"BGM再生|2", "SE再生|4|1", "SE再生|5|1"});
    audio.Stop();
    audio.bgm = "9";
    // Only one of the two recorded loops is sounding. The lists differ, so all effects are stopped
    // and both loops started again, rather than just the missing one being added.
    audio.loops = {"5"};
    audio.calls.clear();
    NovelManager::RestoreAutoPlay();
    EXPECT_THAT(audio.calls,
                ElementsAre("PlayBGM 2 loop 0.0", "StopSE -1", "PlaySE 4 loop", "PlaySE 5 loop"));
    audio.calls.clear();
    NovelManager::RestoreAutoPlay();  // already in line: nothing restarts
    EXPECT_THAT(audio.calls, IsEmpty());

    Run({"BGM停止|0"});
    audio.calls.clear();
    NovelManager::RestoreAutoPlay();
    // With neither music nor loops on record, both kinds of sound are stopped and nothing is
    // started.
    EXPECT_THAT(audio.calls, ElementsAre("StopBGM 0.0", "StopSE -1"));
}

TEST_F(SoundWeatherUiTest, RewindingPutsTheSoundBackWithoutFades) {
    Run({"BGM再生|1", "SE再生|4|1", "テキスト|s|a|a|a", "SE停止", "BGM再生|2|3", "テキスト|s|b|b|b"});
    Tap();
    Tap();
    Tap();
    audio.calls.clear();
    NovelManager::RewindStart();
    Advance(0.11);
    // The history: text b, music 2 back to 1, the loop restarted, then text a (where the rewind waits).
    EXPECT_THAT(audio.calls, ElementsAre("PlayBGM 1 loop 0.0", "PlaySE 4 loop"));
    EXPECT_EQ(Ctx().current.bgmId, "1");
    EXPECT_THAT(Ctx().current.seId, ElementsAre("4"));
}

TEST_F(SoundWeatherUiTest, EffectStopTurnsEverythingOffInOrder) {
    emitters["EffectFire"].playing = true;
    emitters["EffectSnow"].playing = true;
    // Called directly, without a script. Rain has no emitter here, so Stop has to cope with a
    // missing one as well.
    Effect::Stop();
    EXPECT_EQ(emitters["EffectFire"].stops, 1);
    EXPECT_EQ(emitters["EffectSnow"].stops, 1);
    EXPECT_FALSE(emitters["EffectFire"].playing);
}

}  // namespace
}  // namespace Quenbrook::Testing
