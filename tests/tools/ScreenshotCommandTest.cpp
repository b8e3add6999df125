// qbtool screenshot: a scene drawn offscreen and written as PNG, and its errors.
#include <cstdlib>
#include <filesystem>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "tools/QbToolRunner.h"

namespace Quenbrook::Testing {
namespace {

class ScreenshotCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The game keeps its save data and archive copies here instead of the user's folder.
        setenv("QB_DATA_DIR", (temp.Path() / "data").c_str(), 1);
    }
    void TearDown() override { unsetenv("QB_DATA_DIR"); }

    ToolResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), "screenshot");
        return RunQbTool(args, temp.Path());
    }
    // Red, green and blue of one pixel, from the top-left.
    static std::array<int, 3> Pixel(SDL_Surface* surface, int x, int y) {
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
        const auto* row = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 3;
        std::array<int, 3> result = {row[0], row[1], row[2]};
        SDL_FreeSurface(rgb);
        return result;
    }
    TempDir temp;
};

TEST_F(ScreenshotCommandTest, WritesThePngOfTheFirstScene) {
    const std::filesystem::path out = temp.Path() / "shots" / "title.png";
    const ToolResult result = Run({"Title", out.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    SDL_Surface* picture = IMG_Load(out.c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 960);
    EXPECT_EQ(picture->h, 540);
    // The title picture's night sky at the top, its blue sea at the bottom.
    const auto sky = Pixel(picture, 10, 10);
    EXPECT_GT(sky[2], 60);
    EXPECT_GT(sky[2], sky[0]);
    const auto sea = Pixel(picture, 900, 520);
    EXPECT_GT(sea[2], sea[1]);
    EXPECT_GT(sea[1], sea[0]);
    SDL_FreeSurface(picture);
}

TEST_F(ScreenshotCommandTest, FramesAndSizeOptions) {
    const std::filesystem::path out = temp.Path() / "small.png";
    const ToolResult result = Run({"Title", out.string(), "--frames", "1", "--size", "480x270"});
    ASSERT_EQ(result.status, 0) << result.err;
    SDL_Surface* picture = IMG_Load(out.c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 480);
    SDL_FreeSurface(picture);
}

TEST_F(ScreenshotCommandTest, BadArgumentsAndUnknownScenesFailWithAMessage) {
    const std::filesystem::path out = temp.Path() / "x.png";
    ToolResult result = Run({"Title"});
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.err.find("usage: qbtool screenshot"), std::string::npos) << result.err;

    result = Run({"Title", out.string(), "--frames", "0"});
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.err.find("--frames"), std::string::npos) << result.err;

    result = Run({"Nowhere", out.string()});
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.err.find("scenes/Nowhere.json"), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace Quenbrook::Testing
