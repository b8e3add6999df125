// The offscreen backend: solid rects, tinted textures, nine-slices, clipping, text and PNG output.
#include <fstream>
#include <iterator>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/render/MaterialEffects.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/text/FixedFont.h"
#include "support/TempDir.h"

namespace Quenbrook::Platform {
namespace {

// Draws small pictures with the offscreen renderer and reads single pixels back to check fills,
// textures, clipping, text, a wipe material and PNG files. Draw calls take rects with y pointing
// up from the bottom, while ReadPixel counts rows from the top, so row r shows y = height - 1 - r.
// Most sample points lie well inside an area, away from edges where filtering could mix colours.
// Test pictures are made in code by PngBytes, which goes through a real PNG file. The last test
// uses the recording renderer, which is checked by its list of draws instead of pixels.
constexpr Rgb RED{255, 0, 0};
constexpr Rgb BLACK{0, 0, 0};
constexpr Rgb WHITE{255, 255, 255};

// PNG bytes of a picture whose pixels `fill(x, y)` gives (ARGB).
template <class Fill>
std::vector<uint8_t> PngBytes(int width, int height, Fill fill) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < height; ++y) {
        // The pitch is in bytes and may be larger than width * 4, so the row address is worked out
        // in bytes before the cast.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            row[x] = fill(x, y);
        }
    }
    // Declared before the stream, so the stream is closed before the directory object is
    // destroyed.
    Testing::TempDir dir;
    const std::string path = (dir.Path() / "p.png").string();
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(OffscreenRendererTest, FillsAndTintsInYUpCoordinates) {
    OffscreenRenderer renderer(40, 20);
    renderer.BeginFrame(Color::Black());
    renderer.FillRect({0, 0, 10, 10}, {1, 0, 0, 1});  // lower-left quarter of the left half
    const auto white = Texture::Solid(2, 2, 0xFFFFFFFFu, "white");
    // The tint multiplies the texture, so white pixels come out in the tint's blue.
    renderer.DrawTexture(*white, {0, 0, 2, 2}, {20, 10, 10, 10}, {0, 0, 1, 1});
    renderer.EndFrame();
    EXPECT_EQ(renderer.ReadPixel(5, 15), RED);  // row 15 from the top = y 4 from the bottom
    EXPECT_EQ(renderer.ReadPixel(5, 5), BLACK);
    // Row 5 is y 14, inside the quad's 10 to 20; row 15 is y 4, below it.
    EXPECT_EQ(renderer.ReadPixel(25, 5), (Rgb{0, 0, 255}));
    EXPECT_EQ(renderer.ReadPixel(25, 15), BLACK);
}

TEST(OffscreenRendererTest, AlphaBlendsOverWhatIsBelow) {
    OffscreenRenderer renderer(4, 4);
    renderer.BeginFrame(Color::White());
    renderer.FillRect({0, 0, 4, 4}, {0, 0, 0, 0.5f});
    const Rgb pixel = renderer.ReadPixel(1, 1);
    // Half black over white gives 255 * 0.5 = 127.5, and the tolerance covers rounding to whole
    // bytes.
    EXPECT_NEAR(pixel.r, 127, 2);
    EXPECT_EQ(pixel.r, pixel.b);
}

TEST(OffscreenRendererTest, TexturesFromPngBytesKeepTheirPixels) {
    // Left column red, right column green, as stored in the file (top row first).
    const auto bytes = PngBytes(2, 2, [](int x, int) { return x == 0 ? 0xFFFF0000u : 0xFF00FF00u; });
    const auto texture = Texture::FromImageBytes(bytes, "two.png");
    EXPECT_EQ(texture->Width(), 2);
    OffscreenRenderer renderer(20, 10);
    renderer.BeginFrame(Color::Black());
    // Each source pixel is stretched over 10 columns; the samples at 2 and 17 stay clear of the
    // seam at 10, where filtering could blend red and green.
    renderer.DrawTexture(*texture, {0, 0, 2, 2}, {0, 0, 20, 10}, Color::White());
    EXPECT_EQ(renderer.ReadPixel(2, 5), RED);
    EXPECT_EQ(renderer.ReadPixel(17, 5), (Rgb{0, 255, 0}));
}

