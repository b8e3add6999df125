// A page laid out and drawn offscreen: inside the margins only, headings larger than paragraphs, the view's
// background, scaling by the pixel ratio, CJK line breaks.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/web/WebViewTestSupport.h"

namespace Quenbrook::Platform {
namespace {

using Testing::SCREEN_CLEAR;
using Testing::WebViewTest;

constexpr Rgb BLACK{0, 0, 0};
constexpr Rgb WHITE{255, 255, 255};
constexpr Rgb RED{255, 0, 0};

// Rows (y up) of `view` that hold at least one black pixel, as runs of consecutive rows from the top.
struct InkRun {
    int top;  // y up of the run's highest row
    int height;
};

class WebViewDrawTest : public WebViewTest {
  protected:
    std::vector<InkRun> BlackRuns(Rect view, int fromX, int toX) const {
        std::vector<InkRun> runs;
        bool inRun = false;
        for (int y = int(view.yMax()) - 1; y >= int(view.y); --y) {
            bool ink = false;
            for (int x = fromX; x < toX && !ink; ++x) {
                ink = PixelAt(x, y) == BLACK;
            }
            if (ink && !inRun) {
                runs.push_back({y, 0});
            }
            if (ink) {
                ++runs.back().height;
            }
            inRun = ink;
        }
        return runs;
    }
    // Pixels outside `view` that are not the screen's clear colour.
    int PaintedOutside(Rect view) const {
        int painted = 0;
        for (int y = 0; y < offscreen.Height(); ++y) {
            for (int x = 0; x < offscreen.Width(); ++x) {
                if (!view.Contains({x + 0.5f, y + 0.5f}) && PixelAt(x, y) != SCREEN_CLEAR) {
                    ++painted;
                }
            }
        }
        return painted;
    }
};

// A heading, a paragraph, a red bar far wider than any view and more content than fits below.
const char* const OVERFLOWING_PAGE = R"(<!DOCTYPE html>
<html><head><title>Sizes</title></head>
<body style="margin: 0">
<h1>HEAD</h1>
<p>para text</p>
<div style="width: 3000px; height: 20px; background: #ff0000"></div>
<div style="height: 2000px; background: #00ff00"></div>
</body></html>)";

TEST_F(WebViewDrawTest, PageDrawsInsideTheMarginsOnlyWithHeadingsLargerThanParagraphs) {
    WebView& view = MakeView(100, 50, 200, 80);
    ASSERT_TRUE(Load(view, WritePage("sizes.html", OVERFLOWING_PAGE)));
    ASSERT_EQ(events, std::vector<std::string>{"loaded:" + FileUrl("sizes.html")});
    EXPECT_EQ(view.Title(), "Sizes");
    Step();

    const Rect rect = view.ViewRect();
    EXPECT_EQ(rect, (Rect{100, 80, 660, 410}));
    EXPECT_EQ(PaintedOutside(rect), 0);

    // The heading is twice the paragraph's size (2em), each glyph a square as tall as its line.
    const std::vector<InkRun> runs = BlackRuns(rect, 100, 760);
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs[0].height, 32);
    EXPECT_EQ(runs[1].height, 16);
    EXPECT_LT(runs[0].top, int(rect.yMax()));
    // Text starts at the left margin, not before it.
    EXPECT_EQ(PixelAt(100, runs[0].top), BLACK);
    EXPECT_EQ(PixelAt(99, runs[0].top), SCREEN_CLEAR);
    // "para text": four glyphs of 16, a space, four more.
    EXPECT_EQ(PixelAt(100 + 4 * 16 + 8, runs[1].top), WHITE);
    EXPECT_EQ(PixelAt(100 + 5 * 16 + 1, runs[1].top), BLACK);

    // The wide bar stops at the right margin, the long page at the bottom one.
    int barRow = -1;
    for (int y = int(rect.yMax()) - 1; y >= int(rect.y) && barRow < 0; --y) {
        barRow = PixelAt(120, y) == RED ? y : -1;
    }
    ASSERT_GE(barRow, 0);
    EXPECT_EQ(PixelAt(759, barRow), RED);
    EXPECT_EQ(PixelAt(760, barRow), SCREEN_CLEAR);
    EXPECT_EQ(PixelAt(300, 80), (Rgb{0, 255, 0}));
    EXPECT_EQ(PixelAt(300, 79), SCREEN_CLEAR);
}

