// One offscreen 960 x 540 scenario frame through the layer registry: a background, three characters of
// four parts each, a still, a cut-in, a colour sheet and a slit wipe halfway through, as the player sees
// them while the wipe runs (its progress moves every frame).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "assets/AssetBundleManager.h"
#include "data/Cryptography.h"
#include "engine/commands/transition/Slit.h"
#include "engine/layer/LayerManager.h"
#include "engine/layer/Sheet.h"
#include "platform/archive/ArchiveWriter.h"
#include "platform/core/Files.h"
#include "platform/core/Tween.h"
#include "platform/object/GameObject.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRenderer.h"

namespace {

using namespace Quenbrook;
using namespace Quenbrook::Platform;
using NovelEngine::Layer;
using NovelEngine::LayerItem;
using NovelEngine::LayerManager;

// Pictures as the demo draws them: opaque backgrounds and stills, bodies and parts with transparent
// edges (alpha below 255 keeps them on the blending path).
std::shared_ptr<Sprite> Picture(int width, int height, uint32_t argb) {
    return Sprite::Create(Texture::Solid(width, height, argb, "picture"));
}

Image& Show(GameObject* object, std::shared_ptr<Sprite> sprite, Vector2 at) {
    object->Transform().anchoredPosition = at;
    Image& image = object->AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.raycastTarget = false;
    image.SetNativeSize();
    return image;
}

GameObject* PictureLayer(float index, LayerItem item, std::shared_ptr<Sprite> sprite, Vector2 at) {
    GameObject* object = GameObject::Create("picture", LayerManager::GetCanvas(index));
    Show(object, std::move(sprite), at);
    LayerManager::Set(index, item, object);
    return object;
}

// A body of 400 x 800 with eyebrows, eyes, mouth and cheeks, at the size-1 place (y -180).
void Character(float index, float x) {
    GameObject* body = PictureLayer(index, LayerItem::CHARACTER, Picture(400, 800, 0xF0C09080u), {x, -180});
    const struct {
        int width, height, y;
    } parts[] = {{120, 16, 250}, {110, 22, 220}, {60, 18, 170}, {130, 14, 190}};
    for (const auto& part : parts) {
        Show(GameObject::Create("part", body), Picture(part.width, part.height, 0xE0302020u),
             {0, float(part.y)});
    }
}

// The archive "transition" with the slit material, in a temporary folder.
std::filesystem::path WriteTransitionArchive() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qb_bench_scenario_frame";
    std::filesystem::create_directories(dir);
    ArchiveWriter writer;
    const std::string material = R"({"shader": "Slit", "floats": {"_Split": 10, "_AnimTime": 0}})";
    writer.Add("SlitMaterial001.material.json", {material.begin(), material.end()});
    WriteAllBytesAtomic(dir / "transition",
                        Security::Cryptography::Encrypt(writer.Finish(), "bench", "bench-salt"));
    AssetBundleManager::assetBundlePath = dir.generic_string();
    AssetBundleManager::password = "bench";
    AssetBundleManager::salt = "bench-salt";
    return dir;
}

void BM_ScenarioFrameWithSlitWipe(benchmark::State& state) {
    const std::filesystem::path archives = WriteTransitionArchive();
    OffscreenRenderer offscreen(960, 540);
    UiRenderer tree(offscreen);
    GameObject* surface = GameObject::Create("Layers");
    surface->AddComponent<Canvas>();
    LayerManager::Initialize(surface);

    GameObject* background =
        PictureLayer(Layer::BACKGROUND, LayerItem::BACKGROUND, Picture(960, 540, 0xFF6090C0u), {});
    background->Transform().anchorMin = background->Transform().anchorMax = {0, 1};
    background->Transform().anchoredPosition = {480, -270};
    Character(Layer::CHARACTER + 1, -300);
    Character(Layer::CHARACTER + 2, 0);
    Character(Layer::CHARACTER + 3, 300);
    PictureLayer(Layer::STEEL, LayerItem::STEEL, Picture(960, 540, 0xFF806040u), {});
    PictureLayer(Layer::CHARACTER + 205, LayerItem::CUTIN, Picture(960, 200, 0xF0FFFFFFu), {0, 120});
    NovelEngine::Sheet::LoadLayer(Layer::CHARACTER + 209, {1, 0.6f, 0.3f, 0.25f});
    Trasition::Slit slit("transition", "SlitMaterial001");
    GameObject* wipe =
        slit.Initialize(surface, 10, Trasition::SlitFadeType::Opaque, Trasition::SlitDirection::Right,
                        {1, 0, 0, 1}, {0, 0, -100}, {960, 540});
    LayerManager::Set(Layer::TRANSITION, LayerItem::TRANSITION, wipe);
    LayerManager::UpdateSort();
    slit.Start(1000, nullptr, false);
    Tween::Update(500, 500);  // halfway

    const std::vector<GameObject*> roots = SceneLoader::AllRootObjects();
    tree.Render(roots);  // uploads nothing, but warms the caches
    for (auto _ : state) {
        Tween::Update(1.0 / 60, 1.0 / 60);
        tree.Render(roots);
        benchmark::DoNotOptimize(offscreen.ReadPixel(480, 270));
    }
    state.counters["draws"] = double(offscreen.DrawCallCount());
    state.counters["layers"] = double(LayerManager::Layers().size());
    Tween::CancelAll();
    LayerManager::Destroy();
    SceneLoader::Reset();
    AssetBundleManager::UnloadAssetBundle(std::nullopt, false);
    std::filesystem::remove_all(archives);
}
BENCHMARK(BM_ScenarioFrameWithSlitWipe)->Unit(benchmark::kMillisecond);

}  // namespace
