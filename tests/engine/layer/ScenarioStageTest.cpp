// The scenario's stage scene: the layers' surface over the whole screen and the three weather effects the
// weather lines look up, off until a line starts them.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/commands/Effect.h"
#include "engine/commands/SceneWeather.h"
#include "engine/layer/LayerManager.h"
#include "engine/layer/Sheet.h"
#include "platform/core/Files.h"
#include "platform/object/GameObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TemplateData.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/UiComponents.h"

namespace Quenbrook::Testing {
namespace {

namespace NE = Quenbrook::NovelEngine;
using Platform::GameObject;
using Platform::SceneLoader;

// Loads the real scene file from the content folder instead of building a stage in code, so a
// renamed or reordered object in that file fails here.
class ScenarioStageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SceneLoader::Reset();
        // The registry lives as long as the process while SetUp runs for each test, so the
        // components are registered only the first time. "Image" stands for the whole set.
        if (!Platform::ComponentRegistry::Global().Contains("Image")) {
            Platform::RegisterUiComponents(Platform::ComponentRegistry::Global());
        }
        const auto file = std::filesystem::path(QB_SOURCE_DIR) / "content" / "scenes" / "ScenarioStage.json";
        SceneLoader::RegisterScene("ScenarioStage",
                                   Platform::TemplateData::Parse(Platform::ReadAllText(file), file.string()));
        // Loads at once, because the lines below already need the scene's root object.
        SceneLoader::LoadSceneImmediate("ScenarioStage");
        // Done once the new scene stands, so that effects are looked up in this stage and not in
        // that of an earlier test.
        Effect::ResetFinder();
        stage = SceneLoader::GetSceneByName("ScenarioStage")->GetRoot(0);
        // No frame runs in these tests, so the canvas scale is applied by hand. The world
        // rectangle checked below depends on it.
        stage->GetComponent<Platform::Canvas>()->ApplyScaling();
    }
    void TearDown() override {
        // The layers hang on an object of the scene, so their manager goes before the scene does.
        // This also runs after a test that never initialized it.
        NE::LayerManager::Destroy();
        SceneLoader::Reset();
    }
    GameObject* stage = nullptr;
};

TEST_F(ScenarioStageTest, TheWeatherEffectsAreThereAndOff) {
    for (const char* name : {"EffectFire", "EffectRain", "EffectSnow"}) {
        WeatherEmitter* effect = SceneWeather::Find(name);
        ASSERT_NE(effect, nullptr) << name;
        EXPECT_FALSE(effect->IsPlaying()) << name;
    }
    Effect::RainStart(60, 400);
    // Fetched by its path in the scene, so the checks read the particle system itself and not the
    // emitter that the weather lines use.
    auto* rain = stage->Find("Weather/EffectRain")->GetComponent<Platform::ParticleSystem>();
    EXPECT_TRUE(rain->isPlaying());
    EXPECT_EQ(rain->emissionRate, 60);
    // A second effect is started so that the single Stop has to end both.
    Effect::FireStart();
    Effect::Stop();
    EXPECT_FALSE(rain->isPlaying());
    EXPECT_FALSE(SceneWeather::Find("EffectFire")->IsPlaying());
}

TEST_F(ScenarioStageTest, TheLayersCoverTheScreenUnderTheWeather) {
    GameObject* layers = stage->Find("Layers");
    NE::LayerManager::Initialize(layers);
    GameObject* sheet = NE::Sheet::LoadLayer(310, {0, 0, 0, 1});
    // A sheet stretches to its parent, so its rectangle shows that the Layers object itself fills
    // the 960 by 540 screen.
    EXPECT_EQ(sheet->Transform().WorldRect(), (Platform::Rect{0, 0, 960, 540}));
    // Siblings are drawn in order, so the lower index puts the pictures beneath the weather.
    EXPECT_LT(layers->SiblingIndex(), stage->Find("Weather")->SiblingIndex());
}

}  // namespace
}  // namespace Quenbrook::Testing