TEST_F(WebViewDrawTest, HiddenViewDrawsNothingAndTransparentOneNoBackground) {
    WebView& view = MakeView(100, 100, 100, 100);
    ASSERT_TRUE(
        Load(view, WritePage("plain.html", "<body style='margin:0'><p style='margin:0'>A</p></body>")));
    Step();
    EXPECT_EQ(PixelAt(100, 439), BLACK);  // the glyph at the top-left corner
    EXPECT_EQ(PixelAt(500, 300), WHITE);  // the view's own background

    view.SetVisible(false);
    Step();
    EXPECT_EQ(PixelAt(100, 439), SCREEN_CLEAR);
    EXPECT_EQ(PixelAt(500, 300), SCREEN_CLEAR);

    view.Init({}, true);
    view.SetVisible(true);
    Step();
    EXPECT_EQ(PixelAt(100, 439), BLACK);
    EXPECT_EQ(PixelAt(500, 300), SCREEN_CLEAR);
}

TEST_F(WebViewDrawTest, TheViewDrawsAboveScreensAndBelowDialogs) {
    auto solid = [](const char* name, int sortingOrder, Vector2 size, Color color) {
        GameObject* box = MakeBox(name, MakeCanvas(name, sortingOrder), size);
        box->AddComponent<Image>().color = color;
        return box;
    };
    solid("Screen", 500, {960, 540}, {1, 0, 0, 1});
    GameObject* dialog = solid("Dialog", 1000, {100, 100}, {0, 1, 0, 1});
    WebView& view = MakeView(100, 100, 100, 100);
    ASSERT_TRUE(Load(view, WritePage("empty.html", "<p></p>")));
    Step();
    EXPECT_EQ(PixelAt(50, 50), RED);                 // the screen around the view
    EXPECT_EQ(PixelAt(300, 300), WHITE);             // the view over the screen
    EXPECT_EQ(PixelAt(480, 270), (Rgb{0, 255, 0}));  // the dialog over the view

    // Taps on the dialog reach the dialog, not the page.
    const std::vector<GameObject*> roots = SceneLoader::AllRootObjects();
    EXPECT_EQ(&EventSystem::Raycast({480, 270}, roots)->gameObject(), dialog);
    EXPECT_EQ(EventSystem::Raycast({300, 300}, roots), &view);
}

TEST_F(WebViewDrawTest, PixelRatioScalesThePageAndTheScreenSetsItByDefault) {
    WebView& view = MakeView();
    view.pixelRatio = 2;
    ASSERT_TRUE(Load(view, WritePage("sizes.html", OVERFLOWING_PAGE)));
    Step();
    std::vector<InkRun> runs = BlackRuns(view.ViewRect(), 0, 960);
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs[0].height, 64);
    EXPECT_EQ(runs[1].height, 32);

    // A screen of 480 x 270 is half the reference layout: the page is drawn at half size.
    view.pixelRatio = 0;
    RectTransform::SetRootSize({480, 270});
    EXPECT_FLOAT_EQ(view.PixelRatio(), 0.5f);
    RectTransform::SetRootSize({1920, 1080});
    EXPECT_FLOAT_EQ(view.PixelRatio(), 2.0f);
    RectTransform::SetRootSize({2400, 1080});  // wider than 16:9: the height decides
    EXPECT_FLOAT_EQ(view.PixelRatio(), 2.0f);
}

TEST_F(WebViewDrawTest, JapaneseTextWrapsBetweenCharactersButKeepsPunctuationOnItsLine) {
    // Ten glyphs of 16 fit a line of 160: "、" may not begin the second line, so "お、" moves down.
    WebView& view = MakeView(0, 0, 960 - 160, 0);
    ASSERT_TRUE(Load(view, WritePage("ja.html",
                                     "<body style='margin:0'><p style='margin:0'>"
                                     "あいうえかきくけこお、さしすせそ</p></body>")));
    Step();
    const std::vector<InkRun> runs = BlackRuns(view.ViewRect(), 0, 160);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].height, 32);  // two lines
    // First line: nine glyphs, then nothing in the tenth place.
    EXPECT_EQ(PixelAt(8 * 16 + 8, 539 - 8), BLACK);
    EXPECT_EQ(PixelAt(9 * 16 + 8, 539 - 8), WHITE);
    // Second line starts with "お、".
    EXPECT_EQ(PixelAt(16 + 8, 539 - 16 - 8), BLACK);
}

}  // namespace
}  // namespace Quenbrook::Platform
