// The HTTP client against a loopback server: answers, failures, forms, downloads to a file, cancelling.
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "platform/core/Files.h"
#include "platform/net/HttpClient.h"
#include "support/LocalHttpServer.h"
#include "support/RefusingPort.h"
#include "support/SpinUntil.h"
#include "support/TempDir.h"

namespace Quenbrook::Platform {
namespace {

using Testing::LocalHttpServer;

// Runs HttpClient against a server on the same machine. A test registers replies under a path,
// sends a request, polls until the transfer ends and then compares the response, what the server
// recorded and the files on disk. Network progress and completion callbacks are driven from Poll
// on the test's own thread, so a loop that stops polling would stall a transfer. Downloads go
// through a temporary file next to the target, which is why several tests list the folder
// afterwards.
class HttpClientTest : public ::testing::Test {
  protected:
    // TearDown runs before the fixture's members are destroyed, so the client lets go of its
    // transfers while the server and the folder still exist.
    void TearDown() override { HttpClient::Reset(); }

    // Polls (never sleeping) until the transfer ends.
    static void Finish(const HttpTransfer& transfer) {
        // A failed ASSERT leaves this helper but not the test that called it, so after a timeout
        // the caller goes on with an unfinished transfer.
        ASSERT_TRUE(Testing::SpinUntil([&] { return transfer.IsDone(); }, [] { HttpClient::Poll(); }));
    }
    // The path is given without a leading slash because the base address already ends in one:
    // "hello" reaches the route "/hello".
    HttpResponse Get(const std::string& path) {
        HttpTransfer transfer = HttpClient::Send(HttpRequest::Get(server.BaseUrl() + path));
        Finish(transfer);
        return transfer.Response();
    }
    // An empty content type leaves the choice to the form, which depends on whether it carries
    // file data.
    HttpResponse Post(HttpForm form, std::string contentType = "") {
        server.Serve("/form", LocalHttpServer::Whole("received"));
        HttpRequest request;
        request.method = HttpMethod::Post;
        request.url = server.BaseUrl() + "form";
        request.form = std::move(form);
        request.contentType = std::move(contentType);
        HttpTransfer transfer = HttpClient::Send(std::move(request));
        Finish(transfer);
        return transfer.Response();
    }
    std::set<std::string> FilesIn(const std::filesystem::path& directory) const {
        // A set makes the comparison independent of the order in which the directory is listed,
        // which the standard leaves open.
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(directory)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    LocalHttpServer server;
    Testing::TempDir temp;
};

TEST_F(HttpClientTest, AGetReportsStatusAndBodyOnceAndSendsItsHeaders) {
    server.Serve("/hello", LocalHttpServer::Whole("hi there"));
    HttpRequest request = HttpRequest::Get(server.BaseUrl() + "hello");
    request.headers = {{"X-Game", "quenbrook"}, {"Authorization", "OAuth abc"}};
    int calls = 0;
    HttpResponse reported;
    HttpTransfer transfer = HttpClient::Send(std::move(request), [&](const HttpResponse& response) {
        ++calls;
        reported = response;
    });
    Finish(transfer);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(reported.Ok());
    EXPECT_EQ(reported.body, "hi there");
    EXPECT_EQ(transfer.Response().body, "hi there");
    EXPECT_EQ(transfer.BytesReceived(), 8);
    EXPECT_EQ(transfer.BytesExpected(), 8);
    ASSERT_EQ(server.Requests().size(), 1u);
    // The server records header names in lower case, so "X-Game" is looked up as "x-game"; the
    // value keeps its case.
    EXPECT_EQ(server.Requests()[0].headers.at("x-game"), "quenbrook");
    EXPECT_EQ(server.Requests()[0].headers.at("authorization"), "OAuth abc");
    // A finished transfer no longer counts as active, even though its handle is still alive here.
    EXPECT_EQ(HttpClient::ActiveCount(), 0u);
}

TEST_F(HttpClientTest, AnyStatusIsAnAnswerWithItsBody) {
    // 201 is in the list on purpose: it is an answer with a body like the rest, yet Ok() is false
    // for it, so Ok() is narrower than "any 2xx".
    for (const int status : {201, 404, 500, 503}) {
        server.Serve("/status", LocalHttpServer::Status(status));
        const HttpResponse response = Get("status");
        EXPECT_EQ(response.outcome, HttpOutcome::Answered) << status;
        EXPECT_EQ(response.status, status);
        EXPECT_EQ(response.body, "status " + std::to_string(status));
        EXPECT_FALSE(response.Ok());
    }
}

TEST_F(HttpClientTest, NoServerAndACutConnectionAreNetworkFailures) {
    const Testing::RefusingPort closed;
    HttpTransfer refused = HttpClient::Send(HttpRequest::Get(closed.BaseUrl() + "x"));
    Finish(refused);
    EXPECT_EQ(refused.Response().outcome, HttpOutcome::NetworkFailure);
    EXPECT_FALSE(refused.Response().error.empty());

    // The connection ends after 1200 of 5000 bytes. Unlike an error status, a broken body is not
    // an answer.
    server.Serve("/cut", LocalHttpServer::DropAfter(std::string(5000, 'c'), 1200));
    const HttpResponse cut = Get("cut");
    EXPECT_EQ(cut.outcome, HttpOutcome::NetworkFailure);
}

TEST_F(HttpClientTest, ARedirectIsFollowedOnlyToTheWeb) {
    server.Serve("/old", LocalHttpServer::Redirect("/new"));
    server.Serve("/new", LocalHttpServer::Whole("moved here"));
    EXPECT_EQ(Get("old").body, "moved here");

    const std::filesystem::path secret = temp.Path() / "secret";
    // The file really exists and is readable, so the failure below comes from refusing the
    // redirect and not from a missing file.
    WriteAllTextAtomic(secret, "local file");
    server.Serve("/sneaky", LocalHttpServer::Redirect("file://" + secret.string()));
    const HttpResponse refused = Get("sneaky");
    EXPECT_EQ(refused.outcome, HttpOutcome::NetworkFailure);
    // The outcome alone is not enough: the local content must not slip through in the body of the
    // failed response either.
    EXPECT_EQ(refused.body.find("local file"), std::string::npos);
}

TEST_F(HttpClientTest, AFormWithoutFilesIsSentUrlEncoded) {
    HttpForm form;
    form.AddField("status", "a b&c=d ✓");
    form.AddField("count", "3");
    // A space becomes %20 rather than a plus sign, & and = are escaped so they cannot split the
    // field, and the check mark becomes its three UTF-8 bytes E2 9C 93. Fields keep the order in
    // which they were added.
    EXPECT_EQ(form.UrlEncoded(), "status=a%20b%26c%3Dd%20%E2%9C%93&count=3");
    EXPECT_TRUE(Post(form).Ok());
    const LocalHttpServer::Request seen = server.Requests().at(0);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.headers.at("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(seen.params.at("status"), "a b&c=d ✓");
    EXPECT_EQ(seen.params.at("count"), "3");
}

TEST_F(HttpClientTest, AFormWithFileDataIsSentAsMultipart) {
    HttpForm form;
    form.AddField("status", "hello");
    // The data holds a zero byte and a byte above 127, which would be lost or changed if it were
    // handled as text anywhere on the way.
    form.AddBinaryData("media", {0x89, 'P', 'N', 'G', 0x00, 0xFF}, "shot.png", "image/png");
    EXPECT_TRUE(Post(form).Ok());
    const LocalHttpServer::Request seen = server.Requests().at(0);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the boundary that follows is left unchecked.
    EXPECT_EQ(seen.headers.at("content-type").rfind("multipart/form-data; boundary=", 0), 0u);
    EXPECT_EQ(seen.params.at("status"), "hello");
    const LocalHttpServer::FilePart& media = seen.files.at("media");
    EXPECT_EQ(media.fileName, "shot.png");
    EXPECT_EQ(media.contentType, "image/png");
    // The length 6 is needed: without it the string would end at the zero byte and hold just the
    // first four bytes.
    EXPECT_EQ(media.content, std::string("\x89PNG\x00\xFF", 6));
}

TEST_F(HttpClientTest, AGivenContentTypeReplacesTheFormsOwn) {
    HttpForm form;
    form.AddField("k", "v");
    EXPECT_TRUE(Post(form, "text/plain; charset=utf-8").Ok());
    const LocalHttpServer::Request seen = server.Requests().at(0);
    EXPECT_EQ(seen.headers.at("content-type"), "text/plain; charset=utf-8");
    // Only the header is replaced. The body is still the URL-encoded form.
    EXPECT_EQ(seen.body, "k=v");
}

TEST_F(HttpClientTest, AWholeAnswerReplacesTheFileThroughATemporaryOne) {
    const std::filesystem::path target = temp.Path() / "archive";
    WriteAllTextAtomic(target, "old archive");
    server.Serve("/archive", LocalHttpServer::Whole("new archive"));
    HttpRequest request = HttpRequest::Get(server.BaseUrl() + "archive");
    request.toFile = target;
    // "new archive" is 11 bytes long, so the size check passes.
    request.expectedSize = 11;
    HttpTransfer transfer = HttpClient::Send(std::move(request));
    Finish(transfer);
    EXPECT_TRUE(transfer.Response().Ok());
    // With a target file set, the bytes go to disk and the response body stays empty.
    EXPECT_TRUE(transfer.Response().body.empty());
    EXPECT_EQ(ReadAllText(target), "new archive");
    EXPECT_EQ(FilesIn(temp.Path()), std::set<std::string>{"archive"});
}

TEST_F(HttpClientTest, AnAnswerThatIsNotWholeLeavesTheFileAsItWas) {
    const std::string body(20000, 'n');
    struct Case {
        const char* name;
        LocalHttpServer::Reply reply;
        // With no value the size is not checked, so the "server error" case has to be refused for
        // its status alone.
        std::optional<int64_t> expectedSize;
        HttpOutcome outcome;
    };
    // The cases differ in how they fail. Error statuses stay Answered but must not be saved as the
    // archive. The cut body and the complete bodies of 19999 and 20001 bytes, one off the expected
    // 20000 either way, count as NetworkFailure.
    const std::vector<Case> cases = {
        {"not found", LocalHttpServer::Status(404), 20000, HttpOutcome::Answered},
        {"server error", LocalHttpServer::Status(500), std::nullopt, HttpOutcome::Answered},
        {"cut mid-body", LocalHttpServer::DropAfter(body, 7000), 20000, HttpOutcome::NetworkFailure},
        {"shorter than expected", LocalHttpServer::Whole(body.substr(0, 19999)), 20000,
         HttpOutcome::NetworkFailure},
        {"longer than expected", LocalHttpServer::Whole(body + "x"), 20000, HttpOutcome::NetworkFailure},
    };
    const std::filesystem::path target = temp.Path() / "archive";
    for (const Case& test : cases) {
        // The old content is written afresh each round, so a case that wrongly replaced the file
        // cannot make the next ones fail too.
        WriteAllTextAtomic(target, "old archive");
        server.Serve("/archive", test.reply);
        HttpRequest request = HttpRequest::Get(server.BaseUrl() + "archive");
        request.toFile = target;
        request.expectedSize = test.expectedSize;
        HttpTransfer transfer = HttpClient::Send(std::move(request));
        Finish(transfer);
        EXPECT_EQ(transfer.Response().outcome, test.outcome) << test.name;
        EXPECT_FALSE(transfer.Response().Ok()) << test.name;
        EXPECT_EQ(ReadAllText(target), "old archive") << test.name;
        EXPECT_EQ(FilesIn(temp.Path()), std::set<std::string>{"archive"}) << test.name;
    }
}

TEST_F(HttpClientTest, ASlowBodyArrivesOverManyPollsThatEachReturn) {
    const std::string body(64 * 1024, 's');
    server.Serve("/slow", LocalHttpServer::Slow(body, 8, std::chrono::milliseconds(30)));
    HttpRequest request = HttpRequest::Get(server.BaseUrl() + "slow");
    request.toFile = temp.Path() / "slow";
    HttpTransfer transfer = HttpClient::Send(std::move(request));
    // Distinct byte totals seen before the end. Being a set, it ignores polls in which nothing new
    // arrived.
    std::set<int64_t> partCounts;
    ASSERT_TRUE(Testing::SpinUntil([&] { return transfer.IsDone(); },
                                   [&] {
                                       HttpClient::Poll();
                                       // The final total is left out, so the set holds nothing but
                                       // progress seen while the transfer was still running.
                                       if (!transfer.IsDone() && transfer.BytesReceived() > 0) {
                                           partCounts.insert(transfer.BytesReceived());
                                       }
                                   }));
    EXPECT_GE(partCounts.size(), 4u);  // the pieces showed up one by one
    // The set is sorted, so its last element is the largest total; it must stay below 65536
    // because the transfer was not done when it was noted.
    EXPECT_LT(*partCounts.rbegin(), static_cast<int64_t>(body.size()));
    EXPECT_TRUE(transfer.Response().Ok());
    EXPECT_EQ(ReadAllText(temp.Path() / "slow"), body);
}

TEST_F(HttpClientTest, CancellingOrDroppingTheHandleRemovesTheHalfWrittenFile) {
    const std::string body(64 * 1024, 'h');
    server.Serve("/slow", LocalHttpServer::Slow(body, 16, std::chrono::milliseconds(20)));
    // Both ways of giving up a transfer must have the same effect: an explicit Cancel, and
    // destroying the handle.
    for (const bool dropHandle : {false, true}) {
        HttpRequest request = HttpRequest::Get(server.BaseUrl() + "slow");
        request.toFile = temp.Path() / "half";
        bool called = false;
        // The handle is held by pointer so that the test can destroy it at a chosen moment.
        auto transfer = std::make_unique<HttpTransfer>(
            HttpClient::Send(std::move(request), [&](const HttpResponse&) { called = true; }));
        // Waiting for the first bytes makes sure the transfer is under way and its temporary file
        // is there to be removed.
        ASSERT_TRUE(
            Testing::SpinUntil([&] { return transfer->BytesReceived() > 0; }, [] { HttpClient::Poll(); }));
        EXPECT_EQ(FilesIn(temp.Path()).size(), 1u);  // the temporary file
        if (dropHandle) {
            transfer.reset();
        } else {
            transfer->Cancel();
            EXPECT_EQ(transfer->Response().outcome, HttpOutcome::Cancelled);
        }
        EXPECT_EQ(HttpClient::ActiveCount(), 0u);
        // One more poll gives a wrongly queued completion the chance to run; neither way of giving
        // up may call the callback.
        HttpClient::Poll();
        EXPECT_FALSE(called);
        // Neither the temporary file nor the target "half" may remain, which also leaves the
        // folder empty for the second round.
        EXPECT_TRUE(FilesIn(temp.Path()).empty());
    }
}

TEST_F(HttpClientTest, AMissingFolderIsAFileErrorNamingTheFile) {
    server.Serve("/archive", LocalHttpServer::Whole("bytes"));
    HttpRequest request = HttpRequest::Get(server.BaseUrl() + "archive");
    // The parent folder does not exist and is not created for the caller, so the file cannot be
    // written.
    request.toFile = temp.Path() / "no-such-folder" / "archive";
    HttpTransfer transfer = HttpClient::Send(std::move(request));
    Finish(transfer);
    EXPECT_EQ(transfer.Response().outcome, HttpOutcome::FileError);
    EXPECT_NE(transfer.Response().error.find("no-such-folder/archive"), std::string::npos);
}

TEST_F(HttpClientTest, ATransferThatEndsAsItStartsIsReportedInTheSamePoll) {
    // A chain of transfers, each started by the end of the one before; the second cannot write its file and
    // so ends inside Send. Its report must not wait for a later poll (between frames that is a whole frame).
    server.Serve("/first", LocalHttpServer::Whole("first"));
    // Declared outside the callback because dropping a handle cancels its transfer; a local one
    // would be gone before its report.
    HttpTransfer second;
    bool secondReported = false;
    HttpTransfer first =
        HttpClient::Send(HttpRequest::Get(server.BaseUrl() + "first"), [&](const HttpResponse&) {
            HttpRequest request = HttpRequest::Get(server.BaseUrl() + "first");
            request.toFile = temp.Path() / "missing" / "file";
            second =
                HttpClient::Send(std::move(request), [&](const HttpResponse&) { secondReported = true; });
        });
    // Polling stops as soon as the first transfer is done, so the check below passes only if the
    // second was reported by then.
    ASSERT_TRUE(Testing::SpinUntil([&] { return first.IsDone(); }, [] { HttpClient::Poll(); }));
    EXPECT_TRUE(secondReported);
    EXPECT_EQ(second.Response().outcome, HttpOutcome::FileError);
}

}  // namespace
}  // namespace Quenbrook::Platform
