// "qbtool play --shot" and the layer lines: the frame of a line as the player sees it, against the
// background drawn alone from its recipe, and the layers a short script makes, moves and removes.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Files.h"
#include "platform/render/Texture.h"
#include "tools/PlayToolTest.h"
#include "tools/QbToolRunner.h"

namespace Quenbrook {
namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// A PNG's pixels, read as the game reads its pictures.
class Picture {
  public:
    explicit Picture(const fs::path& file)
        : texture_(Platform::Texture::FromImageBytes(Platform::ReadAllBytes(file), file.string())) {}
    int Width() const { return texture_->Width(); }
    int Height() const { return texture_->Height(); }
    // Column x, row y from the top.
    Rgb At(int x, int y) const {
        const SDL_Surface* surface = texture_->Surface();
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        const uint32_t argb = reinterpret_cast<const uint32_t*>(row)[x];
        return {int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF)};
    }

  private:
    std::shared_ptr<Platform::Texture> texture_;
};

// `over` (a colour of the message window's pictures, straight alpha) drawn on `under`.
Rgb Blend(Rgb over, float alpha, Rgb under) {
    const auto mix = [alpha](int a, int b) { return int(std::lround(a * alpha + b * (1 - alpha))); };
    return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b)};
}

bool Near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string Text(Rgb c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// The window's colours, as its recipes in tools/qbtool/play give them.
constexpr Rgb WINDOW{0x0f, 0x19, 0x30};
constexpr float WINDOW_ALPHA = 0xb8 / 255.0f;
constexpr Rgb PLATE{0x66, 0x48, 0x96};
constexpr float PLATE_ALPHA = 0xf2 / 255.0f;
// Rows above the window and the name plate, and points inside them (x, y from the top).
constexpr int ROWS_ABOVE_WINDOW = 330;
constexpr int WINDOW_X = 480, WINDOW_Y = 520;  // below the first line of text
constexpr int PLATE_X = 70, PLATE_Y = 370;     // left of the name, above the window's top

class PlayShotTest : public Testing::PlayToolTest {
  protected:
    void SetUp() override {
        PlayToolTest::SetUp();
        if (!fs::exists(fs::path(QB_BUILD_DIR) / "content" / "packaged" / "scenes" / "ScenarioStage.json")) {
            GTEST_SKIP() << "build the content target first";
        }
        // The background of the demo, drawn alone from its recipe.
        const fs::path recipe =
            fs::path(QB_SOURCE_DIR) / "content" / "archives" / "background" / "b01" / "b01.image.json";
        const auto drawn =
            Testing::RunQbTool({"image", recipe.string(), (temp.Path() / "b01.png").string()}, temp.Path());
        ASSERT_EQ(drawn.status, 0) << drawn.err;
    }
    Testing::ToolResult Shoot(const std::string& script, const std::string& line) {
        Write("script.txt", script);
        return Testing::RunQbTool({"play", "--script", (temp.Path() / "script.txt").string(), "--shot",
                                   line + ":" + (temp.Path() / "out" / "shot.png").string()},
                                  temp.Path());
    }
};

TEST_F(PlayShotTest, TheFrameShowsTheLayersUnderATranslucentWindowWithTheNameAboveIt) {
    struct Case {
        const char* name;
        std::string script;
        std::string line;
        bool window;
        bool plate;
    };
    const Case cases[] = {
        {"a speaker's line", "背景表示\t1\t0\nテキスト\t湊\tようこそ\twelcome\tbienvenida\n", "1", true,
         true},
        {"narration has no name plate", "背景表示\t1\t0\nテキスト\t\tようこそ\twelcome\tbienvenida\n", "1",
         true, false},
        {"the frame hidden by the script",
         "背景表示\t1\t0\nUI非表示\nテキスト\t湊\tようこそ\twelcome\tbienvenida\n", "2", false, false},
    };
    const Picture background(temp.Path() / "b01.png");
    for (const Case& c : cases) {
        const auto result = Shoot(c.script, c.line);
        ASSERT_EQ(result.status, 0) << c.name << ": " << result.err;
        EXPECT_NE(
            result.out.find("shot " + c.line + " " + (temp.Path() / "out" / "shot.png").string() + "\n"),
            std::string::npos)
            << result.out;
        const Picture shot(temp.Path() / "out" / "shot.png");
        ASSERT_EQ(shot.Width(), 960);
        ASSERT_EQ(shot.Height(), 540);
        // Above the window the frame is the background, pixel for pixel.
        int differing = 0;
        for (int y = 0; y < ROWS_ABOVE_WINDOW; ++y) {
            for (int x = 0; x < 960; ++x) {
                differing += Near(shot.At(x, y), background.At(x, y), 0) ? 0 : 1;
            }
        }
        EXPECT_EQ(differing, 0) << c.name;
        // The window lets the background show through; the plate is nearly opaque.
        const Rgb under = background.At(WINDOW_X, WINDOW_Y);
        const Rgb window = shot.At(WINDOW_X, WINDOW_Y);
        EXPECT_TRUE(Near(window, c.window ? Blend(WINDOW, WINDOW_ALPHA, under) : under))
            << c.name << ": " << Text(window) << " over " << Text(under);
        const Rgb plateUnder = background.At(PLATE_X, PLATE_Y);
        const Rgb plate = shot.At(PLATE_X, PLATE_Y);
        EXPECT_TRUE(Near(plate, c.plate ? Blend(PLATE, PLATE_ALPHA, plateUnder) : plateUnder))
            << c.name << ": " << Text(plate) << " over " << Text(plateUnder);
        // The text: white glyphs on the first line of the box, shown with or without the frame.
        int white = 0;
        for (int y = 394; y < 440; ++y) {
            for (int x = 88; x < 220; ++x) {
                const Rgb pixel = shot.At(x, y);
                white += pixel.r > 230 && pixel.g > 230 && pixel.b > 230 ? 1 : 0;
            }
        }
        EXPECT_GT(white, 100) << c.name;
    }
}

TEST_F(PlayShotTest, APictureThatCannotBeWrittenFailsTheRunNamingTheFile) {
    Write("script.txt", "テキスト\t\tあ\ta\tA\n");
    Write("blocked", "a file where the folder should be");
    const std::string out = (temp.Path() / "blocked" / "shot.png").string();
    const auto result = Testing::RunQbTool(
        {"play", "--script", (temp.Path() / "script.txt").string(), "--shot", "0:" + out}, temp.Path());
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("blocked"), std::string::npos) << result.err;
}

