// One offscreen 960 x 540 frame of the object tree: 50 images and 5 text blocks under a canvas.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/object/GameObject.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/scene/SceneLoader.h"
#include "platform/text/Fonts.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"

namespace {

using namespace Quenbrook::Platform;

// The top byte of the colour is alpha: 0xF0A08070 is slightly translucent, at 240 of 255.
std::shared_ptr<Sprite> Picture(int width, int height, uint32_t argb, SpriteBorder border = {}) {
    return Sprite::Create(Texture::Solid(width, height, argb, "picture"), border);
}

// Returns the component so that callers can change the size or the image type afterwards.
Image& AddImage(GameObject* parent, std::shared_ptr<Sprite> sprite, Vector2 at, Color tint = Color::White()) {
    GameObject* object = GameObject::Create("Image", parent);
    object->Transform().anchoredPosition = at;
    Image& image = object->AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.color = tint;
    // Takes the size from the sprite, so the sprite must be assigned first; a caller's own size
    // must be set after this.
    image.SetNativeSize();
    return image;
}

// A screen like the scenario screen: an opaque background, portraits, buttons (translucent edges),
// nine-sliced panels, a dimming overlay, and five text blocks.
void AddTexts(GameObject* canvas) {
    for (int i = 0; i < 5; ++i) {
        GameObject* object = GameObject::Create("Text" + std::to_string(i), canvas);
        object->Transform().sizeDelta = {820, 100};
        // Heights run from -200 to 200 in steps of 100, the same as the panels of the typical
        // screen, so each text sits on a panel.
        object->Transform().anchoredPosition = {0, float(i * 100 - 200)};
        Text& text = object->AddComponent<Text>();
        text.fontSize = 26;
        text.text = "放課後の教室に残っていたのは、窓際で本を読む彼だけだった。Tap to continue.";
        text.color = Color::White();
    }
}

// Adds 1 background, 3 portraits, 30 buttons, 10 icons, 5 panels and 1 overlay, which makes the 50
// images.
void BuildTypicalScreen() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    AddImage(canvas, Picture(960, 540, 0xFF406080u), {0, 0});
    for (int i = 0; i < 3; ++i) {
        AddImage(canvas, Picture(300, 500, 0xF0A08070u), {float(i * 300 - 300), 0});
    }
    auto button = Picture(150, 60, 0xE0FFFFFFu);
    for (int i = 0; i < 30; ++i) {
        // Six columns and five rows sharing one sprite: button 7 is in column 1, row 1, at (-235,
        // -135).
        AddImage(canvas, button, {float((i % 6) * 155 - 390), float((i / 6) * 65 - 200)});
    }
    auto icon = Picture(48, 48, 0xFF20A020u);
    for (int i = 0; i < 10; ++i) {
        AddImage(canvas, icon, {float(i * 60 - 300), 240});
    }
    auto frame = Picture(64, 64, 0xD0000000u, {16, 16, 16, 16});
    for (int i = 0; i < 5; ++i) {
        Image& panel = AddImage(canvas, frame, {0, float(i * 100 - 200)});
        panel.type = ImageType::Sliced;
        // Replaces the native 64 x 64; the 16-pixel borders are what the sliced type keeps
        // unstretched.
        panel.Transform().sizeDelta = {860, 90};
    }
    // A single white pixel, tinted black at 30% and stretched over the whole frame.
    AddImage(canvas, Picture(1, 1, 0xFFFFFFFFu), {0, 0}, {0, 0, 0, 0.3f}).Transform().sizeDelta = {960, 540};
    AddTexts(canvas);
}

// The worst case: 50 scaled, translucent, half of them nine-sliced.
void BuildTranslucentScreen() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < 5; ++i) {
        // The colour term reaches at most 4 x 0x203040 = 0x80C100, so it never touches the alpha
        // byte, which stays 0xC0.
        sprites.push_back(Picture(128, 128, 0xC0000000u | (uint32_t(i) * 0x203040u), {16, 16, 16, 16}));
    }
    for (int i = 0; i < 50; ++i) {
        // Columns are 90 apart but the images are 160 wide, so neighbours in a row overlap by 70
        // and blend over each other.
        Image& image = AddImage(canvas, sprites[size_t(i % 5)],
                                {float((i % 10) * 90 - 400), float((i / 10) * 90 - 200)}, {1, 1, 1, 0.9f});
        image.Transform().sizeDelta = {160, 90};
        image.type = i % 2 ? ImageType::Sliced : ImageType::Simple;
    }
    AddTexts(canvas);
}

// The screen builder is a template argument, so both screens run through the same measuring code.
template <void (*Build)()>
void BM_OffscreenFrame(benchmark::State& state) {
    OffscreenRenderer offscreen(960, 540);
    UiRenderer tree(offscreen);
    Build();
    // Collected once, after the build; the loop draws the same unchanged tree each time.
    const std::vector<GameObject*> roots = SceneLoader::AllRootObjects();
    tree.Render(roots);  // uploads textures and caches glyphs
    for (auto _ : state) {
        tree.Render(roots);
        benchmark::DoNotOptimize(offscreen.ReadPixel(480, 270));
    }
    state.counters["draws"] = double(offscreen.DrawCallCount());
    // Clears the scene, or the next benchmark would find this canvas among its roots and draw it
    // too.
    SceneLoader::Reset();
}
BENCHMARK_TEMPLATE(BM_OffscreenFrame, BuildTypicalScreen)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_OffscreenFrame, BuildTranslucentScreen)->Unit(benchmark::kMillisecond);

}  // namespace
