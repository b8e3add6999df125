// The layer tests' archives and surface.
#include "engine/layer/LayerFixture.h"

#include <tuple>

#include <SDL_image.h>

#include "assets/AssetLoaderRules.h"
#include "engine/layer/Background.h"
#include "engine/layer/Character.h"
#include "engine/layer/Cutin.h"
#include "engine/layer/Goods.h"
#include "engine/layer/LayerManager.h"
#include "engine/layer/LayerPictures.h"
#include "engine/layer/Steel.h"
#include "platform/object/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiComponents.h"
#include "support/SolidPng.h"

namespace Quenbrook::Testing {

namespace {

// A character template: the body and three parts, each an image control named after it.
const char* CHARACTER_TEMPLATE = R"({ "objects": [ { "name": "c_0001", "children": [
    { "name": "body", "components": [ { "type": "Image", "raycastTarget": false } ] },
    { "name": "eyebrow", "anchoredPosition": [0, 30], "components": [ { "type": "Image" } ] },
    { "name": "eye", "anchoredPosition": [0, 20], "components": [ { "type": "Image" } ] },
    { "name": "mouth", "anchoredPosition": [0, 5], "components": [ { "type": "Image" } ] } ] } ] })";

}  // namespace

// Prepares a complete small world for a layer test: clean shared state, naming rules, encrypted
// archives, tables, and a surface handed to the layer manager. The loaders, their tables and the
// picture store are shared by the whole process, so SetUp and TearDown both reset them and no test
// depends on the one before. The archives go through Archive, and the tables through Tables, which
// packs them into the archive "data". A test can call either again to change what the next load
// finds.
void LayerTest::SetUp() {
    AssetTest::SetUp();
    Platform::SceneLoader::Reset();
    // The component registry is global, so the controls are registered by the first test only.
    if (!Platform::ComponentRegistry::Global().Contains("Image")) {
        Platform::RegisterUiComponents(Platform::ComponentRegistry::Global());
    }
    NE::LayerPictures::Reset();
    NE::Character::ResetTables();
    NE::Goods::ResetTable();
    AssetLoaderRules::Install(NE::Background::I(), AssetLoaderRules::Background());
    AssetLoaderRules::Install(NE::Character::I(), AssetLoaderRules::Character());
    AssetLoaderRules::Install(NE::Cutin::I(), AssetLoaderRules::Cutin());
    AssetLoaderRules::Install(NE::Steel::I(), AssetLoaderRules::Steel());

    // Colours are given as alpha, red, green, blue: 0xFFFF0000 is opaque red and 0xFF0000FF opaque
    // blue.
    Archive("background/b01", {{"b01.png", Png(96, 54, 0xFFFF0000u)}});
    Archive("background/b02", {{"b02.png", Png(80, 40, 0xFF0000FFu)}});
    Archive("character/c_0001_01", {{"c_0001_01.png", Png(40, 80)}});
    // This character has a picture but no row in the parts table below.
    Archive("character/c_0006_01", {{"c_0006_01.png", Png(30, 60)}});
    Archive("character/c_0007_01", {{"c_0007_01.png", Png(30, 60)}});
    Archive("character/c_0008_01", {{"c_0008_01.png", Png(30, 60)}});
    Archive("character_prefab", {{"c_0001.template.json", Bytes(CHARACTER_TEMPLATE)}});
    // A part picture is named after its control and a two-digit number, so the code 1-2-3 asks for
    // eyebrow_01, eye_02 and mouth_03. The gaps matter to the failure tests: there is no eye_09.
    Archive("character_parts_0001", {{"eyebrow_01.png", Png(12, 4)},
                                     {"eye_01.png", Png(14, 6)},
                                     {"eye_02.png", Png(14, 7)},
                                     {"mouth_01.png", Png(8, 3)},
                                     {"mouth_03.png", Png(9, 4)}});
    Archive("cutin/cutin_05", {{"cutin_05.png", Png(120, 30)}});
    Archive("steel/st_001_02", {{"st_001_02.png", Png(64, 36)}});
    // c_0007_01 names a template that does not exist, c_0008_01 a parts archive that does not.
    Tables({{"character_parts",
             "c_0001_01\tc_0001\t0001\teyebrow/eye/mouth\t1-1-1\n"
             "c_0007_01\tc_0007\t0001\teyebrow/eye/mouth\t1-1-1\n"
             "c_0008_01\tc_0001\t0008\teyebrow/eye/mouth\t1-1-1\n"},
            {"character_adjust", "c_0001_01@2\t-150\t0.8\n"}});

    canvas = Platform::GameObject::Create("Canvas");
    // Layers are created on the surface given here, so this precedes any load.
    NE::LayerManager::Initialize(canvas);
}

void LayerTest::TearDown() {
    // The layers go first, while the scene and the loaders they came from are still in place; the
    // base, which was set up first, is taken down last.
    NE::LayerManager::Destroy();
    Platform::SceneLoader::Reset();
    NE::Background::I().Unload();
    NE::Character::I().Unload();
    NE::Cutin::I().Unload();
    NE::Steel::I().Unload();
    NE::LayerPictures::Reset();
    NE::Character::ResetTables();
    NE::Goods::ResetTable();
    AssetTest::TearDown();
}

std::vector<uint8_t> LayerTest::Png(int width, int height, uint32_t argb) {
    return SolidPng(width, height, argb);
}

void LayerTest::Archive(const std::string& name, const std::map<std::string, std::vector<uint8_t>>& entries) {
    // Encrypting is the slow part of the set-up; an archive of the same entries is encrypted once.
    using Entries = std::map<std::string, std::vector<uint8_t>>;
    // Lives as long as the process, so the tests share it. It keeps one version for each archive
    // name.
    static std::map<std::string, std::pair<Entries, std::vector<uint8_t>>> encrypted;
    auto found = encrypted.find(name);
    // The entries are compared as well as the name. When Tables changes a text, "data" comes with
    // other bytes, is encrypted again and replaces the stored version.
    if (found == encrypted.end() || found->second.first != entries) {
        found = encrypted.insert_or_assign(name, std::make_pair(entries, EncryptedArchive(entries))).first;
    }
    // Written on each call, even when the encrypted bytes were already at hand, so the file on
    // disk matches the entries just given.
    WriteArchive(ArchiveDir(), name, found->second.second);
}

void LayerTest::Tables(const std::map<std::string, std::string>& changed) {
    // The changes are merged into the member, so a table given earlier in the same test stays
    // until its own name is given again. Passing only character_adjust leaves character_parts as
    // it was.
    for (const auto& [asset, text] : changed) {
        tables[asset] = text;
    }
    std::map<std::string, std::vector<uint8_t>> entries;
    for (const auto& [asset, text] : tables) {
        entries[asset + ".txt"] = Bytes(text);
    }
    // An archive that is already loaded would go on answering with the old texts, so it is dropped
    // before the new one is written. The parsed tables are reset below for the same reason.
    AssetBundleManager::UnloadAssetBundle("data", false);
    Archive("data", entries);
    NE::Character::ResetTables();
    NE::Goods::ResetTable();
}

Platform::Image* LayerTest::ImageOf(Platform::GameObject* object, const std::string& child) {
    // Gives null both when there is no such child and when the child has no image. With a child
    // name, `object` itself must not be null.
    Platform::GameObject* holder = child.empty() ? object : object->Find(child);
    return holder == nullptr ? nullptr : holder->GetComponent<Platform::Image>();
}

}  // namespace Quenbrook::Testing
