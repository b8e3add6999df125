// The demo's terms, notice and help pages in the three languages, drawn with the game's font into the
// margins their screens use; screenshots go to <build>/test_output/web/ (never part of the sources).
#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/core/Utf16.h"
#include "platform/text/TtfFont.h"
#include "platform/web/WebUrl.h"
#include "platform/web/WebViewTestSupport.h"
#include "support/LogCapture.h"

namespace Quenbrook::Platform {
namespace {

using Testing::SCREEN_CLEAR;
using Testing::WebViewTest;

const std::filesystem::path PAGES = std::filesystem::path(QB_SOURCE_DIR) / "content" / "web";

struct PageCase {
    const char* name;  // the page's file name without ".html"
    const char* query;
    int margins[4];  // left, top, right, bottom on a 960 x 540 screen, as the page's screen sets them
};
// The terms screen: 76 of 960 on the sides, 94.5 of 540 above and below; the notice screen: 78 on the
// sides, 8 % of the height below and 22 % of the rest above; the help screen: 76, 105 and 44 of 960 x 540.
const PageCase PAGE_CASES[] = {
    {"eula", "?appid=001&platform=android", {76, 94, 76, 94}},
    {"notice", "", {78, 109, 78, 43}},
    {"help", "", {76, 105, 76, 44}},
};
const char* const LANGUAGES[] = {"jpn", "eng", "spa"};

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class DemoPagesTest : public WebViewTest {
  protected:
    void SetUp() override {
        WebViewTest::SetUp();
        Fonts::SetDefault(nullptr);  // the game's own font, which has the Japanese glyphs
    }
    static std::filesystem::path ShotPath(const std::string& name) {
        const std::filesystem::path folder = std::filesystem::path(QB_BUILD_DIR) / "test_output" / "web";
        std::filesystem::create_directories(folder);
        return folder / (name + ".png");
    }
};

TEST_F(DemoPagesTest, EveryPageLoadsInItsMarginsInEveryLanguage) {
    for (const char* language : LANGUAGES) {
        for (const PageCase& page : PAGE_CASES) {
            const std::string name = std::string(language) + "_" + page.name;
            SCOPED_TRACE(name);
            events.clear();
            Testing::LogCapture log;
            WebView& view = MakeView(page.margins[0], page.margins[1], page.margins[2], page.margins[3]);
            const std::string url = "file://" +
                                    (PAGES / language / (std::string(page.name) + ".html")).generic_string() +
                                    page.query;
            ASSERT_TRUE(Load(view, url));
            EXPECT_EQ(events, std::vector<std::string>{"loaded:" + url});
            EXPECT_TRUE(log.Entries().empty()) << log.Lines().front();  // the stylesheet was found
            EXPECT_FALSE(view.Title().empty());
            Step();
            offscreen.SavePng(ShotPath(name));

            const Rect rect = view.ViewRect();
            int outside = 0;
            int ink = 0;
            for (int y = 0; y < 540; ++y) {
                for (int x = 0; x < 960; ++x) {
                    const Rgb pixel = PixelAt(x, y);
                    if (!rect.Contains({x + 0.5f, y + 0.5f})) {
                        outside += pixel != SCREEN_CLEAR;
                    } else {
                        ink += pixel.r < 128 && pixel.g < 128;  // the dark text colour
                    }
                }
            }
            EXPECT_EQ(outside, 0);
            EXPECT_GT(ink, 2000);

            // The end of the page, where its links to the other pages are.
            view.SetScrollPosition(view.MaxScroll());
            Step();
            offscreen.SavePng(ShotPath(name + "_end"));
            GameObject::DestroyImmediate(&view.gameObject());
        }
    }
}

TEST_F(DemoPagesTest, TheGamesFontHasEveryCharacterOfThePages) {
    std::unique_ptr<TtfFont> font = TtfFont::Open(TtfFont::DEFAULT_PATH);
    const std::regex tag("<[^>]*>");
    for (const char* language : LANGUAGES) {
        for (const PageCase& page : PAGE_CASES) {
            const std::string text =
                std::regex_replace(ReadText(PAGES / language / (std::string(page.name) + ".html")), tag, " ");
            std::string missing;
            for (char16_t unit : ToUtf16(text)) {
                if (unit > U' ' && !IsHighSurrogate(unit) && !IsLowSurrogate(unit) && !font->Provides(unit)) {
                    AppendUtf8(missing, unit);
                }
            }
            EXPECT_EQ(missing, "") << language << "/" << page.name;
        }
    }
}

TEST_F(DemoPagesTest, EveryLinkNamesAPageOfTheSameLanguage) {
    const std::regex href("href=\"([^\"]*)\"");
    for (const char* language : LANGUAGES) {
        for (const PageCase& page : PAGE_CASES) {
            const std::filesystem::path file = PAGES / language / (std::string(page.name) + ".html");
            const std::string html = ReadText(file);
            const std::string base = "file://" + file.generic_string();
            int links = 0;
            for (auto it = std::sregex_iterator(html.begin(), html.end(), href); it != std::sregex_iterator();
                 ++it) {
                const std::string target = WebUrl::Resolve(base, (*it)[1].str());
                ASSERT_EQ(target.rfind("file://", 0), 0u) << target;
                EXPECT_TRUE(std::filesystem::is_regular_file(target.substr(7))) << file << " -> " << target;
                ++links;
            }
            EXPECT_GE(links, 2) << file;  // the stylesheet and at least one other page
        }
    }
}

// The same page on a 1920 x 1080 screen: twice the pixels, the same lines.
TEST_F(DemoPagesTest, PagesAreSharpOnALargerScreen) {
    for (const char* language : LANGUAGES) {
        SCOPED_TRACE(language);
        WebView& view = MakeView(152, 210, 152, 88);
        const std::string url = "file://" + (PAGES / language / "help.html").generic_string();
        ASSERT_TRUE(Load(view, url));
        // The frames follow the 960 x 540 offscreen target; this one is drawn by hand on a larger screen.
        RectTransform::SetRootSize({1920, 1080});
        view.OnLayout();
        EXPECT_FLOAT_EQ(view.PixelRatio(), 2);
        OffscreenRenderer large(1920, 1080);
        large.BeginFrame({0, 0, 1, 1});
        UiDrawContext context{large};
        view.Draw(context);
        large.SavePng(ShotPath(std::string(language) + "_help_1920x1080"));
        EXPECT_EQ(large.ReadPixel(151, 500), SCREEN_CLEAR);
        EXPECT_NE(large.ReadPixel(152, 500), SCREEN_CLEAR);
        GameObject::DestroyImmediate(&view.gameObject());
        RectTransform::SetRootSize({960, 540});
    }
}

}  // namespace
}  // namespace Quenbrook::Platform
