// The typewriter's step rule on the frame loop: one unit per frame at most, a silent first step, and one
// completion one interval after the last character.
#include <vector>

#include <gtest/gtest.h>

#include "engine/commands/text/TextFixture.h"
#include "engine/text/TypeWriter.h"
#include "platform/core/Time.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Text.h"

namespace Quenbrook::Testing {
namespace {

class TypeWriterTest : public TextFixture {
  protected:
    void SetUp() override {
        TextFixture::SetUp();
        writer = &Platform::GameObject::Create("Writer")->AddComponent<Text::TypeWriter>();
    }
    void TearDown() override {
        Platform::GameObject::DestroyImmediate(&writer->gameObject());
        TextFixture::TearDown();
    }
    void Start(const std::string& text, int interval) {
        writer->Initialize(box, text, interval, 0, [this](void* sender, const Platform::EventArgs&) {
            EXPECT_EQ(sender, writer);
            ++completions;
        });
        writer->Play();
    }
    // For each frame after Play: the number of characters shown (UTF-8 bytes / 3 for kana).
    std::vector<std::string> Record(int frames) {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            shown.push_back(Box() + (completions > 0 ? "|done" + std::to_string(completions) : ""));
        }
        return shown;
    }

    Text::TypeWriter* writer = nullptr;
    int completions = 0;
};

TEST_F(TypeWriterTest, IntervalZeroShowsOneUnitPerFrameAndCompletesTheFrameAfter) {
    Start("あいう", 0);
    EXPECT_EQ(Box(), "");  // the first step shows nothing
    EXPECT_EQ(Record(5), (std::vector<std::string>{"あ", "あい", "あいう", "あいう|done1", "あいう|done1"}));
    EXPECT_FALSE(writer->enabled);
    EXPECT_TRUE(writer->isFinish);
}

TEST_F(TypeWriterTest, EightyTwoMillisecondsAtSixtyFramesPerSecondIsEveryFifthFrame) {
    Start("あい", 82);
    std::vector<int> changes;
    std::string last = Box();
    for (int frame = 1; frame <= 20 && completions == 0; ++frame) {
        Frames(1);
        if (Box() != last || completions > 0) {
            changes.push_back(frame);
            last = Box();
        }
    }
    // "あ" after one interval, "あい" after two, the completion after three.
    EXPECT_EQ(changes, (std::vector<int>{5, 10, 15}));
    EXPECT_EQ(completions, 1);
}

TEST_F(TypeWriterTest, AnEmptyTextCompletesOneIntervalAfterPlay) {
    Start("", 82);
    EXPECT_EQ(FramesUntil([this] { return completions > 0; }), 5);
    Frames(30);
    EXPECT_EQ(completions, 1);
}

TEST_F(TypeWriterTest, ASurrogatePairTakesTwoSteps) {
    Start("😀", 0);
    Frames(1);
    EXPECT_NE(Box(), "😀");
    Frames(1);
    EXPECT_EQ(Box(), "😀");
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TypeWriterTest, PlayAllShowsEverythingAndCompletesExactlyOnce) {
    Start("あいうえお", 82);
    Frames(6);
    EXPECT_EQ(Box(), "あ");
    writer->PlayAll();
    EXPECT_EQ(Box(), "あいうえお");
    EXPECT_EQ(completions, 1);
    Frames(60);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Box(), "あいうえお");
}

TEST_F(TypeWriterTest, PauseHoldsThePositionAndResumeGoesOn) {
    Start("あいう", 0);
    Frames(1);
    writer->Pause();
    Frames(10);
    EXPECT_EQ(Box(), "あ");
    writer->Resume();
    Frames(1);
    EXPECT_EQ(Box(), "あい");
}

TEST_F(TypeWriterTest, PlayAfterAFinishedRunStartsOver) {
    Start("あ", 0);
    Frames(3);
    ASSERT_EQ(completions, 1);
    writer->Play();
    EXPECT_FALSE(writer->isFinish);
    EXPECT_EQ(Box(), "");
    Frames(2);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(Box(), "あ");
}

TEST_F(TypeWriterTest, GameTimeScaleDoesNotSlowIt) {
    Platform::Time::timeScale = 0;
    Start("あい", 0);
    Frames(3);
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace Quenbrook::Testing
