// The pages of the web site over the terms, notice and help screens: their margins on screens of several
// shapes, their addresses per language, the message, load and error callbacks, and the buttons around them.
#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/system/Application.h"
#include "platform/web/WebView.h"
#include "screens/menu/help/HelpController.h"
#include "screens/menu/notice/NoticeController.h"
#include "screens/title/EulaController.h"
#include "screens/title/StartScreenFixture.h"
#include "support/SpinUntil.h"

namespace Quenbrook::Testing {
namespace {

using Margins = ScreenWebView::Margins;

// The three Margins functions are plain calculations from a screen size, so this test opens no
// scene. The tables pin whole pixels, so a layout change has to be carried into them.
TEST(WebPageMarginsTest, EachScreenPlacesItsPageAsItsLayoutSays) {
    struct Case {
        const char* screen;
        int width, height;
        Margins expected;  // left, top, right, bottom
    };
    // Eula margins grow with the screen and then gain the bar: at 2400 x 1080 the side is 152 *
    // 2400 / 1920 = 190, plus 240, giving 430; at 1440 x 1080 the top is 189 + 135 = 324. Help
    // scales without a bar: at 1000 x 600 its top is 210 * 600 / 1080 = 116.7, cut to 116. Notice
    // keeps 78 at both sides whatever the width, while its top and bottom halve with the height.
    const Case cases[] = {
        {"Eula", 960, 540, {76, 94, 76, 94}},       {"Eula", 1920, 1080, {152, 189, 152, 189}},
        {"Eula", 2400, 1080, {430, 189, 430, 189}},  // wider: bars of 240 at the sides
        {"Eula", 1440, 1080, {114, 324, 114, 324}},  // 4:3: bars of 135 above and below
        {"Help", 1920, 1080, {152, 210, 152, 88}},  {"Help", 960, 540, {76, 105, 76, 44}},
        {"Help", 1000, 600, {79, 116, 79, 48}},  // whole pixels, rounded down
        {"Notice", 1920, 1080, {78, 218, 78, 86}},  {"Notice", 960, 540, {78, 109, 78, 43}},
    };
    for (const Case& c : cases) {
        const std::string screen = c.screen;
        // A screen name other than Eula or Help falls through to the notice margins, so a row for
        // a further screen needs its own branch here.
        const Margins got = screen == "Eula"   ? EulaController::Margins(c.width, c.height)
                            : screen == "Help" ? HelpController::Margins(c.width, c.height)
                                               : NoticeController::Margins(c.width, c.height);
        EXPECT_EQ(got, c.expected) << c.screen << " " << c.width << "x" << c.height << ": " << got.left << ","
                                   << got.top << "," << got.right << "," << got.bottom;
    }
}

// Shared ground for the page tests: a home stub to return to, a small site on disk, and waits that
// keep stepping frames while a page loads.
class WebPageScreensTest : public StartScreenTest {
  protected:
    // The base set-up comes first because the archive folder lies under the test's temporary
    // folder and the input script is attached there.
    void SetUp() override {
        StartScreenTest::SetUp();
        RegisterStub("Home");
        // The notice and help pictures come with the download.
        CopyServerArchives();
    }
    // A web site of its own in a folder: each language's page `name` holds `body`.
    std::string WriteSite(const std::string& name, const std::string& body) {
        const std::filesystem::path site = temp.Path() / "site";
        // The folder names are the language codes the screens put into their addresses, as in
        // "/spa/notice.html".
        for (const char* code : {"jpn", "eng", "spa"}) {
            std::filesystem::create_directories(site / code);
            std::ofstream(site / code / name) << "<html><body>" << body << "</body></html>";
        }
        // The address ends in a slash because the language folder and page name follow it
        // directly.
        return "file://" + site.generic_string() + "/";
    }
    // Opens `scene` over the home stub, as the home screen would.
    void OpenOver(const std::string& scene, LanguageCode lang = LanguageCode::English) {
        // Home is loaded first and the screen is added to it, so closing the screen leaves Home
        // loaded. The assertion below returns only from this helper, not from the calling test.
        Open("Home");
        SetLanguage(lang);
        SceneManager::LoadScene(scene, false, LoadMode::Additive);
        Frames(2);
        ASSERT_TRUE(Loaded(scene));
    }
    // Each turn of the wait runs one game frame. The result only tells whether the condition came
    // true, so callers assert it before relying on the page.
    bool Until(const std::function<bool()>& done) {
        return SpinUntil(done, [this] { Frames(1); });
    }
    // Matches a part of a line anywhere in the log so far. A line from an earlier step also
    // counts, so a test that repeats a check has to clear `lines` in between.
    bool LoggedLine(const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
};

TEST_F(WebPageScreensTest, NoticeShowsThePageOfTheLanguageInItsMarginsAndLogsItsLoadAndMessages) {
    // The settings must be in place before Home opens, since they change the content folder the
    // session is given. The link is a block 400 pixels high so that a touch near the page's top
    // left corner is sure to land on it.
    UseSettings("{\"webUrl\": \"" +
                WriteSite("notice.html",
                          "<a href=\"app:opened%20news\" style=\"display:block;height:400px\">news</a>") +
                "\"}");
    options.width = 1920;
    options.height = 1080;
    SetLanguage(LanguageCode::Spanish);
    Open("Home");
    SetLanguage(LanguageCode::Spanish);
    SceneManager::LoadScene("Notice", false, LoadMode::Additive);
    Frames(2);
    auto& notice = Controller<NoticeController>("Notice");
    Platform::WebView* page = notice.WebView();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->GetVisibility());
    // The address and the link are used only after the load callback, as the page arrives some
    // frames after the scene.
    ASSERT_TRUE(Until([&] { return LoggedLine("CallOnLoaded["); }));
    EXPECT_NE(page->Url().find("/spa/notice.html"), std::string::npos) << page->Url();
    EXPECT_TRUE(LoggedLine("CallOnLoaded[file://"));
    // The view's rect in root pixels, y up: the margins of a 1920 x 1080 screen.
    const Platform::Rect rect = page->ViewRect();
    // With y up, the rect's y is the bottom margin, 86, not the top one. The height is 1080 - 218
    // - 86 = 776 and the width 1920 - 156 = 1764.
    EXPECT_FLOAT_EQ(rect.x, 78);
    EXPECT_FLOAT_EQ(rect.y, 86);
    EXPECT_FLOAT_EQ(rect.width, 1920 - 2 * 78);
    EXPECT_FLOAT_EQ(rect.height, 1080 - 218 - 86);

