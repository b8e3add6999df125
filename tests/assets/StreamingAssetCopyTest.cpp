// Tests of the routine that copies the packaged archives into the archive directory.
#include "assets/AssetTestFixture.h"
#include "platform/core/Log.h"
#include "support/LogCapture.h"

namespace Quenbrook {
namespace {

// The content of each file names its origin: "packaged ..." is written here, and "downloaded ..."
// or "old ..." by the tests, so reading a file back tells whether the copy replaced it.
class StreamingAssetCopyTest : public Testing::AssetTest {
  protected:
    void SetUp() override {
        AssetTest::SetUp();
        for (const std::string name : {"data", "sound/se", "ui/title_jpn"}) {
            WriteArchive(Packaged(), name, Bytes("packaged " + name));
        }
    }

    // The routine looks in the "Android" folder below the packaged data path that the base fixture
    // sets.
    std::filesystem::path Packaged() const { return temp.Path() / "packaged" / "Android"; }
    std::string Copied(const std::string& name) const { return Platform::ReadAllText(ArchiveDir() / name); }

    // Starts the copy and counts the frames until its callback; -1 when it never calls back.
    int FramesUntilDone(std::vector<std::string> files, bool isOverride) {
        bool done = false;
        // Start already runs the routine up to its first wait, so the callback may have come
        // before any frame is resumed.
        Platform::Routines::Start(AssetBundleManager::InitializeStreamingAsset(
            std::move(files), [&] { done = true; }, isOverride));
        for (int frame = 0; frame < 20; ++frame) {
            // Testing before resuming makes the result the number of resumed frames. With three
            // names, Start handles the first, frames 1 and 2 the others, and frame 3 brings the
            // callback, which gives 3. An empty list gives 0.
            if (done) {
                return frame;
            }
            Platform::Routines::ResumeFrame();
        }
        return done ? 20 : -1;
    }

    // The order counts: names are copied one after another, and the tests rely on "data" being
    // first.
    const std::vector<std::string> files = {"data", "sound/se", "ui/title_jpn"};
};

TEST_F(StreamingAssetCopyTest, CopiesEachArchiveUnchangedOnePerFrame) {
    AssetLog::enableElapsedTime = true;
    Testing::LogCapture capture;
    EXPECT_EQ(FramesUntilDone(files, true), 3);
    for (const std::string& name : files) {
        EXPECT_EQ(Copied(name), "packaged " + name);
    }
    const std::string tag = "[AssetBundleManager::InitializeStreamingAsset] : ";
    EXPECT_TRUE(capture.Contains(tag + "create directory : elapsed time = "));
    EXPECT_EQ(capture.Count(tag + "copy file : from="), 3u);
    EXPECT_TRUE(capture.Contains(tag + "copy file : from=" + (Packaged() / "sound/se").generic_string() +
                                 ",to=" + (ArchiveDir() / "sound/se").generic_string() +
                                 " : elapsed time = "));
    // Only the total has "elapsed time" directly after the tag; the directory and file lines have
    // other text in between, so they do not match.
    EXPECT_EQ(capture.Count(tag + "elapsed time = "), 1u);  // the total, after the last name
}

TEST_F(StreamingAssetCopyTest, CopyTimingsAreLoggedOnlyWhenSwitchedOn) {
    Testing::LogCapture capture;
    EXPECT_EQ(FramesUntilDone(files, true), 3);
    EXPECT_EQ(capture.Count("elapsed time"), 0u);
}

TEST_F(StreamingAssetCopyTest, TheFirstCopyHappensAtStartAndTheNextOnLaterFrames) {
    // The callback may be null, for a caller that does not wait for the end.
    Platform::Routines::Start(AssetBundleManager::InitializeStreamingAsset(files, nullptr, true));
    EXPECT_TRUE(std::filesystem::exists(ArchiveDir() / "data"));
    EXPECT_FALSE(std::filesystem::exists(ArchiveDir() / "sound/se"));
    Platform::Routines::ResumeFrame();
    EXPECT_TRUE(std::filesystem::exists(ArchiveDir() / "sound/se"));
    EXPECT_FALSE(std::filesystem::exists(ArchiveDir() / "ui/title_jpn"));
}

TEST_F(StreamingAssetCopyTest, WithoutOverrideExistingCopiesStayButEveryNameTakesAFrame) {
    for (const std::string& name : files) {
        WriteArchive(ArchiveDir(), name, Bytes("downloaded " + name));
    }
    AssetLog::enableElapsedTime = true;
    Testing::LogCapture capture;
    // A name that is skipped still uses up its frame, so the count is the same as for a full copy.
    EXPECT_EQ(FramesUntilDone(files, false), 3);
    for (const std::string& name : files) {
        EXPECT_EQ(Copied(name), "downloaded " + name);
    }
    // Timings are switched on here, so the absence of these lines shows that no file was copied,
    // not that logging was off.
    EXPECT_FALSE(capture.Contains("copy file"));
}

TEST_F(StreamingAssetCopyTest, WithoutOverrideOnlyMissingCopiesAreMade) {
    WriteArchive(ArchiveDir(), "data", Bytes("downloaded data"));
    // Only "data" has a copy beforehand, so one run both keeps and copies.
    EXPECT_EQ(FramesUntilDone(files, false), 3);
    EXPECT_EQ(Copied("data"), "downloaded data");
    EXPECT_EQ(Copied("sound/se"), "packaged sound/se");
}

TEST_F(StreamingAssetCopyTest, OverrideReplacesExistingCopies) {
    WriteArchive(ArchiveDir(), "data", Bytes("old data"));
    EXPECT_EQ(FramesUntilDone(files, true), 3);
    EXPECT_EQ(Copied("data"), "packaged data");
}

TEST_F(StreamingAssetCopyTest, AnEmptyListCallsBackAtOnce) {
    EXPECT_EQ(FramesUntilDone({}, true), 0);
}

TEST_F(StreamingAssetCopyTest, ABadNameEndsTheRoutineWithAnErrorAndWritesNothingOutside) {
    // This file really exists where "../secret" leads from the "Android" folder. The routine must
    // therefore stop because of the name, and not because there is nothing to read.
    WriteArchive(temp.Path() / "packaged", "secret", Bytes("outside Android"));
    Testing::LogCapture capture;
    // The result -1 means that the callback never came: an error ends the routine without it.
    EXPECT_EQ(FramesUntilDone({"data", "../secret"}, true), -1);
    EXPECT_TRUE(capture.Contains("invalid asset bundle name. name=\"../secret\""));
    // This is where "../secret" would lead from the archive directory.
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "secret"));
    // Names are handled in turn, so the good one ahead of the bad one has been copied and stays.
    EXPECT_EQ(Copied("data"), "packaged data");
}

