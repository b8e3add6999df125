// The asset download against a loopback server and a file:// folder: what is fetched, in which order, the
// progress, and the swap of the lists only after every archive is in.
#include <random>

#include "assets/download/DownloadTestFixture.h"
#include "support/LogCapture.h"

namespace Quenbrook::Net {
namespace {

using Testing::PublishedArchive;

// Most tests lay out two states, what is installed below DataPath() and what the server publishes,
// run a download and compare the requests, the events and the files on disk. They mainly use
// Download(), which fetches the list, starts the archives from the list callback, steps frames
// until completion or an error and then destroys the manager. Tests that time or interrupt a
// transfer call StartDownload() themselves and step with StepUntil(). The text of the current list
// shows whether the swap took place.
class AssetDownloadManagerTest : public Testing::DownloadTest {
  protected:
    const PublishedArchive a1{"a", "h1", "archive a, first version"};
    const PublishedArchive b2{"b", "h2", "archive b, second version"};
    // As long as b2, 25 bytes each, so in the lists only the hash tells the two versions apart and
    // a comparison of sizes would miss the update.
    const PublishedArchive b3{"b", "h3", "archive b, third version!"};
    // The slash puts this archive in a subfolder of the data path, which a download has to create
    // if it is not there yet.
    const PublishedArchive c4{"sound/c", "h4", "archive c in a folder"};

