// Pages over HTTP from a loopback server: the frames go on while an answer is held back, failures come
// back as error callbacks, a page from the web cannot open local files.
#include <gtest/gtest.h>

#include "platform/web/WebViewTestSupport.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/RefusingPort.h"

namespace Quenbrook::Platform {
namespace {

using Testing::LocalHttpServer;
using Testing::WebViewTest;

// A loopback port that nothing listens on (bound, then closed again).

class WebViewHttpTest : public WebViewTest {
  protected:
    // A member of the fixture, so each test starts with a fresh server: pages, holds and hit
    // counts do not carry over.
    LocalHttpServer server;
};

TEST_F(WebViewHttpTest, FramesGoOnWhileThePageIsHeldBack) {
    server.ServePage("/slow.html", "<body style='margin:0'><p style='margin:0'>SLOW</p></body>");
    server.Hold("/slow.html");
    WebView& view = MakeView();
    view.LoadURL(server.Url("/slow.html"));
    // The hit proves that the request has reached the server. Without this wait the frames below
    // could pass before anything was asked, and the checks would show nothing.
    ASSERT_TRUE(StepUntil([&] { return server.Hits("/slow.html") == 1; }));
    Step(30);  // each frame returns while the server still holds the answer
    EXPECT_TRUE(view.IsLoading());
    EXPECT_TRUE(events.empty());
    // Url() names the page shown, not the one asked for, so it stays empty until the first page is
    // there.
    EXPECT_EQ(view.Url(), "");

    server.Release();
    ASSERT_TRUE(StepUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events, std::vector<std::string>{"loaded:" + server.Url("/slow.html")});
    Step();
    // Heights count from the bottom: PixelAt turns 532 into row 540 - 1 - 532 = 7, inside the
    // first letter, which the fixed font draws as a filled square.
    EXPECT_EQ(PixelAt(8, 540 - 8), (Rgb{0, 0, 0}));
}

TEST_F(WebViewHttpTest, AHeldPictureDelaysTheLoadButNotThePage) {
    // The picture is a 10 x 10 frame cleared to red and saved, then read back as raw bytes for the
    // server to send.
    OffscreenRenderer picture(10, 10);
    picture.BeginFrame({1, 0, 0, 1});
    Testing::TempDir pictures;
    picture.SavePng(pictures.Path() / "red.png");
    std::ifstream file(pictures.Path() / "red.png", std::ios::binary);
    // The extra parentheses around the first iterator matter: without them the line would declare
    // a function, not a string.
    const std::string png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    server.ServePage("/page.html",
                     "<body style='margin:0'><p style='margin:0'>TEXT</p><img src='red.png'></body>");
    server.ServePage("/red.png", png, 200, "image/png");
    server.Hold("/red.png");
    WebView& view = MakeView();
    view.LoadURL(server.Url("/page.html"));
    // The view learns of the picture from the page's own markup, so this hit also means that the
    // page itself has arrived.
    ASSERT_TRUE(StepUntil([&] { return server.Hits("/red.png") == 1; }));
    Step(5);
    EXPECT_EQ(view.Url(), server.Url("/page.html"));  // shown already
    EXPECT_EQ(PixelAt(8, 540 - 8), (Rgb{0, 0, 0}));
    EXPECT_TRUE(view.IsLoading());
    EXPECT_TRUE(events.empty());

    server.Release();
    ASSERT_TRUE(StepUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events, std::vector<std::string>{"loaded:" + server.Url("/page.html")});
    Step();
    // On the text's baseline below the paragraph: the line's lowest ten rows, 22 to 31 from the top.
    EXPECT_EQ(PixelAt(5, 540 - 28), (Rgb{255, 0, 0}));
}

TEST_F(WebViewHttpTest, FailedAnswersRaiseTheErrorCallback) {
    server.ServePage("/broken.html", "server trouble", 500);
    const Testing::RefusingPort closed;
    struct Case {
        std::string url;
        std::string cause;
    };
    // The last cause lacks its first letter so that it matches both "Connect" and "connect".
    const std::vector<Case> cases = {
        {server.Url("/missing.html"), "HTTP status 404"},
        {server.Url("/broken.html"), "HTTP status 500"},
        {closed.BaseUrl() + "page.html", "onnect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // All views of a test write to the same list, so it is emptied for the count of one below
        // to hold for this case alone.
        events.clear();
        WebView& view = MakeView();
        view.LoadURL(c.url);
        ASSERT_TRUE(StepUntil([&] { return !events.empty(); }));
        ASSERT_EQ(events.size(), 1u);
        // rfind with position 0 looks only at the start of the text, so a result of 0 means that
        // the message begins with the address.
        EXPECT_EQ(events[0].rfind("error:" + c.url + ": ", 0), 0u) << events[0];
        EXPECT_NE(events[0].find(c.cause), std::string::npos) << events[0];
        EXPECT_FALSE(view.IsLoading());
        GameObject::DestroyImmediate(&view.gameObject());
    }
}

TEST_F(WebViewHttpTest, LinksResolveAgainstTheServerButNeverIntoLocalFiles) {
    // All three files really exist, so a refusal cannot be mistaken for a missing file.
    const std::string local = WritePage("local.html", "<p>local</p>");
    const std::string localStyle = WritePage("local.css", "body { background: #ff0000; }");
    const std::string localPicture = WritePage("local.png", "not read");
    server.ServePage("/eng/help.html", R"(<head><link rel="stylesheet" href=")" + localStyle + R"("></head>
<body style="margin:0">
<p style="margin:0"><a href="notice.html?from=help">NOTICE</a></p>
<p style="margin:0"><a href=")" + local +
                                           R"(">LOCAL</a></p>
<img src=")" + localPicture + R"("></body>)");
    server.ServePage("/eng/notice.html", "<p>notice</p>");
    WebView& view = MakeView();
    Testing::LogCapture log;
    // Load is also true after an error callback. The address check further down shows that the
    // page did open.
    ASSERT_TRUE(Load(view, server.Url("/eng/help.html")));

    EXPECT_TRUE(log.Contains("stylesheet " + localStyle + ": a page from the web may not open this address"));
    EXPECT_TRUE(log.Contains("picture " + localPicture + ": a page from the web may not open this address"));
    Step();
    EXPECT_EQ(PixelAt(500, 300), (Rgb{255, 255, 255}));  // the local stylesheet's red is not applied

    // LOCAL is on the second 16 pixel line, so its middle is 16 + 8 = 24 below the top. It goes
    // first because NOTICE replaces the page that holds both links.
    Tap({20, 540 - 16 - 8});  // LOCAL
    Step();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], "error:" + local + ": a page from the web may not open this address");
    EXPECT_EQ(view.Url(), server.Url("/eng/help.html"));