TEST(OffscreenRendererTest, BytesThatAreNoPictureAreAnErrorNamingTheSource) {
    const std::vector<uint8_t> junk{'n', 'o', 'p', 'e'};
    try {
        Texture::FromImageBytes(junk, "ui/common/button");
        // Reached only if nothing was thrown. An exception of another type is not caught below and
        // fails the test as well.
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("ui/common/button"), std::string::npos);
    }
}

TEST(OffscreenRendererTest, NineSliceKeepsCornersAndFillsTheCentre) {
    // 6 x 6: a red border 2 pixels wide around a white centre.
    const auto bytes = PngBytes(6, 6, [](int x, int y) {
        // Columns and rows 0, 1, 4 and 5 are border, which leaves a 2 x 2 centre.
        const bool border = x < 2 || y < 2 || x >= 4 || y >= 4;
        return border ? 0xFFFF0000u : 0xFFFFFFFFu;
    });
    auto sprite = Sprite::Create(Texture::FromImageBytes(bytes, "frame"), {2, 2, 2, 2});
    OffscreenRenderer renderer(40, 30);
    renderer.BeginFrame(Color::Black());
    // The borders keep their 2 pixels, so the centre stretches over columns 2 to 37 and rows 2 to
    // 27. The samples at 1 and 3, and at 37 and 38, sit close to either side of a border.
    renderer.DrawNineSlice(*sprite, {0, 0, 40, 30}, Color::White());
    EXPECT_EQ(renderer.ReadPixel(1, 15), RED);    // left edge stays 2 wide
    EXPECT_EQ(renderer.ReadPixel(3, 15), WHITE);  // centre stretched
    EXPECT_EQ(renderer.ReadPixel(20, 1), RED);
    EXPECT_EQ(renderer.ReadPixel(20, 28), RED);
    EXPECT_EQ(renderer.ReadPixel(37, 15), WHITE);
    EXPECT_EQ(renderer.ReadPixel(38, 15), RED);

    // A new frame clears the earlier white centre, so black here means that the final false left
    // the centre undrawn.
    renderer.BeginFrame(Color::Black());
    renderer.DrawNineSlice(*sprite, {0, 0, 40, 30}, Color::White(), 1, false);
    EXPECT_EQ(renderer.ReadPixel(20, 15), BLACK);
}

TEST(OffscreenRendererTest, ClipsToTheIntersectionOfPushedRects) {
    OffscreenRenderer renderer(30, 30);
    renderer.BeginFrame(Color::Black());
    renderer.PushClip({0, 0, 20, 20});
    // The second clip narrows the first instead of replacing it: only x and y from 10 to 20 remain
    // open.
    renderer.PushClip({10, 10, 20, 20});
    renderer.FillRect({0, 0, 30, 30}, {1, 0, 0, 1});
    renderer.PopClip();
    renderer.PopClip();
    EXPECT_EQ(renderer.ReadPixel(15, 15), RED);   // inside both (y 14 from the bottom)
    EXPECT_EQ(renderer.ReadPixel(5, 25), BLACK);  // inside the first only
    EXPECT_EQ(renderer.ReadPixel(25, 5), BLACK);  // inside the second only
    // This rect lies outside the first clip, so it shows that both pops took effect.
    EXPECT_TRUE(renderer.ClippedOut({25, 25, 2, 2}) == false);
}

TEST(OffscreenRendererTest, TextDrawsAtItsLaidOutPlaces) {
    FixedFont font;
    TextSettings settings{&font, 10};
    const TextLayoutResult layout = TextLayout::Layout(u"a b\ncd", settings, 40, 20);
    OffscreenRenderer renderer(40, 20);
    renderer.BeginFrame(Color::Black());
    renderer.DrawText(layout, settings, {0, 0, 40, 20}, {0, 1, 0, 1});
    const Rgb green{0, 255, 0};
    EXPECT_EQ(renderer.ReadPixel(5, 5), green);    // "a"
    EXPECT_EQ(renderer.ReadPixel(15, 5), BLACK);   // the space
    EXPECT_EQ(renderer.ReadPixel(25, 5), green);   // "b"
    EXPECT_EQ(renderer.ReadPixel(15, 15), green);  // "d" on the second line
    // The second line has two characters and ends at column 20.
    EXPECT_EQ(renderer.ReadPixel(25, 15), BLACK);
    EXPECT_GT(renderer.CachedGlyphCount(), 0u);
}

