// Tests of the archive table: opening, serving, closing and the errors of each.
#include "assets/AssetBundleManager.h"
#include "assets/AssetTestFixture.h"
#include "platform/archive/ArchiveTestData.h"
#include "platform/archive/SafeRelativePath.h"
#include "support/LogCapture.h"

namespace Quenbrook {
namespace {

using Platform::SpriteAsset;
using Platform::TextAsset;

// Puts two encrypted archives on disk before each test: "data" with two texts and "background/b01"
// with one picture. Opening one through AssetBundleManager adds it to a static table, which later
// calls use instead of the file. Files inside carry an extension, but assets are asked for without
// it: "localize_text.txt" is served as "localize_text".
class AssetBundleManagerTest : public Testing::AssetTest {
  protected:
    void SetUp() override {
        AssetTest::SetUp();
        WriteArchive(ArchiveDir(), "data",
                     EncryptedArchive({{"localize_text.txt", Bytes("0000-0001\tはい")},
                                       {"story_01_002.txt", Bytes("1\tfile")}}));
        // The slash in an archive name is a directory separator below the archive directory.
        WriteArchive(ArchiveDir(), "background/b01",
                     EncryptedArchive({{"b01.png", Testing::PngHeader(960, 540)}}));
    }

    // Builds the path in the form in which the error messages print it.
    std::string File(const std::string& name) const {
        return AssetBundleManager::assetBundlePath + "/" + name;
    }

    // Returns the message of whatever std::exception the action throws, or "no error" if it
    // returns normally, so a call that wrongly succeeds shows up as a text mismatch.
    static std::string ErrorOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const std::exception& error) {
            return error.what();
        }
        return "no error";
    }
};

TEST_F(AssetBundleManagerTest, OpensAnArchiveOnceAndServesItFromTheTable) {
    Platform::Archive& first = AssetBundleManager::LoadAssetBundle("data");
    std::filesystem::remove(ArchiveDir() / "data");  // a second read would now fail
    // Equal addresses show that the second call returns the very archive held in the table, not a
    // newly opened one.
    EXPECT_EQ(&AssetBundleManager::LoadAssetBundle("data"), &first);
    EXPECT_EQ(AssetBundleManager::LoadedAssetBundles().count("data"), 1u);
    EXPECT_EQ(AssetBundleManager::LoadAsset<TextAsset>("data", "localize_text")->text, "0000-0001\tはい");
}

TEST_F(AssetBundleManagerTest, AfterUnloadTheFileIsReadAgain) {
    AssetBundleManager::LoadAssetBundle("data");
    EXPECT_TRUE(AssetBundleManager::UnloadAssetBundle("data", false));
    std::filesystem::remove(ArchiveDir() / "data");
    // Unloading dropped the table entry, so this call goes back to the disk, where the file is now
    // gone.
    EXPECT_EQ(ErrorOf([] { AssetBundleManager::LoadAssetBundle("data"); }),
              "not found asset bundle. name=data,file=" + File("data"));
}

TEST_F(AssetBundleManagerTest, LogsTheOpeningTimeAndTheListing) {
    AssetLog::enableElapsedTime = true;
    Testing::LogCapture capture;
    AssetBundleManager::LoadAssetBundle("data");
    // The comparison stops before the measured time, which differs from run to run.
    EXPECT_TRUE(capture.Contains("[AssetBundleManager::LoadAssetBundle] : name=data : elapsed time = "));
    EXPECT_TRUE(capture.Contains("[AssetBundleManager] : data\n  localize_text.txt\n  story_01_002.txt\n"));
}

TEST_F(AssetBundleManagerTest, TheOpeningTimeIsLoggedOnlyWhenTimingsAreSwitchedOn) {
    Testing::LogCapture capture;
    AssetBundleManager::LoadAssetBundle("data");
    EXPECT_EQ(capture.Count("elapsed time"), 0u);
    // The listing of the archive's files does not depend on the timing switch.
    EXPECT_TRUE(capture.Contains("[AssetBundleManager] : data\n"));
}

TEST_F(AssetBundleManagerTest, AMissingFileIsNotFound) {
    EXPECT_EQ(ErrorOf([] { AssetBundleManager::LoadAssetBundle("sound/bgm_099"); }),
              "not found asset bundle. name=sound/bgm_099,file=" + File("sound/bgm_099"));
    // A failed opening leaves no entry behind, so a later call tries the file again.
    EXPECT_TRUE(AssetBundleManager::LoadedAssetBundles().empty());
}

TEST_F(AssetBundleManagerTest, AnArchiveThatDoesNotDecryptOrOpenFailsToLoad) {
    WriteArchive(ArchiveDir(), "wrong_password", EncryptedArchive({{"a.txt", Bytes("a")}}, "other", SALT));
    WriteArchive(ArchiveDir(), "wrong_salt", EncryptedArchive({{"a.txt", Bytes("a")}}, PASSWORD, "other"));
    // Encrypted with the right password and salt, so decryption succeeds and only opening the
    // result as a zip file fails.
    WriteArchive(ArchiveDir(), "not_a_zip",
                 Security::Cryptography::Encrypt(Bytes("plain text"), PASSWORD, SALT));
    // Starts like a zip file but was not encrypted, so it is not accepted as it stands.
    WriteArchive(ArchiveDir(), "not_encrypted", Bytes("PK\x05\x06 short"));
    WriteArchive(ArchiveDir(), "empty", {});
    for (const std::string name : {"wrong_password", "wrong_salt", "not_a_zip", "not_encrypted", "empty"}) {
        // All five files exist, so the error is "load failed" and not "not found". The message is
        // the same whichever step fails and does not tell a wrong password from a damaged archive.
        EXPECT_EQ(ErrorOf([&] { AssetBundleManager::LoadAssetBundle(name); }),
                  "load failed asset bundle. name=" + name + ",file=" + File(name));
    }
    EXPECT_TRUE(AssetBundleManager::LoadedAssetBundles().empty());
}

