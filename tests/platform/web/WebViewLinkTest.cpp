// Links, loading and the callbacks: pages linked to each other, messages, missing pages, jumps inside a
// page, stylesheets and pictures that arrive before the page counts as loaded.
#include <gtest/gtest.h>

#include "platform/web/WebHtml.h"
#include "platform/web/WebViewTestSupport.h"
#include "support/LogCapture.h"

namespace Quenbrook::Platform {
namespace {

using Testing::WebViewTest;

// Four links, one per line of 16 pixels from the top, then a long gap and a heading far below.
const char* const LINKS_PAGE = R"(<html><head><title>A</title></head><body style="margin: 0">
<p style="margin: 0"><a href="b.html">NEXT</a></p>
<p style="margin: 0"><a href="app:hello%20there">MSG</a></p>
<p style="margin: 0"><a href="sub/missing.html">GONE</a></p>
<p style="margin: 0"><a href="#far">JUMP</a></p>
<div style="height: 3000px"></div>
<h2 id="far" style="margin: 0">Far</h2>
<div style="height: 1000px"></div>
</body></html>)";

const char* const BACK_PAGE = R"(<html><head><title>B</title></head><body style="margin: 0">
<p style="margin: 0"><a href="a.html"><strong>BACK</strong></a></p></body></html>)";

class WebViewLinkTest : public WebViewTest {
  protected:
    void SetUp() override {
        WebViewTest::SetUp();
        a = WritePage("a.html", LINKS_PAGE);
        b = WritePage("b.html", BACK_PAGE);
    }
    // The middle of the link on line `line` (0 at the top) of a view without margins.
    static Vector2 LinkAt(int line) { return {20, 540 - 16.0f * float(line) - 8}; }
    // Clicks and steps until a callback came (or a second of real time passed).
    void ClickAndWait(Vector2 at) {
        const size_t before = events.size();
        Tap(at);
        StepUntil([&] { return events.size() > before; }, 1);
    }

    std::string a;
    std::string b;
};

TEST_F(WebViewLinkTest, LinksLoadPagesAndRaiseTheCallbacksInOrder) {
    WebView& view = MakeView();
    ASSERT_TRUE(Load(view, a));

    ClickAndWait(LinkAt(0));  // NEXT
    EXPECT_EQ(view.Url(), b);
    EXPECT_EQ(view.Title(), "B");
    ClickAndWait(LinkAt(0));  // BACK, on the bold text inside the link
    EXPECT_EQ(view.Url(), a);
    ClickAndWait(LinkAt(1));  // MSG: no page load
    EXPECT_EQ(view.Url(), a);
    ClickAndWait(LinkAt(2));  // GONE: the page shown stays
    EXPECT_EQ(view.Url(), a);
    EXPECT_FALSE(view.IsLoading());

    const std::string missing = FileUrl("sub/missing.html");
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0], "loaded:" + a);
    EXPECT_EQ(events[1], "loaded:" + b);
    EXPECT_EQ(events[2], "loaded:" + a);
    EXPECT_EQ(events[3], "message:hello there");
    EXPECT_EQ(events[4].rfind("error:" + missing + ": ", 0), 0u) << events[4];
}

TEST_F(WebViewLinkTest, AJumpInsideThePageScrollsToItsTargetWithoutLoading) {
    WebView& view = MakeView();
    ASSERT_TRUE(Load(view, a));
    Tap(LinkAt(3));
    Step(3);
    EXPECT_EQ(events.size(), 1u);  // only the first load
    EXPECT_GE(view.ScrollPosition(), 64 + 3000);
    EXPECT_LT(view.ScrollPosition(), 64 + 3000 + 24);
    EXPECT_FALSE(view.IsLoading());

    // An address with a fragment loads the page scrolled there.
    ASSERT_TRUE(Load(view, b));
    ASSERT_TRUE(Load(view, a + "#far"));
    EXPECT_GE(view.ScrollPosition(), 64 + 3000);
    EXPECT_EQ(events.back(), "loaded:" + a + "#far");
}

TEST_F(WebViewLinkTest, ADragThatStartsOnALinkScrollsAndFollowsNothing) {
    WebView& view = MakeView();
    view.inertia = false;
    ASSERT_TRUE(Load(view, a));
    Drag(LinkAt(0), LinkAt(0) + Vector2{0, 100});
    Step(3);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(view.Url(), a);
    EXPECT_FLOAT_EQ(view.ScrollPosition(), 100);
}

