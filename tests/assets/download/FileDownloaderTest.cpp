// The file downloader on its own: completion of an empty list, no retry for an answer, three attempts for
// the network, and a new start dropping the old one.
#include "assets/download/DownloadTestFixture.h"
#include "support/LogCapture.h"

namespace Quenbrook::Net {
namespace {

using Testing::LocalHttpServer;

// Runs a FileDownloader component directly against the loopback server, without the manager or its
// lists. A test registers the server's answers, passes files to Start() and steps frames until the
// Events it handed in show an outcome. It then checks the hits on the server, the log and the
// target folder, often to prove that something did not happen. SetUp() needs the engine of the
// base class running before it can create the object that carries the component.
class FileDownloaderTest : public Testing::DownloadTest {
  protected:
    void SetUp() override {
        DownloadTest::SetUp();
        std::filesystem::create_directories(DataPath());
        object = Platform::GameObject::Create("downloader");
        downloader = &object->AddComponent<FileDownloader>();
    }

    // What the handlers of one Start() call have recorded. completed is a counter and not a flag,
    // so a completion raised twice would show as 2.
    struct Events {
        int completed = 0;
        std::vector<std::string> errors;
        std::vector<float> done;
    };
    // The handlers hold events by reference, so it has to outlive the download. Separate Events
    // for two calls tell which download an event belongs to.
    void Start(std::vector<DownloadFile> files, Events& events) {
        downloader->StartDownload(
            std::move(files), [&](void*, const Platform::EventArgs&) { ++events.completed; },
            [&](void*, const DownloadProgressEventArgs& args) { events.done.push_back(args.doneFileCount); },
            [&](void*, const DownloadErrorEventArgs& args) { events.errors.push_back(args.message); });
    }
    // Builds the address from the server root, so File("one") asks for "/one". The size is
    // optional; leaving it out gives the downloader no expected length for the file.
    DownloadFile File(const std::string& name, std::optional<int64_t> size = std::nullopt) const {
        return {server.BaseUrl() + name, (DataPath() / name).generic_string(), size};
    }

    Platform::GameObject* object = nullptr;
    FileDownloader* downloader = nullptr;
};

TEST_F(FileDownloaderTest, AnEmptyListCompletesAtOnce) {
    Events events;
    Testing::LogCapture log;
    Start({}, events);
    // Checked without stepping a frame: completion is raised inside the StartDownload() call
    // itself.
    EXPECT_EQ(events.completed, 1);
    EXPECT_FALSE(downloader->IsRunning());
    EXPECT_TRUE(log.Contains("count::0"));
}

TEST_F(FileDownloaderTest, FilesArriveInOrderIntoNewFolders) {
    server.Serve("/one", LocalHttpServer::Whole("first"));
    server.Serve("/deep/two", LocalHttpServer::Whole("second"));
    Events events;
    Testing::LogCapture log;
    // The size 5 matches the body "first", while the second file comes without one. The folder
    // "deep" does not exist yet and has to be created on the way.
    Start({File("one", 5), File("deep/two")}, events);
    StepUntil([&] { return events.completed > 0; });
    EXPECT_EQ(events.done, (std::vector<float>{1, 2}));
    EXPECT_EQ(Platform::ReadAllText(DataPath() / "deep/two"), "second");
    EXPECT_TRUE(log.Contains("count::2"));
    EXPECT_TRUE(log.Contains("url:" + server.BaseUrl() +
                             "deep/two file:" + (DataPath() / "deep/two").generic_string()));
    EXPECT_TRUE(log.Contains("[download] : url=" + server.BaseUrl() +
                             "one,file=" + (DataPath() / "one").generic_string() + ",elapsed time="));
}

TEST_F(FileDownloaderTest, AnAnswerOtherThan200FailsAtOnceAndLeavesTheRest) {
    server.Serve("/one", LocalHttpServer::Whole("first"));
    server.Serve("/two", LocalHttpServer::Status(403));
    server.Serve("/three", LocalHttpServer::Whole("third"));
    Events events;
    Testing::LogCapture log;
    Start({File("one"), File("two"), File("three")}, events);
    StepUntil([&] { return !events.errors.empty(); });
    // Two seconds of game time, long enough for a retry after a one-second wait, or a request for
    // the third file, to show in the hits.
    Step(120, 1.0 / 60);
    EXPECT_EQ(events.errors,
              (std::vector<std::string>{"response code=403, url=" + server.BaseUrl() + "two"}));
    EXPECT_EQ(events.done, (std::vector<float>{1}));
    EXPECT_EQ(events.completed, 0);
    EXPECT_EQ(server.Hits("/two"), 1);
    EXPECT_EQ(server.Hits("/three"), 0);
    EXPECT_FALSE(log.Contains("retry"));
}

TEST_F(FileDownloaderTest, ThreeNetworkFailuresEndInRetryOver) {
    // The connection drops after 100 of 3000 bytes on each attempt, which counts as a network
    // failure and is retried, unlike the 403 above, which is a complete answer.
    server.Serve("/cut", LocalHttpServer::DropAfter(std::string(3000, 'x'), 100));
    Events events;
    Testing::LogCapture log;
    Start({File("cut")}, events);
    StepUntil([&] { return !events.errors.empty(); });
    EXPECT_EQ(server.Hits("/cut"), 3);
    const std::string url = server.BaseUrl() + "cut";
    // The third failure is logged as a retry as well, with count=2, before the download gives up.
    for (int count = 0; count < 3; ++count) {
        EXPECT_EQ(log.Count("[download] : retry download. url=" + url + ",count=" + std::to_string(count)),
                  1u);
    }
    EXPECT_EQ(events.errors, (std::vector<std::string>{"retry over. url=" + url}));
    EXPECT_TRUE(log.Contains("retry over. url=" + url));
    EXPECT_GE(Platform::Time::unscaledTime, 3.0);  // each failure waits its second, the last one too
    EXPECT_FALSE(std::filesystem::exists(DataPath() / "cut"));
    // No part of the file may stay behind under another name either. SetUp() made the folder, so
    // is_empty() has something to look at.
    EXPECT_TRUE(std::filesystem::is_empty(DataPath()));
}

TEST_F(FileDownloaderTest, StartingAgainDropsTheDownloadInProgress) {
    server.Serve("/slow", LocalHttpServer::Slow(std::string(20000, 's'), 20, std::chrono::milliseconds(20)));
    server.Serve("/quick", LocalHttpServer::Whole("quick"));
    Events first;
    Events second;
    Start({File("slow")}, first);
    // The old download has to be under way on the server, otherwise the second start would
    // interrupt nothing.
    StepUntil([&] { return server.Hits("/slow") > 0; });
    Start({File("quick")}, second);
    StepUntil([&] { return second.completed > 0; });
    // Leaves a few frames for events of the dropped download that might still arrive.
    Step(5, 1.0 / 60);
    EXPECT_EQ(first.completed, 0);
    EXPECT_TRUE(first.done.empty() && first.errors.empty());
    EXPECT_FALSE(std::filesystem::exists(DataPath() / "slow"));
    EXPECT_EQ(Platform::ReadAllText(DataPath() / "quick"), "quick");
    // Counts the entries of the folder: a leftover of "slow" under whatever temporary name would
    // make it 2.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(DataPath()), std::filesystem::directory_iterator()),
        1);
}

}  // namespace
}  // namespace Quenbrook::Net
