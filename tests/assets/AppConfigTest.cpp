// Tests of the build constants: data directories, addresses and the archive cipher settings.
#include <gtest/gtest.h>

#include "assets/AppConfig.h"
#include "data/BuildSettings.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "support/TempDir.h"

namespace {

using Quenbrook::BuildSettings;
using Quenbrook::Platform::Paths;

// Points both data directories into a temporary folder. The settings are reloaded after each
// change of paths, because they are kept once read: without it a test could see values from
// another directory, or leave its own behind.
class AppConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Paths::SetPersistentDataPath(temp.Path() / "user");
        Paths::SetPackagedDataPath(temp.Path() / "content" / "packaged");
        BuildSettings::Reload();
    }
    void TearDown() override {
        Paths::SetPersistentDataPath({});
        Paths::SetPackagedDataPath({});
        BuildSettings::Reload();
    }

    Quenbrook::Testing::TempDir temp;
};

TEST_F(AppConfigTest, DataDirectoriesLieInThePersistentDataDirectory) {
    // The paths are compared in generic form, with forward slashes on each platform.
    EXPECT_EQ(AppConfig::dataPath(), (temp.Path() / "user" / "gamedata").generic_string());
    EXPECT_EQ(AppConfig::assetBundlePath(), (temp.Path() / "user" / "AssetBundles").generic_string());
    EXPECT_EQ(AppConfig::version, "1.0.7");
}

TEST_F(AppConfigTest, ArchiveSecretsAreTheShippedValuesByDefault) {
    // SetUp writes no settings.json, so these are the built-in defaults.
    EXPECT_EQ(AppConfig::assetBundlePassword(), "qWv!8tRz.pLk-3nHs#e");
    EXPECT_EQ(AppConfig::assetBundleSalt(), "Tb7,gu_Pm2oy=Xc5vQ!w");
}

TEST_F(AppConfigTest, AddressesDefaultToFoldersBesideThePackagedData) {
    // The default folders are siblings of the packaged directory: "content/packaged" leads to
    // "content/server" and "content/web".
    EXPECT_EQ(AppConfig::assetBaseUrl(),
              "file://" + (temp.Path() / "content" / "server").generic_string() + "/");
    EXPECT_EQ(AppConfig::webUrl(), "file://" + (temp.Path() / "content" / "web").generic_string() + "/");
}

TEST_F(AppConfigTest, SettingsReplaceAddressesAndSecretsAndAddressesEndInASlash) {
    // SetUp only names this directory; it is created here to hold settings.json.
    std::filesystem::create_directories(temp.Path() / "content" / "packaged");
    Quenbrook::Platform::WriteAllTextAtomic(temp.Path() / "content" / "packaged" / "settings.json",
                                            R"({"assetBaseUrl": "https://assets.example.org",
                                                "webUrl": "https://www.example.org/",
                                                "archivePassword": "other", "archiveSalt": "salted"})");
    // The settings were read in SetUp, before the file existed, so the new values show up only
    // after another reload.
    BuildSettings::Reload();
    // A missing final slash is added, and one that is already there, as in the web address below,
    // is not doubled.
    EXPECT_EQ(AppConfig::assetBaseUrl(), "https://assets.example.org/");
    EXPECT_EQ(AppConfig::webUrl(), "https://www.example.org/");
    EXPECT_EQ(AppConfig::assetBundlePassword(), "other");
    EXPECT_EQ(AppConfig::assetBundleSalt(), "salted");
}

}  // namespace
