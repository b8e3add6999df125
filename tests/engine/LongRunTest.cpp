// Long runs of lines that complete at once: they follow each other without the stack growing line by line,
// and a script that never pauses gives the frame back at the limit and goes on in the next frame.
#include <gmock/gmock.h>

#include "engine/InterpreterFixture.h"
#include "platform/core/Clock.h"
#include "platform/engine/Engine.h"
#include "support/LogCapture.h"

namespace Quenbrook::Testing {
namespace {

using NE::NovelManager;
using ::testing::ElementsAre;

constexpr size_t LIMIT = NovelManager::MAX_LINES_PER_FRAME;
constexpr const char* WARNING = "lines ran without a pause";

class LongRunTest : public InterpreterFixture {
  protected:
    void SetUp() override {
        InterpreterFixture::SetUp();
        engine.Init();
    }
    // One frame of the game's loop.
    void Frame() {
        clock.Advance(1.0 / 60);
        engine.Step();
    }

    Platform::ManualClock clock;
    Platform::Engine engine{Platform::EngineOptions{.clock = &clock}};
};

// Run as nested calls, about 10,700 such lines exhausted the stack.
TEST_F(LongRunTest, TwoHundredThousandLinesThatCompleteAtOnceRunToTheEnd) {
    LogCapture log;
    Run(std::vector<std::string>(200'000, "SE停止"));
    EXPECT_EQ(Ctx().currentLine, static_cast<int>(LIMIT)) << "the frame is given back at the limit";
    Frame();
    const std::vector<std::string> events = Take();
    ASSERT_EQ(events.size(), 200'001u);
    EXPECT_EQ(events[0], "exec 0 SE停止");
    EXPECT_EQ(events[LIMIT], "exec 100000 SE停止");
    EXPECT_EQ(events[199'999], "exec 199999 SE停止");
    EXPECT_EQ(events.back(), "complete");
    EXPECT_EQ(log.Count(WARNING), 1u);
    EXPECT_TRUE(
        log.Contains("[warning] : NovelManager : 100000 lines ran without a pause; play goes on at line "
                     "100000 in the next frame"));
}

// The jump line goes back to the line after the label, itself: it never pauses. Each frame runs up to the
// limit and returns; the warning is written once; a tap between frames goes on at once, and the frame
// after it still runs one limit's worth, not two.
TEST_F(LongRunTest, ALoopThatNeverPausesKeepsTheFramesComingAndWarnsOnce) {
    LogCapture log;
    Run({"ラベル|A", "ジャンプ|A"});
    std::vector<std::string> events = Take();
    ASSERT_EQ(events.size(), LIMIT);
    EXPECT_EQ(events.front(), "exec 0 ラベル");
    EXPECT_EQ(events.back(), "exec 1 ジャンプ");
    for (int frame = 0; frame < 2; ++frame) {
        Frame();
        EXPECT_EQ(Take().size(), LIMIT) << "frame " << frame;
    }
    EXPECT_TRUE(Tap());
    EXPECT_EQ(Take().size(), LIMIT);
    Frame();
    EXPECT_EQ(Take().size(), LIMIT);
    EXPECT_EQ(log.Count(WARNING), 1u);
    EXPECT_TRUE(log.Contains("play goes on at line 1 in the next frame"));

    // A new scenario stops the old run's resume and warns afresh.
    Run({"NULL", "テキスト|s|a|a|a"});
    Frame();
    EXPECT_THAT(Take(), ElementsAre("exec 0 NULL", "exec 1 テキスト"))
        << "the old resume tapped the new text";
    EXPECT_EQ(log.Count(WARNING), 1u);
}

// The lines of a run see the interpreter as they did when each completion ran the next line from inside
// the one before: in normal play the state of the last line stands, in the other modes every line ends idle.
TEST_F(LongRunTest, TheLastLineOfARunLeavesTheCommandState) {
    Run({"NULL", "SE停止", "NULL", "テキスト|s|a|a|a", "NULL"});
    EXPECT_THAT(Take(), ElementsAre("exec 0 NULL", "exec 1 SE停止", "exec 2 NULL", "exec 3 テキスト"));
    EXPECT_EQ(NovelManager::GetCommandState(), NovelManager::CommandState::EXECUTE);
    EXPECT_FALSE(Tap()) << "the tap completes the typing line";
    EXPECT_EQ(NovelManager::GetCommandState(), NovelManager::CommandState::IDLE);
    EXPECT_TRUE(Tap());
    EXPECT_THAT(Take(), ElementsAre("autosave 3", "pause 3", "exec 4 NULL", "complete"));

    Start({"NULL", "SE停止", "テキスト|s|a|a|a", "NULL"});
    Ctx().AddReadLine(2);
    NovelManager::ForwardStart();
    EXPECT_THAT(Take(), ElementsAre("exec 0 NULL", "exec 1 SE停止", "exec 2 テキスト"));
    EXPECT_EQ(NovelManager::GetCommandState(), NovelManager::CommandState::IDLE);
}

}  // namespace
}  // namespace Quenbrook::Testing
