// The real font: opening errors, Japanese wrapping, Latin words wrapping at spaces.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Utf16.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TtfFont.h"

namespace Quenbrook::Platform {
namespace {

// Opens the font once for the whole suite and shares it between the tests through a static
// pointer, so a test must not free it or leave it altered.
class TtfFontTest : public ::testing::Test {
  protected:
    // release() hands ownership to the raw pointer, which TearDownTestSuite then deletes.
    static void SetUpTestSuite() { font_ = TtfFont::Open(TtfFont::DEFAULT_PATH).release(); }
    static void TearDownTestSuite() {
        delete font_;
        font_ = nullptr;
    }
    static TtfFont* font_;
};
// A static member that is not inline needs this one definition outside the class.
TtfFont* TtfFontTest::font_ = nullptr;

TEST(TtfFontOpenTest, MissingFileIsAnErrorNamingTheFile) {
    try {
        TtfFont::Open("/nonexistent/fonts/Missing.ttf");
        // Reached only when Open returned without throwing; FAIL also leaves the test at once.
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/fonts/Missing.ttf"), std::string::npos)
            << error.what();
    }
}

TEST(TtfFontOpenTest, BytesThatAreNoFontAreAnErrorNamingTheSource) {
    try {
        // The second argument is only a label for messages here, since the bytes come from memory.
        // The error must repeat it so that a bad font can be traced to its source.
        TtfFont::FromBytes({1, 2, 3, 4}, "fonts/Broken");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("fonts/Broken"), std::string::npos) << error.what();
    }
}

TEST_F(TtfFontTest, CoversTheGameScripts) {
    for (char32_t ch : {U'あ', U'漢', U'ñ', U'¿', U'¡', U'\U00020BB7', U'A'}) {
        // The cast prints the code point as a number when a character is missing.
        EXPECT_TRUE(font_->Provides(ch)) << uint32_t(ch);
    }
}

TEST_F(TtfFontTest, JapaneseWrapsBetweenCharactersAndHeightGrowsWithLines) {
    TextSettings settings{font_, 24};
    const std::u16string text = ToUtf16("吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。");
    const float fullWidth = TextLayout::PreferredWidth(text, settings);
    // The box is measured in advances of one character, so the test does not depend on the exact
    // metrics of the font.
    const float advance = font_->Advance(U'吾', 24);
    ASSERT_GT(advance, 10);
    const TextLayoutResult narrow = TextLayout::Layout(text, settings, advance * 10, 500);
    ASSERT_GE(narrow.lines.size(), 3u);
    // Full-width characters: ten per line at exactly ten advances.
    EXPECT_EQ(narrow.lines[1].startIndex, 10u);
    // The text has 33 characters, so ten per line need at least four lines, against a single line
    // at full width.
    EXPECT_GT(TextLayout::PreferredHeight(text, settings, advance * 10),
              TextLayout::PreferredHeight(text, settings, fullWidth) * 2);
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight(text, settings, fullWidth), font_->LineHeight(24));
}

TEST_F(TtfFontTest, LatinWordsWrapAtSpacesAndLongWordsBreakInside) {
    TextSettings settings{font_, 20};
    const std::u16string text = u"hello wonderful world";
    const float wonderful = TextLayout::PreferredWidth(u"hello wonderful", settings);
    // The extra pixel absorbs rounding, while "world" still cannot fit. The space after
    // "wonderful" has index 15 and stays on the first line, so the second starts at 16.
    const TextLayoutResult layout = TextLayout::Layout(text, settings, wonderful + 1, 500);
    EXPECT_EQ(layout.LineStarts(), (std::vector<uint32_t>{0, 16}));

    const float few = TextLayout::PreferredWidth(u"abc", settings);
    // There is no space to break at, so the word is split where the width runs out: "abc" fits,
    // and the half pixel left over is too little for "d".
    const TextLayoutResult broken = TextLayout::Layout(u"abcdefghij", settings, few + 0.5f, 500);
    EXPECT_GE(broken.lines.size(), 3u);
    EXPECT_EQ(broken.lines[1].startIndex, 3u);
}

TEST_F(TtfFontTest, AdvancesMatchTheLaidOutWidth) {
    TextSettings settings{font_, 18};
    const std::u16string text = u"Tap to start";
    // Adds up the advances one by one. Layout must do the same without kerning, or pairs such as
    // "Ta" would make the two widths differ.
    float sum = 0;
    for (char16_t ch : text) {
        sum += font_->Advance(ch, 18);
    }
    EXPECT_FLOAT_EQ(TextLayout::PreferredWidth(text, settings), sum);
}

TEST_F(TtfFontTest, GlyphImagesAreLineHeightTall) {
    SDL_Surface* glyph = font_->RenderGlyph(U'あ', 24);
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(float(glyph->h), font_->LineHeight(24));
    // The caller owns the returned surface and has to free it.
    SDL_FreeSurface(glyph);
    // A space has nothing to draw, so nullptr is a normal result that callers must handle.
    EXPECT_EQ(font_->RenderGlyph(U' ', 24), nullptr);
}

TEST_F(TtfFontTest, DrawnTextStaysInsideItsLaidOutLines) {
    TextSettings settings{font_, 20};
    const float advance = font_->Advance(U'あ', 20);
    const TextLayoutResult layout = TextLayout::Layout(u"あいうえ", settings, advance * 2, 100);
    ASSERT_EQ(layout.lines.size(), 2u);
    OffscreenRenderer renderer(100, 100);
    renderer.BeginFrame(Color::Black());
    renderer.DrawText(layout, settings, {0, 0, 100, 100}, Color::White());
    int lit = 0;
    int outside = 0;
    // One pixel is added on each side because the laid-out size may be fractional and int() cuts
    // it down.
    const int right = int(advance * 2) + 1;
    const int bottom = int(layout.height) + 1;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            // White text on black makes the red channel enough, and the threshold ignores faint
            // smoothed edges.
            if (renderer.ReadPixel(x, y).r > 128) {
                ++(x < right && y < bottom ? lit : outside);
            }
        }
    }
    // Without a minimum of lit pixels, a renderer that draws nothing would pass the check below.
    EXPECT_GT(lit, 50);
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace Quenbrook::Platform