    // Returns the raw text, so comparing it with ToJson() pins the order and the format of the
    // entries as well as their values.
    std::string CurrentList() const {
        return Platform::ReadAllText(DataPath() / AssetDownloadManager::CURRENT_LIST_FILE);
    }
};

TEST_F(AssetDownloadManagerTest, FetchesTheNewAndChangedArchivesInNameOrderThenSwapsTheLists) {
    Install({a1, b2});
    Publish({a1, b3, c4});
    const Run run = Download();
    EXPECT_TRUE(run.completed);
    EXPECT_TRUE(run.errors.empty());
    // a keeps its hash h1 and its file is intact, so it is skipped; b goes from h2 to h3 and
    // sound/c is new.
    EXPECT_EQ(ArchiveRequests(), (std::vector<std::string>{"b", "sound/c"}));
    const auto files = Files();
    EXPECT_EQ(files.at("a"), a1.body);
    EXPECT_EQ(files.at("b"), b3.body);
    EXPECT_EQ(files.at("sound/c"), c4.body);
    EXPECT_EQ(CurrentList(), ListOf({a1, b3, c4}).ToJson());
    EXPECT_FALSE(files.contains(AssetDownloadManager::TEMP_LIST_FILE));
}

TEST_F(AssetDownloadManagerTest, AddressesCarryTheHashOrARandomValueSoNoCacheAnswers) {
    Install({a1, b2});
    Publish({a1, b3, c4});
    Download();
    const auto requests = server.Requests();
    // One request for the list and one for each of the two archives that differ.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].path, ListPath());
    // The hash of the list is not known before it is fetched, so its address carries a random
    // number from 0 to 1 instead.
    const double v = std::stod(requests[0].params.at("v"));
    EXPECT_GE(v, 0.0);
    EXPECT_LE(v, 1.0);
    EXPECT_EQ(requests[1].params.at("v"), "h3");
    EXPECT_EQ(requests[2].params.at("v"), "h4");
}

TEST_F(AssetDownloadManagerTest, ProgressFollowsEachArchiveWithItsAddressAndFile) {
    Install({a1, b2});
    Publish({a1, b3, c4});
    const Run run = Download();
    ASSERT_EQ(run.progress.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        // The total counts the archives to fetch, 2 here, not the 3 in the list. Small whole
        // numbers are exact in a float, so plain equality holds.
        EXPECT_EQ(run.progress[i].totalFileCount, 2.0f);
        EXPECT_EQ(run.progress[i].doneFileCount, float(i + 1));
    }
    EXPECT_EQ(run.progress[0].url, BaseUrl() + "b?v=h3");
    EXPECT_EQ(run.progress[0].file, (DataPath() / "b").generic_string());
    EXPECT_EQ(run.progress[1].url, BaseUrl() + "sound/c?v=h4");
    EXPECT_EQ(run.progress[1].file, (DataPath() / "sound/c").generic_string());
}

TEST_F(AssetDownloadManagerTest, ForceFetchesEveryArchive) {
    Install({a1, b2});
    Publish({a1, b3, c4});
    // With force set, a is requested too, although its hash and size match.
    EXPECT_TRUE(Download(true).completed);
    EXPECT_EQ(ArchiveRequests(), (std::vector<std::string>{"a", "b", "sound/c"}));
}

TEST_F(AssetDownloadManagerTest, AnUnchangedListFetchesNothingAndStillCompletes) {
    Install({a1, b2});
    Publish({a1, b2});
    const Run run = Download();
    EXPECT_TRUE(run.completed);
    EXPECT_TRUE(ArchiveRequests().empty());
    EXPECT_TRUE(run.progress.empty());
    EXPECT_EQ(CurrentList(), ListOf({a1, b2}).ToJson());
    EXPECT_FALSE(Files().contains(AssetDownloadManager::TEMP_LIST_FILE));
}

TEST_F(AssetDownloadManagerTest, AFirstInstallFetchesEverything) {
    // Without Install() there is no current list to compare with, so all three archives count as
    // new.
    Publish({a1, b3, c4});
    EXPECT_TRUE(Download().completed);
    EXPECT_EQ(ArchiveRequests(), (std::vector<std::string>{"a", "b", "sound/c"}));
    EXPECT_EQ(CurrentList(), ListOf({a1, b3, c4}).ToJson());
}

TEST_F(AssetDownloadManagerTest, AnInstalledArchiveMissingOrOfTheWrongSizeIsFetchedAgain) {
    Install({a1, b2, c4});
    std::filesystem::remove(DataPath() / "a");
    Platform::WriteAllTextAtomic(DataPath() / "sound/c", "");  // what a crash can leave of a file
    // The published hashes equal the installed ones, so comparing the lists alone would fetch
    // nothing. The missing a, and the 0 bytes of sound/c against its listed 21, cause the two
    // requests; b is left alone.
    Publish({a1, b2, c4});
    EXPECT_TRUE(Download().completed);
    EXPECT_EQ(ArchiveRequests(), (std::vector<std::string>{"a", "sound/c"}));
    EXPECT_EQ(Files().at("a"), a1.body);
    EXPECT_EQ(Files().at("sound/c"), c4.body);
}

TEST_F(AssetDownloadManagerTest, ArchivesTheListNoLongerNamesStayOnDisk) {
    Install({a1, b2});
    Publish({b3});
    EXPECT_TRUE(Download().completed);
    EXPECT_EQ(Files().at("a"), a1.body);
    EXPECT_EQ(CurrentList(), ListOf({b3}).ToJson());
}

TEST_F(AssetDownloadManagerTest, AnArchiveThatFailsAtFirstIsRetriedASecondApart) {
    FileDownloader::retryWaitTime = 1.0f;
    Install({a1, b2});
    Publish({a1, b3});
    // The first answer breaks off after 5 bytes. The second ends normally but holds 10 bytes
    // instead of the listed 25, so it counts as a failure only because the size is checked. The
    // third is whole.
    server.ServeInTurn(ArchivePath("b"), {Testing::LocalHttpServer::DropAfter(b3.body, 5),
                                          Testing::LocalHttpServer::Whole(b3.body.substr(0, 10)),
                                          Testing::LocalHttpServer::Whole(b3.body)});
    Testing::LogCapture log;
    bool completed = false;
    AssetDownloadManager::StartDownload(
        BaseUrl() + "asset_list.json", BaseUrl(), DataPath().generic_string(),
        [&](void*, const Platform::EventArgs&) {
            AssetDownloadManager& manager = AssetDownloadManager::Instance();
            // Subscribed before the archives start, so that a completion raised during the start
            // itself would still be seen.
            manager.onComplete.Subscribe([&](void*, const Platform::EventArgs&) { completed = true; });
            manager.StartAssetDownload();
        },
        nullptr, nullptr, false);
    std::vector<double> attemptTimes;  // game time at which each attempt reached the server
    StepUntil([&] {
        // Looked at between frames and recording one hit at a time; the wait of a second between
        // attempts keeps two of them from falling into the same frame.
        if (server.Hits(ArchivePath("b")) > int(attemptTimes.size())) {
            attemptTimes.push_back(Platform::Time::unscaledTime);
        }
        return completed;
    });
    ASSERT_EQ(attemptTimes.size(), 3u);
    EXPECT_GE(attemptTimes[1] - attemptTimes[0], 1.0);
    EXPECT_GE(attemptTimes[2] - attemptTimes[1], 1.0);
    const std::string url = BaseUrl() + "b?v=h3";
    // The count starts at 0 and is logged once per failure: two failures give 0 and 1, and the
    // third attempt succeeds, so no count=2 follows.
    EXPECT_EQ(log.Count("[download] : retry download. url=" + url + ",count=0"), 1u);
    EXPECT_EQ(log.Count("[download] : retry download. url=" + url + ",count=1"), 1u);
    EXPECT_EQ(log.Count("retry download"), 2u);
    EXPECT_EQ(Files().at("b"), b3.body);
}

TEST_F(AssetDownloadManagerTest, TheFolderOfTheBuildServesTheSameWay) {
    // This local name hides the fixture's loopback server, which plays no part here: the folder
    // stands in for it.
    const std::filesystem::path server = temp.Path() / "server";
    const std::filesystem::path version = server / VERSION_PATH;
    for (const PublishedArchive& archive : {a1, b3, c4}) {
        std::filesystem::create_directories((version / archive.name).parent_path());
        Platform::WriteAllTextAtomic(version / archive.name, archive.body);
    }
    ListOf({a1, b3, c4}).WriteFile(version / "asset_list.json");
    Install({a1, b2});
    // VERSION_PATH ends in a slash and the path keeps it, so file names can be appended to the
    // base directly.
    const std::string base = "file://" + version.generic_string();
    const Run run = Download(base + "asset_list.json", base);
    EXPECT_TRUE(run.completed);
    EXPECT_EQ(run.progress.size(), 2u);
    EXPECT_EQ(Files().at("b"), b3.body);
    EXPECT_EQ(Files().at("sound/c"), c4.body);
    EXPECT_EQ(CurrentList(), ListOf({a1, b3, c4}).ToJson());

    std::filesystem::remove(version / "sound/c");
    // Puts b and the current list back to their old state. The sound/c of the first run is still
    // on disk, but the list does not name it, so it has to be fetched again.
    Install({a1, b2});
    const Run missing = Download(base + "asset_list.json", base);
    EXPECT_FALSE(missing.completed);
    ASSERT_EQ(missing.errors.size(), 1u);
    // A file missing from the folder is reported like a missing page of a server, with the query
    // still in the address.
    EXPECT_EQ(missing.errors[0], "response code=404, url=" + base + "sound/c?v=h4");
    // b comes before sound/c in name order, yet one failed archive is enough to keep the old list
    // in place.
    EXPECT_EQ(CurrentList(), ListOf({a1, b2}).ToJson());
}

TEST_F(AssetDownloadManagerTest, ASlowServerLeavesTheFramesRunningAndTheProgressMoving) {
    std::vector<PublishedArchive> archives;
    for (int i = 0; i < 4; ++i) {
        archives.push_back({"slow/" + std::to_string(i), "h", std::string(40000, char('a' + i))});
    }
    Publish(archives);
    // Must follow Publish(), which registers an immediate answer for each of these paths; the slow
    // one replaces it.
    for (const PublishedArchive& archive : archives) {
        server.Serve(ArchivePath(archive.name),
                     Testing::LocalHttpServer::Slow(archive.body, 4, std::chrono::milliseconds(15)));
    }
    const int64_t firstFrame = Platform::Time::frameCount;
    const Run run = Download();
    ASSERT_TRUE(run.completed);
    ASSERT_EQ(run.progress.size(), 4u);
    // Every archive took a while on the server; the loop went on stepping meanwhile, so the events came in
    // frames far apart, one archive after another.
    int64_t previous = firstFrame;
    for (size_t i = 0; i < run.progress.size(); ++i) {
        EXPECT_EQ(run.progress[i].doneFileCount, float(i + 1));
        // At least four frames must pass between events: after one in frame 10, the next may come
        // in frame 14 at the earliest. The first gap counts from before the list was requested.
        EXPECT_GT(run.progressFrames[i], previous + 3) << i;
        previous = run.progressFrames[i];
    }
}

TEST_F(AssetDownloadManagerTest, DestroyingTheManagerStopsTheDownloadAndLeavesNoPartOfAnArchive) {
    Install({a1, b2});
    Publish({a1, b3});
    server.Serve(ArchivePath("b"),
                 Testing::LocalHttpServer::Slow(b3.body, 25, std::chrono::milliseconds(20)));
    bool anyEvent = false;
    AssetDownloadManager::StartDownload(
        BaseUrl() + "asset_list.json", BaseUrl(), DataPath().generic_string(),
        [&](void*, const Platform::EventArgs&) { AssetDownloadManager::Instance().StartAssetDownload(); },
        [&](void*, const DownloadProgressEventArgs&) { anyEvent = true; },
        [&](void*, const DownloadErrorEventArgs&) { anyEvent = true; }, false);
    // Waits until the request for b has reached the server, so that Destroy() hits a transfer
    // under way and not one still to start.
    StepUntil([&] { return server.Hits(ArchivePath("b")) > 0; });
    const auto before = Files();
    AssetDownloadManager::Destroy();
    // Half a second of game time in which a late callback or file write would show up.
    Step(30, 1.0 / 60);
    EXPECT_FALSE(anyEvent);
    EXPECT_EQ(Platform::HttpClient::ActiveCount(), 0u);
    EXPECT_EQ(Files().at("b"), b2.body);
    EXPECT_EQ(CurrentList(), ListOf({a1, b2}).ToJson());
    for (const auto& [name, body] : Files()) {
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    }
}

TEST_F(AssetDownloadManagerTest, DeleteEmptiesTheFolderButKeepsIt) {
    Install({a1, c4});
    AssetDownloadManager::Delete(DataPath().generic_string());
    EXPECT_TRUE(std::filesystem::is_directory(DataPath()));
    EXPECT_TRUE(std::filesystem::is_empty(DataPath()));
    // A folder that does not exist is accepted without an exception and is not created.
    AssetDownloadManager::Delete((temp.Path() / "missing").generic_string());
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "missing"));
}