    // 40 pixels in from the left and 40 down from the top edge: x = 78 + 40 = 118, y = 86 + 776 -
    // 40 = 822. The link is no game object, so Tap cannot find it and the touch is pushed by hand.
    const Platform::Vector2 link{rect.x + 40, rect.y + rect.height - 40};
    input.PushPointer(Platform::InputEventType::PointerDown, link, 0, true);
    Frames(1);
    input.PushPointer(Platform::InputEventType::PointerUp, link, 0, true);
    Frames(2);
    // The part after "app:" reaches the log with %20 decoded to a space.
    EXPECT_TRUE(LoggedLine("msg : opened news"));

    Tap("Notice", "MainCanvas/CloseButton");
    WaitForSceneChange();
    EXPECT_FALSE(Loaded("Notice"));
    EXPECT_TRUE(Loaded("Home"));
}

TEST_F(WebPageScreensTest, APageThatCannotBeLoadedIsLoggedAndReportedAndTheCloseButtonStillWorks) {
    struct Case {
        const char* scene;
        const char* report;
    };
    for (const Case& c :
         {Case{"Notice", "Notice : webView Error"}, Case{"Help", "HelpController : webView Error"}}) {
        SCOPED_TRACE(c.scene);
        // Set again for each case, because the end of the loop removes the content folder.
        UseSettings(R"({"webUrl": "file:///no/such/site/"})");
        OpenOver(c.scene);
        ASSERT_TRUE(Until([&] { return LoggedLine(c.report); }));
        EXPECT_TRUE(LoggedLine("err msg : "));
        // OpenOver defaults to English, hence the "eng" folder in the logged address.
        EXPECT_TRUE(LoggedLine("/no/such/site/eng/"));
        Tap(c.scene, "MainCanvas/CloseButton");
        WaitForSceneChange();
        EXPECT_FALSE(Loaded(c.scene));
        session.reset();
        Reset();
        RegisterStub("Home");
        // Without this, the "err msg : " line of Notice would satisfy the check for Help.
        lines.clear();
        // UseSettings creates its links afresh and throws if one is already there. Removing the
        // tree deletes the links themselves, not the built content they point to.
        std::filesystem::remove_all(temp.Path() / "content");
    }
}

TEST_F(WebPageScreensTest, HelpShowsItsPageAndItsCloseButtonHidesItAndLeavesAtOnce) {
    options.width = 1920;
    options.height = 1080;
    OpenOver("Help", LanguageCode::Japanese);
    auto& help = Controller<HelpController>("Help");
    Platform::WebView* page = help.WebView();
    ASSERT_NE(page, nullptr);
    // Help logs no load callback to wait for, so a filled address is the sign that the page was
    // requested.
    ASSERT_TRUE(Until([&] { return !page->Url().empty(); }));
    EXPECT_NE(page->Url().find("/jpn/help.html"), std::string::npos);
    const Platform::Rect rect = page->ViewRect();
    EXPECT_FLOAT_EQ(rect.x, 152);
    EXPECT_FLOAT_EQ(rect.y, 88);
    EXPECT_FLOAT_EQ(rect.height, 1080 - 210 - 88);
    EXPECT_FALSE(LoggedLine("CallOnLoaded["));  // the help page only reports errors
    Tap("Help", "MainCanvas/CloseButton");
    // Two frames are far fewer than WaitForSceneChange would step, so a close that faded first
    // would fail the next check.
    Frames(2);
    EXPECT_FALSE(Loaded("Help"));  // no fade
}

TEST_F(WebPageScreensTest, DisagreeingWithTheTermsAsksToQuitAndNoBringsThePageBack) {
    Open("Eula");
    SetLanguage(LanguageCode::Japanese);
    auto& terms = Controller<EulaController>("Eula");
    // The web view may not exist yet in the first frames, so the pointer is tested before its
    // address is read.
    ASSERT_TRUE(Until([&] { return terms.WebView() && !terms.WebView()->Url().empty(); }));
    EXPECT_TRUE(LoggedLine("CallOnLoaded[file://"));
    Tap("Eula", "Canvas/DisagreeButton");
    const UI::Dialog* ask = terms.Dialog().Open();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(TextOf(ask->message), "ゲームを終了しますか？");
    EXPECT_EQ(TextOf(ask->title), "");
    // The page is hidden for as long as the question is open, and the answer decides whether it
    // returns.
    EXPECT_FALSE(terms.WebView()->GetVisibility());
    TapDialogButton(*ask, 0);  // "いいえ"
    EXPECT_TRUE(terms.WebView()->GetVisibility());
    EXPECT_FALSE(Platform::Application::IsQuitRequested());
    // Answering closed the first question, so the second tap opens a new one and it is fetched
    // again rather than reusing `ask`.
    Tap("Eula", "Canvas/DisagreeButton");
    TapDialogButton(*terms.Dialog().Open(), 1);  // "はい"
    // Quitting is only a request that can be read back, so the test process carries on after it.
    EXPECT_TRUE(Platform::Application::IsQuitRequested());
}

}  // namespace
}  // namespace Quenbrook::Testing
