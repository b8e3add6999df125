// Tests of the loader base: default names, naming rules, what it opens and closes.
#include "assets/AssetLoader.h"
#include "assets/AssetTestFixture.h"
#include "assets/loaders/PictureLoaders.h"
#include "assets/loaders/SoundLoaders.h"

namespace Quenbrook {
namespace {

using Platform::TextAsset;

// Sets no naming rules, so the defaults apply until a test assigns its own. The name does not
// contain "AssetLoader", so nothing is cut from it and the archive is "plainloader".
class PlainLoader : public AssetLoader {
  public:
    PlainLoader() : AssetLoader("PlainLoader") {}
};

class AssetLoaderTest : public Testing::AssetTest {
  protected:
    void SetUp() override {
        AssetTest::SetUp();
        // The entry is "a-b.txt", while the loader asks for "a-b": assets are found without their
        // extension.
        WriteArchive(ArchiveDir(), "plainloader", EncryptedArchive({{"a-b.txt", Bytes("joined")}}));
        WriteArchive(ArchiveDir(), "one", EncryptedArchive({{"x.txt", Bytes("one")}}));
        WriteArchive(ArchiveDir(), "two", EncryptedArchive({{"x.txt", Bytes("two")}}));
    }
};

TEST(AssetLoaderNameTest, DefaultArchiveNameIsTheClassNameWithoutAssetLoaderInLowerCase) {
    EXPECT_EQ(BGMAssetLoader().assetBundleName, "bgm");
    EXPECT_EQ(SEAssetLoader().assetBundleName, "se");
    EXPECT_EQ(VoiceAssetLoader().assetBundleName, "voice");
    EXPECT_EQ(BackgroundImpl().assetBundleName, "backgroundimpl");
    // The cut is not limited to the end of the name: "MyAssetLoaderX" loses its middle and leaves
    // "myx".
    EXPECT_EQ(AssetLoader::DefaultAssetBundleName("MyAssetLoaderX"), "myx");
}

TEST(AssetLoaderNameTest, DefaultAssetNameKeepsOneIdAndJoinsSeveralWithDashes) {
    VoiceAssetLoader loader;
    EXPECT_EQ(loader.AssetName("v_001"), "v_001");
    EXPECT_EQ(loader.AssetName(AssetLoader::Ids{"a", "b", "c"}), "a-b-c");
    // Without a rule the ids have no influence on the archive name.
    EXPECT_EQ(loader.AssetBundleName(AssetLoader::Ids{"a", "b"}), "voice");
}

TEST_F(AssetLoaderTest, ALoaderWithoutRulesLoadsTheJoinedIdsFromItsOwnArchive) {
    PlainLoader loader;
    EXPECT_EQ(loader.Load<TextAsset>(AssetLoader::Ids{"a", "b"})->text, "joined");
    EXPECT_EQ(loader.loadedAssetBundle, (std::vector<std::string>{"plainloader"}));
}

TEST_F(AssetLoaderTest, RemembersEachOpenedArchiveOnceInFirstOpenedOrder) {
    PlainLoader loader;
    // The id picks the archive and the asset is always "x", so the text that comes back tells
    // which archive was read.
    loader.AssetBundleNameDelegate = [](const AssetLoader::Ids& ids) { return ids[0]; };
    loader.AssetNameDelegate = [](const AssetLoader::Ids&) { return std::string("x"); };
    EXPECT_EQ(loader.Load<TextAsset>("two")->text, "two");
    EXPECT_EQ(loader.Load<TextAsset>("one")->text, "one");
    // Loading from "two" again neither adds a second entry nor moves the first one.
    loader.Load<TextAsset>("two");
    EXPECT_EQ(loader.loadedAssetBundle, (std::vector<std::string>{"two", "one"}));

    auto kept = loader.Load<TextAsset>("one");
    // Closing by name takes the archive out of both the loader's list and the manager's table; the
    // call without a name further down does so for all that remain.
    loader.Unload("one");
    EXPECT_EQ(loader.loadedAssetBundle, (std::vector<std::string>{"two"}));
    EXPECT_EQ(AssetBundleManager::LoadedAssetBundles().count("one"), 0u);
    EXPECT_EQ(kept->text, "one");  // closing keeps loaded assets alive

    loader.Unload();
    EXPECT_TRUE(loader.loadedAssetBundle.empty());
    EXPECT_TRUE(AssetBundleManager::LoadedAssetBundles().empty());
}

TEST_F(AssetLoaderTest, AFailedLoadStillRecordsTheArchiveItOpened) {
    PlainLoader loader;
    // The archive exists but has no such asset, so it is already open when the load fails. It must
    // be on the loader's list, or the Unload below would not close it.
    EXPECT_THROW(loader.Load<TextAsset>("missing"), AssetBundleError);
    EXPECT_EQ(loader.loadedAssetBundle, (std::vector<std::string>{"plainloader"}));
    loader.Unload();
    EXPECT_TRUE(AssetBundleManager::LoadedAssetBundles().empty());
}

}  // namespace
}  // namespace Quenbrook