TEST_F(AssetDownloadManagerTest, ItemsToFetchComparesHashesOnly) {
    const AssetBundleList current = ListOf({a1, b2});
    AssetBundleList next = ListOf({a1, b3, c4});
    next.assetBundleList.at("a").size = 999;  // a size change alone is no new version
    std::vector<std::string> names;
    for (const AssetBundleItem& item : AssetDownloadManager::ItemsToFetch(current, next, false)) {
        names.push_back(item.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"b", "sound/c"}));
    // Force returns all three items, the unchanged a included.
    EXPECT_EQ(AssetDownloadManager::ItemsToFetch(current, next, true).size(), 3u);
    EXPECT_TRUE(AssetDownloadManager::ItemsToFetch(next, next, false).empty());
    // Against the disk: only the archive whose file is there at its listed size counts as installed.
    Install({a1});
    Platform::WriteAllTextAtomic(DataPath() / "b", "short");
    // Both lists are equal, so only the directory argument can yield an item: b holds the 5 bytes
    // of "short" instead of 25, while a matches its listed size.
    EXPECT_EQ(AssetDownloadManager::ItemsToFetch(ListOf({a1, b2}), ListOf({a1, b2}), false,
                                                 DataPath().generic_string())
                  .size(),
              1u);
}

}  // namespace
}  // namespace Quenbrook::Net