// Each layer a line makes, replaces, moves or removes is printed once, with what the index holds then; a
// resumed run prints the layers the skip recorded and those the restore rebuilt.
TEST_F(PlayShotTest, TheLayerLinesOfAShortScript) {
    Write("script.txt",
          "背景表示\t1\t0\n"
          "キャラクター表示\t1\tc_0001_01\t1\t0\t1-1-1-0-0\t0\n"
          "シート表示\t9\t0/0/0/0.5\n"
          "テキスト\t湊\tあ\ta\tA\n"
          "背景表示\t2\t0.5\n"
          "キャラクター非表示\t1\n"
          "シート非表示\t9\n"
          "テキスト\t\tい\ti\tI\n");
    const std::string script = (temp.Path() / "script.txt").string();
    const std::string tail =
        "exec 4 背景表示\n"
        "layer 1 BACKGROUND 背景表示\t2\t0.5\n"
        "layer 0 NONE -\n"  // the old background, moved aside for the cross-fade and removed after it
        "exec 5 キャラクター非表示\n"
        "layer 301 NONE -\n"
        "exec 6 シート非表示\n"
        "layer 309 NONE -\n"
        "exec 7 テキスト\nautosave 7\nsay 7 - い\npause 7\ncomplete\n";
    const auto played = Testing::RunQbTool({"play", "--script", script}, temp.Path());
    EXPECT_EQ(played.status, 0) << played.err;
    EXPECT_EQ(played.out,
              "exec 0 背景表示\n"
              "layer 1 BACKGROUND 背景表示\t1\t0\n"
              "exec 1 キャラクター表示\n"
              "layer 301 CHARACTER キャラクター表示\t1\tc_0001_01\t1\t0\t1-1-1-0-0\t0\n"
              "exec 2 シート表示\n"
              "layer 309 SHEET シート表示\t9\t0/0/0/0.5\n"
              "exec 3 テキスト\nautosave 3\nsay 3 湊 あ\npause 3\n" +
                  tail);

    const auto resumed = Testing::RunQbTool({"play", "--script", script, "--start", "3"}, temp.Path());
    EXPECT_EQ(resumed.status, 0) << resumed.err;
    EXPECT_EQ(resumed.out,
              "mode SKIP 0\n"
              "exec 0 背景表示\n"
              "layer 1 BACKGROUND 背景表示\t1\t0\n"
              "exec 0 背景表示\n"
              "exec 1 キャラクター表示\n"
              "layer 301 CHARACTER キャラクター表示\t1\tc_0001_01\t1\t0\t1-1-1-0-0\t0\n"
              "exec 2 シート表示\n"
              "layer 309 SHEET シート表示\t9\t0/0/0/0.5\n"
              "exec 3 テキスト\n"
              "mode NORMAL 3\n"
              "layer 301 CHARACTER キャラクター表示\t1\tc_0001_01\t1\t0\t1-1-1-0-0\t0\n"
              "layer 309 SHEET シート表示\t9\t0/0/0/0.5\n"
              "restore 3\n"
              "exec 3 テキスト\nautosave 3\nsay 3 湊 あ\npause 3\n" +
                  tail);
}

}  // namespace
}  // namespace Quenbrook
