// The text control's string and what it derives from it as the string grows: the UTF-16 form, the layout,
// the preferred sizes, the fingerprint that redraws the frame, and drawing only the lines on screen.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Utf16.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextString.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"
#include "support/LayoutCompare.h"

namespace Quenbrook::Platform {
namespace {

using Testing::ExpectSameLayout;
using Testing::UiWorldTest;

TEST(TextStringTest, AnAppendKeepsTheLineageAndAReplacementChangesIt) {
    TextString text = "あい";
    const uint64_t lineage = text.Lineage();
    EXPECT_NE(lineage, 0u);
    text.Append("う");
    EXPECT_EQ(text, "あいう");
    EXPECT_EQ(text.Lineage(), lineage);
    text = "あいう";
    EXPECT_NE(text.Lineage(), lineage);
    TextString copy = text;
    EXPECT_EQ(copy, text);
    EXPECT_NE(copy.Lineage(), text.Lineage());  // the two may grow apart
    EXPECT_NE(TextString().Lineage(), TextString().Lineage());
}

TEST(TextStringTest, TheHashFollowsTheContentsHoweverTheyWereMade) {
    TextString grown;
    for (const char* piece : {"放課後", "の", "教室", "😀"}) {
        grown.Append(piece);
    }
    const TextString whole = "放課後の教室😀";
    EXPECT_EQ(grown.Hash(), whole.Hash());
    EXPECT_NE(TextString("放課後の教室").Hash(), whole.Hash());
    EXPECT_EQ(TextString().Hash(), TextString("").Hash());
}

class TextControlTest : public UiWorldTest {
  protected:
    void SetUp() override {
        UiWorldTest::SetUp();
        object = MakeBox("TextBox", MakeCanvas(), {50, 100});
        grown = &object->AddComponent<Text>();
        grown->fontSize = 10;
    }
    // A control laid out from nothing with the same text, settings and box.
    void ExpectAsFresh(const std::string& where) {
        const Rect rect = grown->Transform().rect();
        const TextLayoutResult fresh =
            TextLayout::Layout(ToUtf16(grown->text.str()), grown->Settings(), rect.width, rect.height);
        ExpectSameLayout(grown->Layout(), fresh, where);
        EXPECT_EQ(grown->preferredHeight(),
                  TextLayout::PreferredHeight(ToUtf16(grown->text.str()), grown->Settings(), rect.width))
            << where;
        EXPECT_EQ(grown->preferredWidth(),
                  TextLayout::PreferredWidth(ToUtf16(grown->text.str()), grown->Settings()))
            << where;
    }

    GameObject* object = nullptr;
    Text* grown = nullptr;
};

TEST_F(TextControlTest, AGrowingTextIsLaidOutAsAFreshOneAfterEveryAppend) {
    for (const TextAnchor alignment :
         {TextAnchor::UpperLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight}) {
        grown->alignment = alignment;
        grown->SetText("");
        const std::u16string all = u"あいうえおかき\U0001F600くけ\nこ\n\nabc def ghijkl \U00020BB7";
        for (size_t i = 0; i < all.size(); ++i) {
            // A surrogate pair arrives whole, as the typewriter adds it.
            const size_t count = IsHighSurrogate(all[i]) ? 2 : 1;
            grown->AppendText(ToUtf8(std::u16string_view(all).substr(i, count)));
            i += count - 1;
            ExpectAsFresh("alignment " + std::to_string(int(alignment)) + " at " + std::to_string(i));
        }
    }
}

TEST_F(TextControlTest, AUtf8SequenceSplitAcrossAppendsIsDecodedWhole) {
    const std::string all =
        "あ😀い\xFF"
        "う";  // an invalid byte stays one replacement character
    grown->SetText("");
    for (const char byte : all) {
        grown->AppendText(std::string(1, byte));
        ExpectAsFresh("after " + std::to_string(grown->text.size()) + " bytes");
    }
    EXPECT_EQ(grown->LineStarts(), (std::vector<uint32_t>{0, 5}));  // あ 😀 い U+FFFD | う
}

TEST_F(TextControlTest, AReplacementAfterAppendsAndAResizedBoxAreLaidOutAfresh) {
    grown->SetText("あいうえおかき");
    grown->AppendText("くけこ");
    ExpectAsFresh("appended");
    grown->text = "さし";  // a plain field write replaces as well
    ExpectAsFresh("replaced");
    grown->AppendText("すせそたち");
    object->Transform().sizeDelta = {30, 100};
    ExpectAsFresh("resized");
    grown->fontSize = 5;
    ExpectAsFresh("smaller font");
    object->Transform().sizeDelta = {30, 40};
    ExpectAsFresh("a lower box, text at the top");
    grown->alignment = TextAnchor::LowerLeft;
    ExpectAsFresh("text at the bottom");
    object->Transform().sizeDelta = {30, 70};
    ExpectAsFresh("a taller box, text at the bottom");
}

TEST_F(TextControlTest, AnAppendRedrawsTheFrameAndNothingElseDoes) {
    grown->SetText("あい");
    Step();
    const int frames = recorder.FrameCount();
    Step();
    EXPECT_EQ(recorder.FrameCount(), frames);
    grown->text.Append("う");  // noticed from the fingerprint, not only from AppendText's mark
    Step();
    EXPECT_EQ(recorder.FrameCount(), frames + 1);
    grown->text = "あいう";  // the same contents: nothing to draw again
    Step();
    EXPECT_EQ(recorder.FrameCount(), frames + 1);
}

TEST_F(TextControlTest, ALongTextDrawsOnlyTheLinesOnScreen) {
    // 2,000 lines of five characters from the top of the screen down; 54 lines of 10 pixels fit in 540.
    object->Transform().anchoredPosition = {0, 270 - 50};
    std::string text;
    for (int line = 0; line < 2000; ++line) {
        text += "あいうえお";
    }
    grown->SetText(text);
    Step();
    size_t glyphs = 0;
    float lowest = 540;
    for (const RecordingRenderer::Record& record : recorder.Records()) {
        if (record.kind == RecordingRenderer::DrawKind::Glyph) {
            ++glyphs;
            lowest = std::min(lowest, record.dest.y);
        }
    }
    // Every line that shows (the box's top is the screen's) is drawn, and one more at most below it.
    EXPECT_GE(glyphs, 54u * 5);
    EXPECT_LE(glyphs, 56u * 5);
    EXPECT_LE(lowest, 0.0f);
}

}  // namespace
}  // namespace Quenbrook::Platform
