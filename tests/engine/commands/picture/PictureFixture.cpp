// The picture fixture's archives and look-ups.
#include "engine/commands/picture/PictureFixture.h"

#include <tuple>

#include <SDL_image.h>

#include "app/localization/TextAssets.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetLoaderRules.h"
#include "data/Cryptography.h"
#include "engine/NovelException.h"
#include "engine/layer/Background.h"
#include "engine/layer/Character.h"
#include "engine/layer/Cutin.h"
#include "engine/layer/LayerManager.h"
#include "engine/layer/LayerPictures.h"
#include "engine/layer/Steel.h"
#include "platform/archive/ArchiveWriter.h"
#include "platform/core/Files.h"
#include "platform/object/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiComponents.h"
#include "support/SolidPng.h"

namespace Quenbrook::Testing {

namespace {

// One pair serves both sides: Archive encrypts with it and SetUp hands it to AssetBundleManager,
// so the two have to stay equal for the archives to open.
constexpr const char* PASSWORD = "picture-test-password";
constexpr const char* SALT = "picture-test-salt";

// Body and three face parts, each an image control named after it.
constexpr const char* CHARACTER_TEMPLATE = R"({ "objects": [ { "name": "c_0001", "children": [
    { "name": "body", "components": [ { "type": "Image" } ] },
    { "name": "eyebrow", "components": [ { "type": "Image" } ] },
    { "name": "eye", "components": [ { "type": "Image" } ] },
    { "name": "mouth", "components": [ { "type": "Image" } ] } ] } ] })";

// The text goes into the archive without a terminating zero, since the view ends before it.
std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

}  // namespace

// Much of what is set here belongs to the whole process: the bundle manager, the loaders, the
// picture and table caches and the scene. Each is put into a known state before the archives are
// written, so a test does not depend on the one before it.
void PictureFixture::SetUp() {
    // Before the interpreter fixture makes the layers' surface in the scene.
    Platform::SceneLoader::Reset();
    InterpreterFixture::SetUp();
    // Lets go of loaded bundles before the path, password and salt change, so nothing loaded from
    // another test's folder is served under the same name.
    AssetBundleManager::UnloadAssetBundle(std::nullopt, false);
    AssetBundleManager::assetBundlePath = archives.Path().generic_string();
    AssetBundleManager::password = PASSWORD;
    AssetBundleManager::salt = SALT;
    // The registry is global and outlives a test, so the control types are registered once per
    // process. The character template names the type "Image" and can't be built without it.
    if (!Platform::ComponentRegistry::Global().Contains("Image")) {
        Platform::RegisterUiComponents(Platform::ComponentRegistry::Global());
    }
    NE::LayerPictures::Reset();
    NE::Character::ResetTables();
    // The rules tell the four shared loaders how to find their archives and pictures. TearDown
    // unloads the same four.
    AssetLoaderRules::Install(NE::Background::I(), AssetLoaderRules::Background());
    AssetLoaderRules::Install(NE::Character::I(), AssetLoaderRules::Character());
    AssetLoaderRules::Install(NE::Cutin::I(), AssetLoaderRules::Cutin());
    AssetLoaderRules::Install(NE::Steel::I(), AssetLoaderRules::Steel());

    Archive("background/b01", {{"b01.png", Png(96, 54, 0xFFFF0000u)}});
    Archive("background/b02", {{"b02.png", Png(96, 54, 0xFF0000FFu)}});
    // This picture has a row in the character_parts table, which leads to the template c_0001 and
    // the parts archive 0001. c_0006_01 has no row and is shown as a single image.
    Archive("character/c_0001_01", {{"c_0001_01.png", Png(40, 80, 0xFF808080u)}});
    Archive("character/c_0006_01", {{"c_0006_01.png", Png(30, 60, 0xFF406080u)}});
    Archive("character_prefab", {{"c_0001.template.json", Bytes(CHARACTER_TEMPLATE)}});
    // Eye and mouth come in two versions so that a test can see a change of parts: "1-2-1" must
    // show eye_02, while the default "1-1-1" shows eye_01.
    Archive("character_parts_0001", {{"eyebrow_01.png", Png(12, 4, 0xFF000000u)},
                                     {"eye_01.png", Png(14, 6, 0xFF000000u)},
                                     {"eye_02.png", Png(14, 7, 0xFF000000u)},
                                     {"mouth_01.png", Png(8, 3, 0xFF000000u)},
                                     {"mouth_02.png", Png(9, 4, 0xFF000000u)}});
    Archive("cutin/cutin_01", {{"cutin_01.png", Png(120, 30, 0xFFFFFFFFu)}});
    Archive("steel/st_001_01_01", {{"st_001_01_01.png", Png(64, 36, 0xFF00FF00u)}});
    // The map is searched when a table is asked for, not here, so a derived class may add or
    // replace tables after this SetUp, as DemoPictureLinesTest does. Another bundle or an unknown
    // table gives no text.
    Text::TextAssets::SetReader([this](const std::string& bundle, const std::string& asset) {
        const auto found = tables.find(asset);
        return bundle == "data" && found != tables.end() ? std::optional<std::string>(found->second)
                                                         : std::nullopt;
    });
}