TEST_F(AssetBundleManagerTest, NamesThatWouldLeaveTheArchiveDirectoryAreRefused) {
    // A file just outside the archive directory that an escaping name could reach.
    WriteArchive(temp.Path(), "outside", EncryptedArchive({{"a.txt", Bytes("a")}}));
    // The NUL case gives its length explicitly; built from a plain literal, the string would end
    // at "data" and name a valid archive.
    const std::pair<std::string, std::string> cases[] = {
        {"../outside", "contains \"..\""},
        {"/etc/passwd", "is absolute"},
        {"sound\\se", "contains a backslash"},
        {std::string("data\0", 5), "contains a NUL character"},
        {"", "is empty"},
        {"sound//se", "has an empty part"},
    };
    for (const auto& [name, problem] : cases) {
        // The name is checked before the disk is consulted. "../outside" would lead to a real
        // archive written above, yet the error concerns the name and not the file.
        const std::string error = ErrorOf([&] { AssetBundleManager::LoadAssetBundle(name); });
        EXPECT_EQ(error, "invalid asset bundle name. name=" + Platform::QuoteName(name) + ": " + problem);
        // Contains makes the same check and throws the same error instead of answering false.
        EXPECT_EQ(ErrorOf([&] { AssetBundleManager::Contains(name, "a"); }), error);
    }
    EXPECT_TRUE(AssetBundleManager::LoadedAssetBundles().empty());
}

TEST_F(AssetBundleManagerTest, AMissingAssetFailsNamingArchiveAndAsset) {
    // The archive itself opens; only the asset is missing. LoadAsset reports this by throwing, so
    // callers do not get a null result for a wrong name.
    EXPECT_EQ(ErrorOf([] { AssetBundleManager::LoadAsset<TextAsset>("data", "story_09_009"); }),
              "fail load asset. assetBundle=data,asset=story_09_009");
    // Right name, wrong type.
    EXPECT_EQ(ErrorOf([] { AssetBundleManager::LoadAsset<SpriteAsset>("data", "localize_text"); }),
              "fail load asset. assetBundle=data,asset=localize_text");
}

TEST_F(AssetBundleManagerTest, APictureThatIsNoPngIsReturnedWithAWarning) {
    WriteArchive(ArchiveDir(), "ui/odd", EncryptedArchive({{"odd.png", Bytes("GIF89a....")}}));
    Testing::LogCapture capture;
    // The picture's format is not a reason to fail: the asset is returned and the problem is only
    // logged.
    auto sprite = AssetBundleManager::LoadAsset<SpriteAsset>("ui/odd", "odd");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(capture.Contains(
        "[AssetBundleManager] : unsupport texture format. format=unknown,assetBundle=ui/odd,assetName=odd"));
    // Drops the first warning, so that the last check sees only what loading the PNG logs.
    capture.Clear();
    AssetBundleManager::LoadAsset<SpriteAsset>("background/b01", "b01");
    EXPECT_FALSE(capture.Contains("unsupport texture format"));
}

TEST_F(AssetBundleManagerTest, ContainsOpensTheArchiveAndLeavesItOpen) {
    // No LoadAssetBundle call is needed first, as Contains opens the archive itself. A missing
    // asset gives false, while the archive stays in the table for later calls.
    EXPECT_TRUE(AssetBundleManager::Contains("data", "story_01_002"));
    EXPECT_FALSE(AssetBundleManager::Contains("data", "story_01_003"));
    EXPECT_EQ(AssetBundleManager::LoadedAssetBundles().count("data"), 1u);
}

TEST_F(AssetBundleManagerTest, UnloadingByNameAndAll) {
    // A name that is not open gives false, whereas nullopt, which stands for all archives, gives
    // true even when the table is empty.
    EXPECT_FALSE(AssetBundleManager::UnloadAssetBundle("data", true));        // not open
    EXPECT_TRUE(AssetBundleManager::UnloadAssetBundle(std::nullopt, false));  // nothing open: still true
    AssetBundleManager::LoadAssetBundle("data");
    AssetBundleManager::LoadAssetBundle("background/b01");
    EXPECT_TRUE(AssetBundleManager::UnloadAssetBundle(std::nullopt, false));
    EXPECT_TRUE(AssetBundleManager::LoadedAssetBundles().empty());
}

TEST_F(AssetBundleManagerTest, UnloadingWithAllLoadedObjectsReleasesTakenAssets) {
    // LoadAsset opens the archive on demand, so both archives are in the table when they are
    // unloaded below.
    auto kept = AssetBundleManager::LoadAsset<TextAsset>("data", "story_01_002");
    auto dropped = AssetBundleManager::LoadAsset<SpriteAsset>("background/b01", "b01");
    // The second argument decides what happens to assets already handed out. With false they keep
    // their contents after the archive has closed; with true they are marked released and their
    // bytes emptied, even though the caller still holds them.
    AssetBundleManager::UnloadAssetBundle("data", false);
    AssetBundleManager::UnloadAssetBundle("background/b01", true);
    EXPECT_FALSE(kept->released);
    EXPECT_EQ(kept->text, "1\tfile");
    EXPECT_TRUE(dropped->released);
    EXPECT_TRUE(dropped->bytes.empty());
}

}  // namespace
}  // namespace Quenbrook