TEST_F(WebViewLinkTest, MissingOrRefusedFirstPagesRaiseErrorsAndShowNothing) {
    struct Case {
        std::string url;
        std::string cause;  // part of the message after the address
    };
    const std::vector<Case> cases = {
        {FileUrl("nothing-here.html"), "file"},
        {"ftp://127.0.0.1/page.html", "ftp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        events.clear();
        WebView& view = MakeView();
        view.LoadURL(c.url);
        EXPECT_TRUE(events.empty());  // never raised from inside LoadURL
        ASSERT_TRUE(StepUntil([&] { return !events.empty(); }, 2));
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].rfind("error:" + c.url + ": ", 0), 0u) << events[0];
        EXPECT_NE(events[0].find(c.cause, c.url.size() + 8), std::string::npos) << events[0];
        EXPECT_EQ(view.Url(), "");
        EXPECT_FALSE(view.IsLoading());
        GameObject::DestroyImmediate(&view.gameObject());
    }
}

TEST_F(WebViewLinkTest, PagesNestedTooDeepAreRefusedBeforeTheyAreParsed) {
    auto nested = [](size_t depth) {
        std::string html;
        for (size_t i = 0; i < depth; ++i) {
            html += "<div>";
        }
        return html + "deep";
    };
    // html, head and body come with the page: the deepest page shown has its divs three levels less.
    const std::string deepest = WritePage("deepest.html", "<html><body>" + nested(WebHtml::MAX_NESTING - 2));
    const std::string deeper = WritePage("deeper.html", "<html><body>" + nested(WebHtml::MAX_NESTING - 1));
    const std::string abyss = WritePage("abyss.html", nested(20000));
    WebView& view = MakeView();
    ASSERT_TRUE(Load(view, deepest));
    EXPECT_EQ(events.back(), "loaded:" + deepest);
    for (const std::string& page : {deeper, abyss}) {
        ASSERT_TRUE(Load(view, page));
        EXPECT_EQ(events.back(), "error:" + page + ": the page nests its elements more than 256 deep");
        EXPECT_EQ(view.Url(), deepest);
    }
}

TEST_F(WebViewLinkTest, StylesheetsAndPicturesArriveBeforeThePageCountsAsLoaded) {
    // A 40 x 30 red picture, written by an offscreen frame.
    OffscreenRenderer picture(40, 30);
    picture.BeginFrame({1, 0, 0, 1});
    std::filesystem::create_directories(folder.Path() / "img");
    picture.SavePng(folder.Path() / "img" / "red.png");
    WritePage("style/site.css", "@import url(more.css);\nbody { margin: 0; background: #00ff00; }");
    WritePage("style/more.css", "p { margin: 0; color: #ff00ff; }");
    const std::string page = WritePage("styled.html", R"(<html><head>
<link rel="stylesheet" href="style/site.css">
<link rel="stylesheet" href="style/gone.css">
</head><body><p>TEXT</p><img src="img/red.png"><img src="img/gone.png"></body></html>)");

    WebView& view = MakeView();
    Testing::LogCapture log;
    ASSERT_TRUE(Load(view, page));
    EXPECT_EQ(events, std::vector<std::string>{"loaded:" + page});  // the missing files are no error
    EXPECT_TRUE(log.Contains("stylesheet " + FileUrl("style/gone.css")));
    EXPECT_TRUE(log.Contains("picture " + FileUrl("img/gone.png")));
    Step();
    EXPECT_EQ(PixelAt(500, 300), (Rgb{0, 255, 0}));      // body background from the first sheet
    EXPECT_EQ(PixelAt(8, 540 - 8), (Rgb{255, 0, 255}));  // text colour from the imported one
    // The picture sits on the line below the text, 40 wide from the left edge.
    EXPECT_EQ(PixelAt(20, 540 - 16 - 10), (Rgb{255, 0, 0}));
    EXPECT_NE(PixelAt(45, 540 - 16 - 10), (Rgb{255, 0, 0}));
}

}  // namespace
}  // namespace Quenbrook::Platform