// The interpreter and its layers go first, then the loaders and caches behind their pictures, and
// the bundles last.
void PictureFixture::TearDown() {
    InterpreterFixture::TearDown();
    NE::Background::I().Unload();
    NE::Character::I().Unload();
    NE::Cutin::I().Unload();
    NE::Steel::I().Unload();
    NE::LayerPictures::Reset();
    NE::Character::ResetTables();
    Platform::SceneLoader::Reset();
    AssetBundleManager::UnloadAssetBundle(std::nullopt, false);
    // Points away from this test's temporary folder, so a later load can't look there.
    AssetBundleManager::assetBundlePath = "/";
}

// Contains is asked first, so looking up an absent layer ends in null and does not reach Get.
Platform::GameObject* PictureFixture::LayerObject(float index) {
    return NE::LayerManager::Contains(index) ? NE::LayerManager::Get(index) : nullptr;
}

Platform::Image* PictureFixture::FirstImage(float index) {
    Platform::GameObject* object = LayerObject(index);
    return object == nullptr ? nullptr : object->GetComponentInChildren<Platform::Image>(true);
}

// -1 lies outside the range of an alpha, so a missing layer can't pass for an invisible one, which
// reads 0.
float PictureFixture::Alpha(float index) {
    Platform::Image* image = FirstImage(index);
    return image == nullptr ? -1.0f : image->color.a;
}

// Keeps the order of the layer manager's own map, so an ElementsAre on the result checks the
// stacking order as well as the set of layers.
std::vector<float> PictureFixture::Indexes() {
    std::vector<float> indexes;
    for (const auto& entry : NE::LayerManager::Layers()) {
        indexes.push_back(entry.first);
    }
    return indexes;
}

std::string PictureFixture::Data(float index) {
    return NE::LayerManager::GetData(index);
}

std::string PictureFixture::Effect(float index) {
    return NE::LayerManager::GetEffect(index);
}

// Turns false as soon as the line has completed, also when tweens it started are still playing, as
// in an auto-play update.
bool PictureFixture::Running() {
    return NE::NovelManager::GetCommandState() == NE::NovelManager::CommandState::EXECUTE;
}

// Start stands outside the try, so only an error raised while the line is played counts. The
// checks below it run in either case and prove that the line failed before it changed a layer or
// the history.
void PictureFixture::ExpectLineError(const std::string& line, const std::string& message) {
    Start({line});
    try {
        NE::NovelManager::Play();
        ADD_FAILURE() << "no error: " << line;
    } catch (const NE::ScriptDataException& error) {
        EXPECT_EQ(error.what(), message) << line;
    }
    EXPECT_TRUE(NE::LayerManager::Layers().empty()) << line;
    EXPECT_TRUE(Ctx().history.Empty()) << line;
}

std::vector<std::vector<std::string>> PictureFixture::UndoOf(int line) {
    std::vector<std::vector<std::string>> entries;
    for (const std::vector<std::string>& entry : Ctx().history.ToArray()) {
        if (entry[0] == std::to_string(line)) {
            entries.emplace_back(entry.begin() + 1, entry.end());
        }
    }
    return entries;
}

std::vector<uint8_t> PictureFixture::Png(int width, int height, uint32_t argb) {
    return SolidPng(width, height, argb);
}

void PictureFixture::Archive(const std::string& name,
                             const std::map<std::string, std::vector<uint8_t>>& entries) {
    // Encrypting is the slow part of the set-up: an archive of the same entries is encrypted once.
    using Entries = std::map<std::string, std::vector<uint8_t>>;
    // Shared by all tests of the process and keyed by archive name. The entries are kept beside
    // the encrypted bytes to tell whether the name still means the same content.
    static std::map<std::string, std::pair<Entries, std::vector<uint8_t>>> encrypted;
    auto found = encrypted.find(name);
    // A name used again with other entries is encrypted anew and replaces the stored one, so a
    // test can't get another test's content. Password and salt are constants and need no place in
    // the comparison.
    if (found == encrypted.end() || found->second.first != entries) {
        Platform::ArchiveWriter writer;
        for (const auto& [entry, bytes] : entries) {
            writer.Add(entry, bytes);
        }
        const std::vector<uint8_t> bytes = Security::Cryptography::Encrypt(writer.Finish(), PASSWORD, SALT);
        found = encrypted.insert_or_assign(name, std::make_pair(entries, bytes)).first;
    }
    // The file is written for every test, since each fixture has its own folder. Names such as
    // "background/b01" contain a directory, which has to exist before the write.
    const std::filesystem::path file = archives.Path() / name;
    std::filesystem::create_directories(file.parent_path());
    Platform::WriteAllBytesAtomic(file, found->second.second);
}

}  // namespace Quenbrook::Testing