TEST_F(StreamingAssetCopyTest, AMissingPackagedArchiveEndsTheRoutineNamingTheFile) {
    Testing::LogCapture capture;
    EXPECT_EQ(FramesUntilDone({"character/c_9999_01"}, true), -1);
    EXPECT_TRUE(capture.Contains("c_9999_01"));
    EXPECT_FALSE(std::filesystem::exists(ArchiveDir() / "character/c_9999_01"));
}

TEST_F(StreamingAssetCopyTest, OneNameCopiesKeepsOrSkipsAMissingPackagedFile) {
    using Result = AssetBundleManager::PackagedCopy;
    WriteArchive(ArchiveDir(), "data", Bytes("downloaded data"));
    AssetLog::enableElapsedTime = true;
    Testing::LogCapture capture;
    // Both a packaged file and a copy exist; without override the copy wins and nothing is
    // written.
    EXPECT_EQ(AssetBundleManager::CopyPackagedArchive("data", false), Result::Kept);
    EXPECT_EQ(Copied("data"), "downloaded data");
    EXPECT_EQ(AssetBundleManager::CopyPackagedArchive("sound/se", false), Result::Copied);
    EXPECT_EQ(Copied("sound/se"), "packaged sound/se");
    // The kept archive leaves no line, so the one counted belongs to "sound/se".
    EXPECT_EQ(capture.Count("copy file : from="), 1u);
    // For a single name a missing packaged file is a result and a log line, whereas the routine
    // ends with an error for the same name.
    EXPECT_EQ(AssetBundleManager::CopyPackagedArchive("character/c_9999_01", false), Result::Missing);
    EXPECT_TRUE(
        capture.Contains("packaged archive missing: " + (Packaged() / "character/c_9999_01").string()));
    // Not even the parent folder may be made for an archive that cannot be copied.
    EXPECT_FALSE(std::filesystem::exists(ArchiveDir() / "character"));
    // A bad name is no result value but an exception, thrown straight to the caller.
    EXPECT_THROW(AssetBundleManager::CopyPackagedArchive("../secret", true), std::invalid_argument);
}

}  // namespace
}  // namespace Quenbrook
