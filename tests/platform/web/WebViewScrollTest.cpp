// Scrolling by drag, wheel and glide: the page moves with the finger, stops at both ends, and the wheel
// only turns it when the pointer is over it.
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/web/WebViewTestSupport.h"

namespace Quenbrook::Platform {
namespace {

using Testing::WebViewTest;

// 3000 pixels tall; a black bar 16 pixels high at 200 pixels from the top.
const char* const LONG_PAGE = R"(<body style="margin: 0">
<div style="height: 200px"></div>
<div style="height: 16px; background: #000000"></div>
<div style="height: 2784px"></div></body>)";

class WebViewScrollTest : public WebViewTest {
  protected:
    WebView& LongView(int left = 0, int top = 0, int right = 0, int bottom = 0) {
        WebView& view = MakeView(left, top, right, bottom);
        view.inertia = false;
        EXPECT_TRUE(Load(view, WritePage("long.html", LONG_PAGE)));
        return view;
    }
};

TEST_F(WebViewScrollTest, DraggingMovesThePageWithTheFingerAndStopsAtBothEnds) {
    WebView& view = LongView();
    ASSERT_FLOAT_EQ(view.ContentHeight(), 3000);
    ASSERT_FLOAT_EQ(view.MaxScroll(), 3000 - 540);
    Step();
    EXPECT_EQ(PixelAt(480, 540 - 208), (Rgb{0, 0, 0}));

    Drag({480, 100}, {480, 220});  // finger up by 120: the page follows
    EXPECT_FLOAT_EQ(view.ScrollPosition(), 120);
    EXPECT_EQ(PixelAt(480, 540 - 208), (Rgb{255, 255, 255}));
    EXPECT_EQ(PixelAt(480, 540 - 208 + 120), (Rgb{0, 0, 0}));

    Drag({480, 400}, {480, 100});  // down by 300 from 120: stops at the top
    EXPECT_FLOAT_EQ(view.ScrollPosition(), 0);
    Drag({480, 10}, {480, 530}, 20);
    Drag({480, 10}, {480, 530}, 20);
    Drag({480, 10}, {480, 530}, 20);
    Drag({480, 10}, {480, 530}, 20);
    Drag({480, 10}, {480, 530}, 20);
    Drag({480, 10}, {480, 530}, 20);  // 6 x 520 > 2460: stops at the bottom
    EXPECT_FLOAT_EQ(view.ScrollPosition(), view.MaxScroll());
}

TEST_F(WebViewScrollTest, TheWheelTurnsThePageUnderThePointerOnly) {
    WebView& view = LongView(100, 0, 100, 0);
    Wheel({480, 270}, -2);  // towards the player: further down the page
    EXPECT_FLOAT_EQ(view.ScrollPosition(), 2 * view.wheelStep);
    Wheel({480, 270}, 5);
    EXPECT_FLOAT_EQ(view.ScrollPosition(), 0);
    Wheel({480, 270}, -1000);
    EXPECT_FLOAT_EQ(view.ScrollPosition(), view.MaxScroll());
    Wheel({480, 270}, 1);
    const float before = view.ScrollPosition();

    Wheel({50, 270}, 3);  // over the left margin
    EXPECT_FLOAT_EQ(view.ScrollPosition(), before);

    // A control above the view takes the wheel.
    GameObject* cover = GameObject::Create("Cover");
    Canvas& canvas = cover->AddComponent<Canvas>();
    canvas.sortingOrder = WebView::SORTING_ORDER + 1;
    GameObject* box = GameObject::Create("Box", cover);
    box->Transform().sizeDelta = {200, 200};
    box->AddComponent<Image>();
    Step();
    Wheel({480, 270}, 3);
    EXPECT_FLOAT_EQ(view.ScrollPosition(), before);
    Wheel({700, 270}, 1);  // beside the control, still over the view
    EXPECT_FLOAT_EQ(view.ScrollPosition(), before - view.wheelStep);

    view.SetVisible(false);
    Wheel({700, 270}, 1);
    EXPECT_FLOAT_EQ(view.ScrollPosition(), before - view.wheelStep);
}

TEST_F(WebViewScrollTest, AFlickGlidesOnSlowingDownAndStopsAtTheEnd) {
    WebView& view = LongView();
    view.inertia = true;
    Drag({480, 100}, {480, 300}, 4);  // 50 pixels a frame; the glide starts in the frame of the release
    const float released = view.ScrollPosition();
    EXPECT_GT(released, 200);
    Step();
    const float first = view.ScrollPosition() - released;
    EXPECT_GT(first, 0);
    Step(10);
    const float later = view.ScrollPosition();
    Step();
    EXPECT_LT(view.ScrollPosition() - later, first);  // slowing down
    Step(600);
    const float rest = view.ScrollPosition();
    Step(10);
    EXPECT_FLOAT_EQ(view.ScrollPosition(), rest);  // stopped

    // A fast flick near the bottom ends exactly there.
    view.SetScrollPosition(view.MaxScroll() - 100);
    Drag({480, 100}, {480, 400}, 2);
    Step(120);
    EXPECT_FLOAT_EQ(view.ScrollPosition(), view.MaxScroll());
}

TEST_F(WebViewScrollTest, ThePageShorterThanTheViewDoesNotScroll) {
    WebView& view = MakeView();
    view.inertia = false;
    ASSERT_TRUE(Load(view, WritePage("short.html", "<p>short</p>")));
    EXPECT_FLOAT_EQ(view.MaxScroll(), 0);
    Drag({480, 100}, {480, 400});
    Wheel({480, 270}, -3);
    EXPECT_FLOAT_EQ(view.ScrollPosition(), 0);
}

TEST_F(WebViewScrollTest, ShrinkingTheViewKeepsTheScrollInsideTheNewRange) {
    WebView& view = LongView();
    view.SetScrollPosition(view.MaxScroll());
    view.SetMargins(0, 100, 0, 100);
    Step();
    EXPECT_FLOAT_EQ(view.MaxScroll(), 3000 - 340);
    EXPECT_LE(view.ScrollPosition(), view.MaxScroll());
    view.SetMargins(0, 0, 0, 0);
    Step();
    EXPECT_FLOAT_EQ(view.ScrollPosition(), 3000 - 540);  // clamped again for the taller view
}

}  // namespace
}  // namespace Quenbrook::Platform
