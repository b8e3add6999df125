// The typewriter's step rule on the frame loop: one unit per frame at most, a silent first step, and one
// completion one interval after the last character.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/commands/text/TextFixture.h"
#include "engine/text/TypeWriter.h"
#include "platform/core/Time.h"
#include "platform/core/Utf16.h"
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

TEST_F(TypeWriterTest, AMessageBoxDestroyedWhileTypingIsLeftAloneAndTheLineStillCompletes) {
    Platform::GameObject* screen = Platform::GameObject::Create("Screen");
    Platform::Text* own = &Platform::GameObject::Create("Box", screen)->AddComponent<Platform::Text>();
    writer->Initialize(own, "あいう", 0, 0, [this](void*, const Platform::EventArgs&) { ++completions; });
    writer->Play();
    Frames(1);
    Platform::GameObject::DestroyImmediate(screen);  // the screen went away mid-line
    Frames(5);
    writer->PlayAll();
    EXPECT_GE(completions, 1);
    EXPECT_EQ(writer->text.Get(), nullptr);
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

TEST_F(TypeWriterTest, ASurrogatePairTakesTwoStepsAndIsNeverShownByHalves) {
    Start("あ😀い", 0);
    // The step that reaches the pair's first half shows what came before it.
    EXPECT_EQ(Record(6),
              (std::vector<std::string>{"あ", "あ", "あ😀", "あ😀い", "あ😀い|done1", "あ😀い|done1"}));
}

// What a typewriter at `units` shows, worked out from the whole text.
std::string Prefix(const std::u16string& all, size_t units) {
    units = std::min(units, all.size());
    if (units > 0 && Platform::IsHighSurrogate(all[units - 1])) {
        --units;
    }
    return Platform::ToUtf8(std::u16string_view(all).substr(0, units));
}

const char* const LONG_TEXT =
    "「ここが、叔母さんの住んでる町……っ、風が強い！」😀\n𠮷田さんは駅の向こう。Tap to go on, "
    "then wait\n\nあいうえおかきくけこ😀😀さしすせそ";

TEST_F(TypeWriterTest, WhatItShowsAndHowItIsLaidOutMatchAFreshStartAtEveryStep) {
    const std::u16string all = Platform::ToUtf16(LONG_TEXT);
    box->alignment = Platform::TextAnchor::LowerCenter;  // every new line moves the others
    Start(LONG_TEXT, 0);
    for (size_t step = 1; step <= all.size() + 1; ++step) {
        Frames(1);
        ASSERT_EQ(Box(), Prefix(all, step)) << "step " << step;
        ExpectFreshLayout("step " + std::to_string(step));
        if (HasFatalFailure()) {
            return;
        }
    }
    EXPECT_EQ(completions, 1);
}

TEST_F(TypeWriterTest, ATextReplacedWhileTypingIsWrittenOverWhole) {
    const std::u16string all = Platform::ToUtf16(LONG_TEXT);
    Start(LONG_TEXT, 0);
    Frames(20);
    box->SetText("something else entirely");
    ExpectFreshLayout("replaced");
    Frames(1);
    EXPECT_EQ(Box(), Prefix(all, 21));
    ExpectFreshLayout("after the replacement");
    box->text.Append("!");  // an append by someone else is written over as well
    Frames(1);
    EXPECT_EQ(Box(), Prefix(all, 22));
    ExpectFreshLayout("after the append");
    Frames(5);
    EXPECT_EQ(Box(), Prefix(all, 27));
    ExpectFreshLayout("typing on");
}

TEST_F(TypeWriterTest, ANewTextStartsFromNothingInTheSameBox) {
    Start("あいうえおかきくけこ", 0);
    Frames(5);
    ASSERT_EQ(Box(), "あいうえお");
    // The next line, without the box being emptied in between.
    Start("さしす", 0);
    EXPECT_EQ(Box(), "");
    Frames(2);
    EXPECT_EQ(Box(), "さし");
    ExpectFreshLayout("next line");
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
