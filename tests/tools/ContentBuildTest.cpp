// Tests of the built content: every packaged archive, the server's archives and their list, read as the game
// reads them.
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "assets/AppConfig.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetLoaderRules.h"
#include "assets/PackagedArchives.h"
#include "assets/loaders/PictureLoaders.h"
#include "data/Cryptography.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "support/TempDir.h"

namespace Quenbrook {
namespace {

namespace fs = std::filesystem;

// Works on the output of the content build rather than on files made by the test, so that target
// has to be built first.
class ContentBuildTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::is_directory(Content())) << "build the content target first: " << Content();
    }

    // The loaders' state is static and would leak into the next test. Routines are stopped first,
    // so that none is still working with archives or paths while those are reset.
    void TearDown() override {
        Platform::Routines::StopAll();
        AssetBundleManager::UnloadAssetBundle(std::nullopt, false);
        AssetBundleManager::assetBundlePath = "/";
        Platform::Paths::SetPackagedDataPath({});
    }

    static fs::path Content() { return fs::path(QB_BUILD_DIR) / "content"; }
    static fs::path Server() {
        return Content() / "server" / "assets" / std::string(AppConfig::version) / "android";
    }

    // Returns null, with a test failure added, when decryption fails; callers check the pointer
    // before using the archive.
    static std::unique_ptr<Platform::Archive> Open(const fs::path& file, const std::string& name) {
        auto plain = Security::Cryptography::Decrypt(
            Platform::ReadAllBytes(file), AppConfig::assetBundlePassword(), AppConfig::assetBundleSalt());
        if (!plain) {
            ADD_FAILURE() << file << " does not decrypt";
            return nullptr;
        }
        return Platform::Archive::Open(std::move(*plain), name);
    }
};

TEST_F(ContentBuildTest, EveryPackagedArchiveExistsAndOpensWithAnAsset) {
    for (const std::string& name : PackagedArchiveNames()) {
        const fs::path file = Content() / "packaged" / "Android" / name;
        // ASSERT stops at the first absent archive, because the next step reads the file.
        ASSERT_TRUE(fs::is_regular_file(file)) << file;
        auto archive = Open(file, name);
        ASSERT_NE(archive, nullptr);
        EXPECT_FALSE(archive->GetAllAssetNames().empty()) << name;
    }
}

TEST_F(ContentBuildTest, TheServerListNamesEveryServedArchiveWithItsSize) {
    const auto list = nlohmann::json::parse(Platform::ReadAllText(Server() / "asset_list.json"));
    std::set<std::string> listed;
    for (const auto& item : list.at("fileList")) {
        const std::string name = item.at("name");
        listed.insert(name);
        // A listed file that does not exist makes file_size throw, which also fails the test.
        EXPECT_EQ(item.at("size").get<uintmax_t>(), fs::file_size(Server() / name)) << name;
        EXPECT_FALSE(item.at("hash").get<std::string>().empty());
        // Opening each served archive shows that it decrypts with the game's own password and
        // salt, not merely that it is there.
        EXPECT_NE(Open(Server() / name, name), nullptr);
    }
    std::set<std::string> served;
    for (const auto& entry : fs::recursive_directory_iterator(Server())) {
        // The list lies in the folder it describes but has no entry for itself.
        if (entry.is_regular_file() && entry.path().filename() != "asset_list.json") {
            // Made relative with forward slashes to match the form of the listed names, as in
            // "background/b03".
            served.insert(entry.path().lexically_relative(Server()).generic_string());
        }
    }
    // Equality works both ways: it catches a served file missing from the list as well as a listed
    // one that is not served. A name listed twice would go unnoticed, since both are sets.
    EXPECT_EQ(listed, served);
    for (const std::string& name : PackagedArchiveNames()) {
        EXPECT_EQ(served.count(name), 0u) << name << " is packaged and should not be downloaded too";
    }
}

TEST_F(ContentBuildTest, CopiedOutPackagedArchivesServeTheLoadersPictures) {
    Testing::TempDir temp;
    Platform::Paths::SetPackagedDataPath(Content() / "packaged");
    // Points the manager at an empty temporary folder, so the archives loaded below must have come
    // from the packaged data. Path, password and salt have to be set before the routine starts.
    AssetBundleManager::assetBundlePath = (temp.Path() / "AssetBundles").generic_string();
    AssetBundleManager::password = AppConfig::assetBundlePassword();
    AssetBundleManager::salt = AppConfig::assetBundleSalt();
    bool done = false;
    Platform::Routines::Start(AssetBundleManager::InitializeStreamingAsset(
        PackagedArchiveNames(), [&] { done = true; }, true));
    // Allows at most one frame per archive, so a routine that stalls ends the loop and fails the
    // check below instead of hanging.
    for (size_t frame = 0; frame < PackagedArchiveNames().size() && !done; ++frame) {
        Platform::Routines::ResumeFrame();
    }
    EXPECT_TRUE(done);

    BackgroundImpl background;
    // The rules must be installed before Load, which is given the short key "1" here.
    AssetLoaderRules::Install(background, AssetLoaderRules::Background());
    auto b01 = background.Load<Platform::SpriteAsset>("1");
    EXPECT_EQ(b01->format, "png");
    EXPECT_EQ(b01->width, 960);
    EXPECT_EQ(b01->height, 540);
    CharacterImpl character;
    AssetLoaderRules::Install(character, AssetLoaderRules::Character());
    EXPECT_EQ(character.Load<Platform::SpriteAsset>("c_0001_01")->height, 800);

    // Both loaders have to let go of their archives; one still held would show up in the manager's
    // list.
    background.Unload();
    character.Unload();
    EXPECT_TRUE(AssetBundleManager::LoadedAssetBundles().empty());
}

}  // namespace
}  // namespace Quenbrook
