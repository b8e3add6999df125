// The slit wipe as the player sees it: an image control drawn with the slit material, on the offscreen
// renderer and on an SDL renderer alike, read back pixel by pixel.
#include <memory>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/object/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiTestSupport.h"

namespace Quenbrook::Platform {
namespace {

constexpr int WIDTH = 200;
constexpr int HEIGHT = 40;

// The SDL drawing code on a software renderer over a surface, so its pixels can be read back.
class SurfaceSdlRenderer final : public SdlRenderer {
  public:
    explicit SurfaceSdlRenderer(SDL_Surface* surface)
        : SdlRenderer(SDL_CreateSoftwareRenderer(surface), surface->w, surface->h) {}
};

// One drawing backend with a way to read a pixel (column x, row y from the top) as black or not.
class Backend {
  public:
    virtual ~Backend() = default;
    virtual Renderer& Target() = 0;
    virtual bool IsBlack(int x, int y) = 0;
};

class OffscreenBackend final : public Backend {
  public:
    Renderer& Target() override { return renderer_; }
    bool IsBlack(int x, int y) override { return renderer_.ReadPixel(x, y) == Rgb{0, 0, 0}; }

  private:
    OffscreenRenderer renderer_{WIDTH, HEIGHT};
};

class SdlBackend final : public Backend {
  public:
    SdlBackend()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(std::make_unique<SurfaceSdlRenderer>(surface_)) {}
    ~SdlBackend() override {
        renderer_.reset();
        SDL_FreeSurface(surface_);
    }
    Renderer& Target() override { return *renderer_; }
    bool IsBlack(int x, int y) override {
        const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
        return (reinterpret_cast<const uint32_t*>(row)[x] & 0x00FFFFFFu) == 0;
    }

  private:
    SDL_Surface* surface_;
    std::unique_ptr<SurfaceSdlRenderer> renderer_;
};

enum class Kind { Offscreen, Sdl };

class SlitDrawingTest : public Testing::ObjectWorldTest, public ::testing::WithParamInterface<Kind> {
  protected:
    void SetUp() override {
        ObjectWorldTest::SetUp();
        if (GetParam() == Kind::Offscreen) {
            backend = std::make_unique<OffscreenBackend>();
        } else {
            backend = std::make_unique<SdlBackend>();
        }
        tree = std::make_unique<UiRenderer>(backend->Target(), Color::White());
        GameObject* canvas = GameObject::Create("Canvas");
        Canvas& surface = canvas->AddComponent<Canvas>();
        surface.scaleMode = CanvasScaleMode::ConstantPixelSize;  // one canvas unit = one pixel
        surface.ApplyScaling();
        GameObject* slitObject = GameObject::Create("Slit", canvas);
        slitObject->Transform().StretchToParent();
        Image& image = slitObject->AddComponent<Image>();
        image.sprite = Sprite::Create(Texture::Solid(1, 1, 0xFFFFFFFFu, "white"));
        image.color = {1, 0, 0, 1};
        material = std::make_shared<Material>("SlitMaterial001", "Slit");
        image.material = material;
    }
    void TearDown() override {
        tree.reset();
        backend.reset();
        ObjectWorldTest::TearDown();
    }

    void Set(float split, float fadeType, float reverse, float progress) {
        material->SetFloat("_Split", split);
        material->SetFloat("_FadeType", fadeType);
        material->SetFloat("_Reverse", reverse);
        material->SetFloat("_AnimTime", progress);
    }
    void Draw() { tree->Render(SceneLoader::AllRootObjects()); }
    // The middle row sampled at the centres of four quarters of each of `bands` bands: "#" black, "." clear.
    std::string Row(int bands) {
        Draw();
        std::string row;
        const float band = float(WIDTH) / float(bands);
        for (int i = 0; i < bands; ++i) {
            for (int quarter = 0; quarter < 4; ++quarter) {
                const int x = int(band * float(i) + band * (float(quarter) + 0.5f) / 4);
                row += backend->IsBlack(x, HEIGHT / 2) ? '#' : '.';
            }
        }
        return row;
    }
    // Runs of black pixels along a row, and whether every pixel of the frame is black.
    int BlackRuns(int y) {
        int runs = 0;
        bool inside = false;
        for (int x = 0; x < WIDTH; ++x) {
            const bool black = backend->IsBlack(x, y);
            runs += black && !inside ? 1 : 0;
            inside = black;
        }
        return runs;
    }
    bool AllBlack() {
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                if (!backend->IsBlack(x, y)) {
                    return false;
                }
            }
        }
        return true;
    }