    Tap({20, 540 - 8});  // NOTICE
    ASSERT_TRUE(StepUntil([&] { return events.size() == 3; }));
    // The relative link replaces help.html within /eng/ and keeps its query, while the server
    // counts the hit under the path alone.
    EXPECT_EQ(events[2], "loaded:" + server.Url("/eng/notice.html?from=help"));
    EXPECT_EQ(server.Hits("/eng/notice.html"), 1);
}

TEST_F(WebViewHttpTest, ANewLoadDropsTheOneInFlight) {
    server.ServePage("/first.html", "<p>first</p>");
    server.ServePage("/second.html", "<p>second</p>");
    server.Hold("/first.html");
    WebView& view = MakeView();
    view.LoadURL(server.Url("/first.html"));
    ASSERT_TRUE(StepUntil([&] { return server.Hits("/first.html") == 1; }));
    view.LoadURL(server.Url("/second.html"));
    ASSERT_TRUE(StepUntil([&] { return !events.empty(); }));
    // The first answer is let go only after the second page has loaded, and gets 30 frames to do
    // harm. Comparing the whole list then catches a late "loaded:" as well as an "error:" for the
    // dropped load.
    server.Release();
    Step(30);
    EXPECT_EQ(events, std::vector<std::string>{"loaded:" + server.Url("/second.html")});
    EXPECT_EQ(view.Url(), server.Url("/second.html"));
}

}  // namespace
}  // namespace Quenbrook::Platform
