// The name plate's decision before every line, its fades and their times by mode, and the speaker names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/commands/text/TextFixture.h"
#include "engine/text/Name.h"
#include "engine/text/NamePlate.h"
#include "platform/core/Tween.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"

namespace Quenbrook::Testing {
namespace {

using NE::NovelManager;
using ::testing::AllOf;
using ::testing::Ge;
using ::testing::Le;

// Adds two things to TextFixture: frame counts turned into seconds, and taps that are checked
// against the event log. The log tells which line began last, so a test can move to a line without
// knowing how many taps it takes.
class NamePlateTest : public TextFixture {
  protected:
    // Seconds of frames until `done` holds.
    double SecondsUntil(const std::function<bool()>& done) { return FramesUntil(done) * FRAME; }
    // Taps until the line `line` has started.
    void TapTo(int line) {
        const std::string started = "exec " + std::to_string(line) + " ";
        // The limit of 20 ends the loop if the script is stuck. The assertion after it returns
        // only from this helper; the calling test goes on.
        for (int taps = 0; taps < 20 && !Started(started); ++taps) {
            Tap();
        }
        ASSERT_TRUE(Started(started)) << line;
    }
    bool Started(const std::string& prefix) {
        for (auto event = Events().rbegin(); event != Events().rend(); ++event) {
            if (event->rfind("exec ", 0) == 0) {
                return event->rfind(prefix, 0) == 0;
            }
        }
        return false;
    }
};

// One and a half frames at 60 per second, 0.025 s: a fade of 0.1 s passes if it measures between
// 0.075 and 0.125 s.
constexpr double TOLERANCE = 1.5 / 60;

TEST_F(NamePlateTest, TheFirstSpeakerFadesInOverATenthOfASecond) {
    Run({"テキスト|湊|あ|a|a"});
    // The name is in place from the start and only the alpha moves, since there is no old name to
    // fade out first.
    EXPECT_EQ(Plate(), "湊");
    EXPECT_EQ(PlateAlpha(), 0);
    EXPECT_EQ(Ctx().namePlate, "湊");
    EXPECT_NEAR(SecondsUntil([this] { return PlateAlpha() == 1; }), 0.1, TOLERANCE);
    EXPECT_EQ(plate->GetColor().a, 1);
    EXPECT_EQ(plate->GetColor().r, 1);
}

TEST_F(NamePlateTest, AChangeOfSpeakerFadesOutAndInOverTwoTenths) {
    Run({"テキスト|湊|あ|a|a", "テキスト|カイ|い|b|b"});
    Frames(30);
    TapTo(1);
    EXPECT_EQ(Plate(), "湊");  // the old name fades out first
    // The two halves are timed apart. The name is swapped at the moment the alpha reaches 0, which
    // ends the first half; tweenId returning to 0 ends the second.
    EXPECT_NEAR(SecondsUntil([this] { return Plate() == "カイ"; }), 0.1, TOLERANCE);
    EXPECT_EQ(PlateAlpha(), 0);
    EXPECT_EQ(Ctx().namePlate, "カイ");
    EXPECT_NEAR(SecondsUntil([] { return NamePlate::tweenId == 0; }), 0.1, TOLERANCE);
    EXPECT_EQ(PlateAlpha(), 1);
}

TEST_F(NamePlateTest, TheSameSpeakerAgainLeavesThePlateAlone) {
    Run({"テキスト|湊|あ|a|a", "テキスト|湊|い|b|b", "テキスト2|湊|う|c|c"});
    Frames(30);
    TapTo(1);
    // The tween count is checked right after the line starts because a fade that had only just
    // begun might not show in the alpha yet.
    EXPECT_EQ(Platform::Tween::RunningCount(), 0);
    TapTo(2);
    EXPECT_EQ(Platform::Tween::RunningCount(), 0);
    EXPECT_EQ(PlateAlpha(), 1);
    EXPECT_EQ(Plate(), "湊");
}

TEST_F(NamePlateTest, NarrationAfterASpeakerFadesThePlateOutAndKeepsItHidden) {
    Run({"テキスト|湊|あ|a|a", "テキスト||い|b|b", "テキスト||う|c|c"});
    Frames(30);
    TapTo(1);
    // The name is cleared at the end of the fade, not at its start, so an empty plate marks the
    // moment the fade is over.
    EXPECT_NEAR(SecondsUntil([this] { return Plate().empty(); }), 0.1, TOLERANCE);
    EXPECT_EQ(PlateAlpha(), 0);
    EXPECT_EQ(Ctx().namePlate, "");
    Frames(30);
    TapTo(2);
    // Time for a fade wrongly started by the second narration line to become visible.
    Frames(30);
    EXPECT_EQ(PlateAlpha(), 0);
}

TEST_F(NamePlateTest, ALineBetweenTwoSpeakersFadesTheOldNameOutWhileItRuns) {
    Run({"テキスト|湊|あ|a|a", "ウェイト|1", "テキスト|カイ|い|b|b"});
    Frames(30);
    TapTo(1);
    EXPECT_NEAR(SecondsUntil([this] { return Plate().empty(); }), 0.1, TOLERANCE);
    EXPECT_EQ(PlateAlpha(), 0);
    EXPECT_EQ(Ctx().currentLine, 1);  // still waiting
    FramesUntil([this] { return Ctx().currentLine == 2; });
    EXPECT_EQ(Plate(), "カイ");
    EXPECT_NEAR(SecondsUntil([this] { return PlateAlpha() == 1; }), 0.1, TOLERANCE);
}

TEST_F(NamePlateTest, ALineBeforeTheSameSpeakerLeavesThePlateAlone) {
    // The row between is not a text line, but the next speaker is 湊 again, so the plate has no
    // reason to fade.
    Run({"テキスト|湊|あ|a|a", "SE停止", "テキスト|湊|い|b|b"});
    Frames(30);
    TapTo(2);
    EXPECT_EQ(Platform::Tween::RunningCount(), 0);
    EXPECT_EQ(PlateAlpha(), 1);
}

TEST_F(NamePlateTest, ForwardAndRewindFadesTakeNoTime) {
    Start({"テキスト|湊|あ|a|a", "テキスト|カイ|い|b|b", "テキスト|湊|う|c|c", "テキスト||え|d|d"});
    NovelManager::Play();
    Frames(30);  // line 0 has finished typing
    Ctx().AddReadLine(1);
    Ctx().AddReadLine(2);
    NovelManager::ForwardStart();
    // Out and in again, each in the next frame's tween update.
    EXPECT_EQ(FramesUntil([this] { return Plate() == "カイ" && PlateAlpha() == 1; }), 2);
    FramesUntil([this] { return Started("exec 2 "); });
    EXPECT_THAT(FramesUntil([this] { return Plate() == "湊" && PlateAlpha() == 1; }), AllOf(Ge(0), Le(2)));
    FramesUntil([] { return NovelManager::GetPlayMode() == NE::PlayMode::NORMAL; });
    NovelManager::RewindStart();  // line 2 again: the same speaker
    EXPECT_TRUE(Started("exec 2 "));
    EXPECT_EQ(Platform::Tween::RunningCount(), 0);
    FramesUntil([this] { return Started("exec 1 "); });
    EXPECT_THAT(FramesUntil([this] { return Plate() == "カイ" && PlateAlpha() == 1; }), AllOf(Ge(0), Le(2)));
}

TEST_F(NamePlateTest, ARewindToTheStartEndsAFadeStillRunning) {
    // The row before the speaker gives the rewind a line to return to at which no name has been
    // shown yet.
    Run({"SE停止", "テキスト|湊|あ|a|a"});
    ASSERT_EQ(Ctx().currentLine, 1);
    ASSERT_NE(NamePlate::tweenId, 0);  // the first speaker is still fading in
    NovelManager::RewindStart();
    const int frames = FramesUntil([] { return NovelManager::GetPlayMode() == NE::PlayMode::NORMAL; });
    ASSERT_GE(frames, 0);
    ASSERT_LT(frames * FRAME, NamePlate::FADE_TIME);  // the rewind stops while the fade would still run
    EXPECT_EQ(Ctx().currentLine, 0);
    EXPECT_EQ(NamePlate::tweenId, 0);
    // Checking at once would not be enough: a tween left running would raise the alpha again
    // during these frames.
    Frames(30);
    EXPECT_EQ(PlateAlpha(), 0);
    EXPECT_EQ(plate->GetColor().a, 0);
    EXPECT_EQ(Plate(), "");
}

TEST_F(NamePlateTest, TapsFasterThanTheFadesEndOnTheRightSpeaker) {
    const std::vector<std::vector<std::string>> scripts = {
        {"テキスト|湊|あ|a|a", "テキスト|カイ|い|b|b", "テキスト|湊|う|c|c"},
        {"テキスト|湊|あ|a|a", "テキスト|カイ|い|b|b", "テキスト||う|c|c"},
        {"テキスト|湊|あ|a|a", "テキスト||い|b|b", "テキスト|カイ|う|c|c"},
    };
    // Expected name and alpha for the script at the same index; the two lists must stay in step.
    const std::vector<std::pair<std::string, float>> ends = {{"湊", 1.0f}, {"", 0.0f}, {"カイ", 1.0f}};
    for (size_t i = 0; i < scripts.size(); ++i) {
        Run(scripts[i]);
        Frames(30);
        TapTo(1);
        Frames(2);
        TapTo(2);  // well within the 0.1 s fade of line 1
        Frames(60);
        EXPECT_EQ(Plate(), ends[i].first) << i;
        EXPECT_EQ(PlateAlpha(), ends[i].second) << i;
        EXPECT_EQ(Ctx().namePlate, ends[i].first) << i;
    }
}

TEST_F(NamePlateTest, SkipPlayLeavesThePlateAlone) {
    Start({"テキスト|湊|あ|a|a", "テキスト|カイ|い|b|b", "SE停止"});
    NovelManager::Skip(1);
    Frames(30);
    EXPECT_EQ(Plate(), "");
    EXPECT_EQ(PlateAlpha(), 0);
    EXPECT_EQ(Ctx().namePlate, "");
}

TEST_F(NamePlateTest, ThePlayerAlwaysShowsTheCurrentName) {
    Run({"テキスト|主人公|あ|a|a", "テキスト|湊|い|b|b", "テキスト|主人公|う|c|c"});
    EXPECT_EQ(Plate(), "さくら");
    EXPECT_EQ(Ctx().namePlate, "主人公");
    saves.global.userName = "ひなた";
    Frames(30);
    TapTo(1);
    Frames(30);
    TapTo(2);
    FramesUntil([] { return NamePlate::tweenId == 0; });
    EXPECT_EQ(Plate(), "ひなた");
    EXPECT_TRUE(NamePlate::IsUesrName("主人公"));
    EXPECT_FALSE(NamePlate::IsUesrName("湊"));
}

// The two failures log different messages: 駅員 is a known id without a Spanish text, while 誰か is
// not known at all. Both still return a usable name, so the plate is not left blank.
TEST_F(NamePlateTest, NamesFollowTheLanguageAndFallBackWithAnError) {
    LogCapture capture;
    EXPECT_EQ(NE::Name::GetText("湊", LanguageCode::English), "Minato");
    EXPECT_EQ(NE::Name::GetText("湊", LanguageCode::Japanese), "湊");
    EXPECT_EQ(NE::Name::GetText("カイ", static_cast<LanguageCode>(99)), "カイ");  // not registered: Japanese
    EXPECT_EQ(NE::Name::GetText("駅員", LanguageCode::Spanish), "駅員");
    EXPECT_TRUE(capture.Contains("unsupported language. textId=駅員,lang=Spanish"));
    EXPECT_EQ(NE::Name::GetText("誰か", LanguageCode::English), "誰か");
    EXPECT_TRUE(capture.Contains("not found textId. textId=誰か,lang=English"));
}

TEST_F(NamePlateTest, AnUnknownSpeakerShowsTheIdOnThePlate) {
    LogCapture capture;
    // Language 10 is English, as the expected log message shows. It is set before the script runs
    // because the name is looked up when the line starts.
    saves.global.currentLanguage = 10;
    Run({"テキスト|謎の声|あ|a|a"});
    EXPECT_EQ(Plate(), "謎の声");
    EXPECT_TRUE(capture.Contains("not found textId. textId=謎の声,lang=English"));
}

TEST_F(NamePlateTest, TheLookAheadIsAPlainScanForText) {
    Start({"ジャンプ|L", "テキスト2|湊|a|a|a", "テキスト|カイ|a|a|a", "ラベル|L", "テキスト|湊|b|b|b"});
    const std::optional<NE::ScriptLine> next = NamePlate::GetNextTextCommand(Ctx());
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ((*next)[1], "カイ");
    Ctx().currentLine = 4;
    EXPECT_FALSE(NamePlate::GetNextTextCommand(Ctx()).has_value());
}

}  // namespace
}  // namespace Quenbrook::Testing
