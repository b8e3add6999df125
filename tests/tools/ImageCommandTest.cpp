// Tests of "qbtool image": drawing recipes into PNG files.
#include <array>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "tools/QbToolRunner.h"

namespace Quenbrook {
namespace {

namespace fs = std::filesystem;

class ImageCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(Testing::QbToolPath())) << "build the qbtool target first";
    }

    // Writes the recipe and runs the tool on it. A second call overwrites the recipe, while the
    // picture goes to a folder that does not exist at first.
    Testing::ToolResult Draw(const std::string& recipe) {
        Platform::WriteAllTextAtomic(temp.Path() / "r.image.json", recipe);
        return Testing::RunQbTool({"image", (temp.Path() / "r.image.json").string(), Out().string()},
                                  temp.Path());
    }
    fs::path Out() const { return temp.Path() / "out" / "r.png"; }

    // The RGBA of one pixel of the written picture.
    SDL_Color Pixel(int x, int y) {
        // Loads the file anew on each call and also sets `width` and `height`, which stay 0 until
        // the first call.
        SDL_Surface* loaded = IMG_Load(Out().c_str());
        EXPECT_NE(loaded, nullptr) << IMG_GetError();
        // RGBA32 puts the bytes in the order r, g, b, a on any byte order, so they can be read by
        // index.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        // Rows may be padded, so the row offset uses the pitch rather than width * 4.
        const uint8_t* p = static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        SDL_Color color{p[0], p[1], p[2], p[3]};
        width = rgba->w, height = rgba->h;
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(loaded);
        return color;
    }

    Testing::TempDir temp;
    int width = 0, height = 0;
};

TEST_F(ImageCommandTest, DrawsFillsRectanglesGradientsAndEllipses) {
    ASSERT_EQ(Draw(R"({"width": 100, "height": 50, "fill": "#ff0000",
                       "shapes": [{"type": "rect", "rect": [0, 0, 10, 10], "color": "#00ff00"},
                                  {"type": "gradient", "rect": [0, 20, 100, 10], "from": "#000000",
                                   "to": "#ffffff", "direction": "horizontal"},
                                  {"type": "ellipse", "rect": [60, 0, 20, 20], "color": "#0000ff80"}]})")
                  .status,
              0);
    // This point lies outside all three shapes: the rectangle ends at x 9, the gradient covers
    // rows 20 to 29 and the ellipse rows 0 to 19.
    const SDL_Color fill = Pixel(50, 45);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 50);
    EXPECT_EQ((std::array<int, 4>{fill.r, fill.g, fill.b, fill.a}), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(5, 5).g, 255);
    // Row 25 crosses the gradient, which must reach its exact end colours in the first and last
    // columns, 0 and 99.
    EXPECT_EQ(Pixel(0, 25).r, 0);
    EXPECT_EQ(Pixel(99, 25).r, 255);
    // The centre of the ellipse: 60 + 20 / 2 and 0 + 20 / 2. Alpha 0x80 is 128 of 255, so red
    // keeps 255 * 127 / 255 = 127 and blue gets 128; the tolerance of 2 allows for rounding.
    const SDL_Color blended = Pixel(70, 10);  // half blue over red
    EXPECT_NEAR(blended.r, 127, 2);
    EXPECT_NEAR(blended.b, 128, 2);
    EXPECT_EQ(Pixel(60, 0).b, 0);  // the ellipse's corner stays red
}

TEST_F(ImageCommandTest, TransparentWhereNothingIsDrawn) {
    ASSERT_EQ(
        Draw(R"({"width": 4, "height": 4, "shapes": [{"type": "frame", "color": "#ffffff", "width": 1}]})")
            .status,
        0);
    // The frame is one pixel wide, so it covers the corner but not (1, 1), which stays transparent
    // because the recipe has no fill.
    EXPECT_EQ(Pixel(0, 0).a, 255);
    EXPECT_EQ(Pixel(1, 1).a, 0);
}

TEST_F(ImageCommandTest, BadRecipesFailNamingTheField) {
    // Each recipe breaks one thing, and the error must name it by its path, with the index for a
    // shape. Text that does not parse at all is reported as "(document)".
    const std::pair<const char*, const char*> cases[] = {
        {R"({"width": 0, "height": 4})", "width/height"},
        {R"({"width": 4, "height": 4, "fill": "red"})", "fill"},
        {R"({"width": 4, "height": 4, "shapes": [{"type": "star"}]})", "shapes[0].type"},
        {R"({"width": 4, "height": 4, "shapes": [{"type": "rect", "rect": [1, 2], "color": "#000000"}]})",
         "shapes[0].rect"},
        {"not json", "(document)"},
    };
    for (const auto& [recipe, field] : cases) {
        const Testing::ToolResult result = Draw(recipe);
        EXPECT_EQ(result.status, 1) << recipe;
        EXPECT_NE(result.err.find(std::string("r.image.json: ") + field), std::string::npos) << result.err;
        // No case may leave a picture behind; one written by an earlier case would also fail the
        // later ones.
        EXPECT_FALSE(fs::exists(Out()));
    }
}

}  // namespace
}  // namespace Quenbrook
