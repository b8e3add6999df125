// The demo game's characters: every portrait with parts dresses its template in every expression, and the
// parts land on the face. Needs the built content; the frame is written to the build's test output.
#include <filesystem>

#include <gtest/gtest.h>

#include "assets/AppConfig.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetLoaderRules.h"
#include "engine/layer/Background.h"
#include "engine/layer/Character.h"
#include "engine/layer/CharacterTables.h"
#include "engine/layer/LayerManager.h"
#include "engine/layer/LayerPictures.h"
#include "platform/object/GameObject.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiRenderer.h"

namespace Quenbrook::Testing {
namespace {

namespace fs = std::filesystem;
namespace NE = Quenbrook::NovelEngine;
using Platform::GameObject;

class DemoCharactersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(Archives() / "character_prefab")) {
            GTEST_SKIP() << "build the content target first";
        }
        AssetBundleManager::UnloadAssetBundle(std::nullopt, false);
        AssetBundleManager::assetBundlePath = Archives().string();
        AssetBundleManager::password = AppConfig::assetBundlePassword();
        AssetBundleManager::salt = AppConfig::assetBundleSalt();
        Platform::SceneLoader::Reset();
        if (!Platform::ComponentRegistry::Global().Contains("Image")) {
            Platform::RegisterUiComponents(Platform::ComponentRegistry::Global());
        }
        AssetLoaderRules::Install(NE::Background::I(), AssetLoaderRules::Background());
        AssetLoaderRules::Install(NE::Character::I(), AssetLoaderRules::Character());
        NE::Character::ResetTables();
        NE::LayerPictures::Reset();
        // The scenario screen's surface: a canvas at the design size with the layers stretched over it.
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<Platform::Canvas>();
        GameObject* layers = GameObject::Create("Layers", root);
        layers->Transform().StretchToParent();
        NE::LayerManager::Initialize(layers);
    }
    void TearDown() override {
        NE::LayerManager::Destroy();
        Platform::SceneLoader::Reset();
        NE::Background::I().Unload();
        NE::Character::I().Unload();
        NE::LayerPictures::Reset();
        NE::Character::ResetTables();
        AssetBundleManager::UnloadAssetBundle(std::nullopt, false);
        AssetBundleManager::assetBundlePath = "/";
    }
    static fs::path Archives() { return fs::path(QB_BUILD_DIR) / "content" / "packaged" / "Android"; }
};

TEST_F(DemoCharactersTest, EveryPortraitWithPartsShowsEveryExpression) {
    int rows = 0;
    for (const auto& [imgCode, row] : NE::CharacterTables::Parts()) {
        for (const char* code : {"", "1-1-1-0-0", "2-2-2-1-1", "1/2/1/0/1"}) {
            EXPECT_NO_THROW(NE::Character::LoadLayer(303, imgCode, 1, 0, code, 1)) << imgCode << " " << code;
        }
        ++rows;
    }
    EXPECT_EQ(rows, 10);  // two outfits of each of the five
}

TEST_F(DemoCharactersTest, ThePartsLieOnTheFace) {
    NE::Background::LoadLayer("1", 1);
    NE::Character::LoadLayer(303, "c_0001_01", 1, -3, "1-1-1-0-0", 1);
    NE::Character::LoadLayer(304, "c_0002_01", 1, 3, "2-2-2-1-1", 1);
    NE::LayerManager::UpdateSort();
    Platform::OffscreenRenderer target(960, 540);
    Platform::UiRenderer renderer(target);
    const std::vector<GameObject*> roots = Platform::SceneLoader::AllRootObjects();
    for (GameObject* root : roots) {
        if (auto* canvas = root->GetComponent<Platform::Canvas>()) {
            canvas->ApplyScaling();
        }
    }
    renderer.Render(roots);
    const fs::path out = fs::path(QB_BUILD_DIR) / "test-output" / "layers";
    fs::create_directories(out);
    target.SavePng(out / "demo_characters.png");

    // The lower part of the left eye (x 32, y 17 of the 110 x 22 eye picture): dark when the eyes are open
    // (1), skin when they are closed (2).
    const auto pixelAt = [&](float layer) {
        const Platform::RectTransform& eye = NE::LayerManager::Get(layer)->Find("eye")->Transform();
        const Platform::Vector2 world = eye.LocalToWorld({32 - 55, 11 - 17});
        return target.ReadPixel(int(world.x), int(540 - world.y));
    };
    const Platform::Rgb open = pixelAt(303);
    const Platform::Rgb closed = pixelAt(304);
    EXPECT_LT(open.r, 0x60) << "eye_01 drawn at its place on the face";
    EXPECT_GT(closed.r, 0xC0) << "skin above the closed eye";
}

}  // namespace
}  // namespace Quenbrook::Testing
