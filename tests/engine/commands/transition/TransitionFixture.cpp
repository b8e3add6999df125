// The transition fixture's world: archive, surfaces, camera and drawing.
#include "engine/commands/transition/TransitionFixture.h"

#include <filesystem>
#include <map>
#include <vector>

#include <SDL_image.h>

#include "assets/AssetBundleManager.h"
#include "data/Cryptography.h"
#include "engine/layer/LayerManager.h"
#include "platform/archive/ArchiveWriter.h"
#include "platform/core/Files.h"
#include "platform/object/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace Quenbrook::Testing {

namespace {

using Platform::GameObject;

// Builds a small drawable world for the transition tests and reads it back as pixels. SetUp points
// the static asset manager at a temporary directory, writes an encrypted archive there and places
// a white canvas under the layers, so white means uncovered. Draw renders the scene into the
// offscreen frame, and SlitRow and RowsAre sample that frame. RowsAre does not draw, so Draw has
// to come before it. The same password and salt encrypt the archive and configure the manager, and
// the two uses must agree.
constexpr const char* PASSWORD = "test-password";
constexpr const char* SALT = "test-salt-value";

std::vector<uint8_t> Png(const std::filesystem::path& scratch, int width, int height) {
    // The picture is plain white, so the black seen in the shutter tests does not come from its
    // pixels.
    const auto texture = Platform::Texture::Solid(width, height, 0xFFFFFFFFu, "picture");
    const std::filesystem::path file = scratch / "picture.png";
    // EXPECT rather than ASSERT, since gtest's fatal assertions need a function that returns void.
    EXPECT_EQ(IMG_SavePNG(texture->Surface(), file.c_str()), 0);
    return Platform::ReadAllBytes(file);
}

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

}  // namespace

void TransitionFixture::SetUp() {
    // Has to run first: Surface() below looks up the canvas by an id from the base fixture.
    InterpreterFixture::SetUp();
    // The manager's state is static, so bundles held from an earlier test are dropped before the
    // path changes.
    AssetBundleManager::UnloadAssetBundle(std::nullopt, false);
    AssetBundleManager::assetBundlePath = (temp.Path() / "AssetBundles").generic_string();
    AssetBundleManager::password = PASSWORD;
    AssetBundleManager::salt = SALT;
    WriteTransitionArchive();

    // The layers' surface covers the 960 x 540 screen.
    Surface()->AddComponent<Platform::Canvas>().sortingOrder = 0;
    GameObject* backdrop = GameObject::Create("Backdrop");
    backdrop->AddComponent<Platform::Canvas>().sortingOrder = -1;
    GameObject* white = GameObject::Create("White", backdrop);
    white->Transform().StretchToParent();
    white->AddComponent<Platform::Image>().color = Platform::Color::White();
    backdropId = backdrop->Id();
    cameraId = GameObject::Create("Main Camera")->AddComponent<Platform::Camera>().gameObject().Id();
}

void TransitionFixture::TearDown() {
    // Objects are kept by id, not by pointer: one that a test has already destroyed gives null
    // here and is skipped.
    for (uint64_t id : {cameraId, backdropId}) {
        if (GameObject* object = GameObject::FromId(id)) {
            GameObject::DestroyImmediate(object);
        }
    }
    InterpreterFixture::TearDown();
    AssetBundleManager::UnloadAssetBundle(std::nullopt, false);
    // The path is static too and would otherwise still name this test's temporary directory.
    AssetBundleManager::assetBundlePath = "/";
}

void TransitionFixture::WriteTransitionArchive(bool withPicture, bool withMaterial) {
    // Drops the loaded copy, so that a test which rewrites the archive midway reads the new file
    // on its next load.
    AssetBundleManager::UnloadAssetBundle(std::nullopt, false);
    Platform::ArchiveWriter writer;
    if (withPicture) {
        writer.Add("transition_001.png", Png(temp.Path(), 960, SHUTTER_HEIGHT));
    }
    if (withMaterial) {
        // The wipe command asks for the first name; a Slit made with empty names falls back to the
        // second.
        for (const char* name : {"SlitMaterial001", "slit"}) {
            writer.Add(std::string(name) + ".material.json",
                       Bytes(R"({"shader": "Slit", "floats": {"_Split": 10, "_AnimTime": 0}})"));
        }
    }
    // Keeps one entry in the archive even when both flags are false.
    writer.Add("placeholder.txt", Bytes("-"));
    const std::filesystem::path file = temp.Path() / "AssetBundles" / "transition";
    std::filesystem::create_directories(file.parent_path());
    Platform::WriteAllBytesAtomic(file, Security::Cryptography::Encrypt(writer.Finish(), PASSWORD, SALT));
}

GameObject* TransitionFixture::Surface() const {
    return GameObject::FromId(canvasId);
}

GameObject* TransitionFixture::PlainLayer(float index, Platform::Vector3 position) {
    GameObject* layer = NE::LayerManager::Get<Platform::Image>(NE::LayerItem::CHARACTER, index);
    layer->Transform().SetLocalPosition(position);
    return layer;
}

void TransitionFixture::Draw() {
    renderer.Render(Platform::SceneLoader::AllRootObjects());
}

std::string TransitionFixture::SlitRow(int bands) {
    Draw();
    std::string row;
    const float band = 960.0f / float(bands);
    for (int i = 0; i < bands; ++i) {
        for (int quarter = 0; quarter < 4; ++quarter) {
            // The centre of a quarter. With 4 bands, band 1 and quarter 2 give 240 + 240 * 2.5 / 4
            // = 390. An edge at half a band falls between two samples, so it does not blur the
            // result.
            const int x = int(band * float(i) + band * (float(quarter) + 0.5f) / 4);
            row += IsBlack(x, 270) ? '#' : IsWhite(x, 270) ? '.' : '?';
        }
    }
    return row;
}

bool TransitionFixture::RowsAre(int top, int bottom, bool (TransitionFixture::*look)(int, int) const) const {
    for (int y = top; y <= bottom; ++y) {
        // Every seventh column is enough for full-width shapes, and 7 * 137 = 959 puts the last
        // sample on the right border.
        for (int x = 0; x < 960; x += 7) {
            if (!(this->*look)(x, y)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace Quenbrook::Testing