TEST(OffscreenRendererTest, SlitWipeCoversBandsByProgress) {
    Material slit("SlitMaterial001", "Slit");
    // Two bands over a width of 40 are 20 wide each. At progress 0.5 half of each is covered,
    // columns 0 to 9 and 20 to 29.
    slit.SetFloat("_Split", 2);
    slit.SetFloat("_FadeType", 1);  // closing: covered at the end
    slit.SetFloat("_Reverse", 0);
    slit.SetFloat("_AnimTime", 0.5f);
    OffscreenRenderer renderer(40, 10);
    renderer.BeginFrame(Color::White());
    renderer.DrawMaterial(slit, {0, 0, 40, 10}, {1, 0, 0, 1});
    // The covered part is expected in black although the colour passed to DrawMaterial is red.
    EXPECT_EQ(renderer.ReadPixel(5, 5), BLACK);  // first half of band 1
    EXPECT_EQ(renderer.ReadPixel(15, 5), WHITE);
    EXPECT_EQ(renderer.ReadPixel(25, 5), BLACK);  // first half of band 2
    EXPECT_EQ(renderer.ReadPixel(35, 5), WHITE);

    // Now the cover grows from the other side of each band, so the covered and clear halves swap.
    slit.SetFloat("_Reverse", 1);
    renderer.BeginFrame(Color::White());
    renderer.DrawMaterial(slit, {0, 0, 40, 10}, {1, 0, 0, 1});
    EXPECT_EQ(renderer.ReadPixel(5, 5), WHITE);
    EXPECT_EQ(renderer.ReadPixel(15, 5), BLACK);

    slit.SetFloat("_FadeType", 0);  // opening: clear at the end
    slit.SetFloat("_AnimTime", 1);
    renderer.BeginFrame(Color::White());
    renderer.DrawMaterial(slit, {0, 0, 40, 10}, {1, 0, 0, 1});
    // _Reverse is still 1, so these samples are in the halves that were covered before.
    EXPECT_EQ(renderer.ReadPixel(15, 5), WHITE);
    EXPECT_EQ(renderer.ReadPixel(35, 5), WHITE);
}

TEST(OffscreenRendererTest, SavesTheFrameAsPng) {
    Testing::TempDir dir;
    OffscreenRenderer renderer(8, 4);
    renderer.BeginFrame(Color::Black());
    // Fills the right half over the full height, so the check of the top row below does not depend
    // on which way up the file is.
    renderer.FillRect({4, 0, 4, 4}, {1, 1, 1, 1});
    renderer.EndFrame();
    const auto path = dir.Path() / "frame.png";
    renderer.SavePng(path);
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr);
    // The loaded format depends on the file; converting gives 32-bit pixels that can be read as
    // whole words. The top byte carries no colour and is masked off.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    const auto* row = static_cast<const uint32_t*>(rgb->pixels);
    EXPECT_EQ(row[1] & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(row[6] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(rgb->w, 8);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(loaded);
    // Missing parent directories are not created; saving there has to throw.
    EXPECT_THROW(renderer.SavePng(dir.Path() / "missing" / "dir" / "f.png"), std::runtime_error);
}

TEST(RecordingRendererTest, RecordsDrawsInOrderAndLeavesOutClippedOnes) {
    RecordingRenderer renderer(100, 100);
    const auto texture = Texture::Solid(1, 1, 0xFFFFFFFFu, "white");
    renderer.BeginFrame(Color::Black());
    renderer.FillRect({0, 0, 10, 10}, Color::White());
    renderer.PushClip({50, 50, 10, 10});
    // Lies wholly outside the clip of 50 to 60 and must leave no record, while the next one, 52 to
    // 56, is kept.
    renderer.DrawTexture(*texture, {0, 0, 1, 1}, {0, 0, 10, 10}, Color::White());
    renderer.DrawTexture(*texture, {0, 0, 1, 1}, {52, 52, 4, 4}, Color::White());
    renderer.PopClip();
    // Stops the test on a wrong count, before the entries are indexed.
    ASSERT_EQ(renderer.Records().size(), 2u);
    EXPECT_EQ(renderer.Records()[0].kind, RecordingRenderer::DrawKind::Rect);
    EXPECT_EQ(renderer.Records()[1].name, "white");
    // The clipped draw is missing from this count too.
    EXPECT_EQ(renderer.DrawCallCount(), 2);
}

}  // namespace
}  // namespace Quenbrook::Platform