    std::unique_ptr<Backend> backend;
    std::unique_ptr<UiRenderer> tree;
    std::shared_ptr<Material> material;
};

struct Look {
    float fadeType;
    float reverse;
    const char* start;
    const char* half;
    const char* end;
};

// Transparent (0) uncovers the screen, opaque (1) covers it; rightwards (0) the edge in each band moves
// from its left side to its right, leftwards (1) the other way.
TEST_P(SlitDrawingTest, EachTypeAndDirectionOverTheWipe) {
    const Look looks[] = {
        {0, 0, "################", "..##..##..##..##", "................"},
        {0, 1, "################", "##..##..##..##..", "................"},
        {1, 0, "................", "##..##..##..##..", "################"},
        {1, 1, "................", "..##..##..##..##", "################"},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE("fade type " + std::to_string(int(look.fadeType)) + ", reverse " +
                     std::to_string(int(look.reverse)));
        Set(4, look.fadeType, look.reverse, 0);
        EXPECT_EQ(Row(4), look.start);
        Set(4, look.fadeType, look.reverse, 0.5f);
        EXPECT_EQ(Row(4), look.half);
        Set(4, look.fadeType, look.reverse, 1);
        EXPECT_EQ(Row(4), look.end);
    }
}

TEST_P(SlitDrawingTest, HalfWayShowsOneBandPerSlitOverTheWholeHeight) {
    for (int slits : {1, 3, 10, 25}) {
        SCOPED_TRACE(slits);
        Set(float(slits), 1, 0, 0.5f);
        Draw();
        EXPECT_EQ(BlackRuns(0), slits);
        EXPECT_EQ(BlackRuns(HEIGHT / 2), slits);
        EXPECT_EQ(BlackRuns(HEIGHT - 1), slits);
    }
}

// 7 does not divide the width: the bands still meet without a clear seam.
TEST_P(SlitDrawingTest, FullyCoveredBandsLeaveNoSeam) {
    Set(7, 1, 1, 1);
    Draw();
    EXPECT_TRUE(AllBlack());
    Set(7, 0, 0, 0);
    Draw();
    EXPECT_TRUE(AllBlack());
}

TEST_P(SlitDrawingTest, OutOfRangeValuesAreHeldToTheirLimits) {
    Set(0, 1, 0, 0.5f);  // no slits: one band
    Draw();
    EXPECT_EQ(BlackRuns(HEIGHT / 2), 1);
    Set(-3, 1, 0, 2);  // past the end: fully covered
    Draw();
    EXPECT_TRUE(AllBlack());
    // More slits than pixels: one band per pixel at most, so the frame costs at most a draw per pixel.
    Set(1e9f, 1, 0, 1);
    Draw();
    EXPECT_TRUE(AllBlack());
    EXPECT_LE(backend->Target().DrawCallCount(), WIDTH + 1);
}

std::string BackendName(const ::testing::TestParamInfo<Kind>& param) {
    return param.param == Kind::Offscreen ? "Offscreen" : "Sdl";
}
INSTANTIATE_TEST_SUITE_P(Backends, SlitDrawingTest, ::testing::Values(Kind::Offscreen, Kind::Sdl),
                         BackendName);

}  // namespace
}  // namespace Quenbrook::Platform
