// The two web API routines: what their callbacks get for answers and for failures, and what they log.
#include <optional>

#include "assets/download/APIManager.h"
#include "assets/download/DownloadTestFixture.h"
#include "support/LogCapture.h"

namespace Quenbrook::Net {
namespace {

using Testing::LocalHttpServer;

// Each test starts a routine against the local server and steps frames until the callback has
// filled an optional. An optional that is still empty means that the callback has not come.
class APIManagerTest : public Testing::DownloadTest {
  protected:
    struct Result {
        bool success;
        std::string response;
    };
    // The callback keeps a reference, so the optional has to outlive the request.
    APIManager::Callback Into(std::optional<Result>& result) {
        return [&result](bool success, const std::string& response) { result = Result{success, response}; };
    }
    void Run(Platform::Routine routine, std::optional<Result>& result) {
        Platform::Routines::Start(std::move(routine));
        StepUntil([&] { return result.has_value(); });
    }
};

TEST_F(APIManagerTest, AGetSucceedsForAnyAnswerAndFailsWithoutOne) {
    server.Serve("/ok", LocalHttpServer::Whole(R"({"id": 1})"));
    server.Serve("/missing", LocalHttpServer::Status(404));
    std::optional<Result> ok, missing, none;
    Run(APIManager::GetRequest(server.BaseUrl() + "ok", {{"X-Token", "t"}}, Into(ok)), ok);
    Run(APIManager::GetRequest(server.BaseUrl() + "missing", {}, Into(missing)), missing);
    // Nothing is expected to listen on this port, so the connection is refused and there is no
    // answer at all, unlike the 404 above.
    Run(APIManager::GetRequest("http://127.0.0.1:1/refused", {}, Into(none)), none);
    EXPECT_TRUE(ok->success);
    EXPECT_EQ(ok->response, R"({"id": 1})");
    // The server keeps header names in lower case, so "X-Token" is looked up as "x-token".
    EXPECT_EQ(server.Requests().at(0).headers.at("x-token"), "t");
    // For a GET, success means only that an answer arrived; a caller that cares about the status
    // cannot learn it from the flag.
    EXPECT_TRUE(missing->success);
    EXPECT_EQ(missing->response, "status 404");
    EXPECT_FALSE(none->success);
    EXPECT_EQ(none->response, "");
}

TEST_F(APIManagerTest, APostSucceedsOnlyWith200AndLogsItsResult) {
    server.Serve("/upload", LocalHttpServer::Whole("media_id=7"));
    // The answer has a body as well as status 500, to show that a failed POST still hands the body
    // to its callback.
    server.Serve("/broken", LocalHttpServer::Whole("oops", 500));
    Platform::HttpForm form;
    form.AddField("status", "hello");
    form.AddBinaryData("media", {1, 2, 3}, "shot.png", "image/png");
    Testing::LogCapture log;
    std::optional<Result> uploaded, broken;
    Run(APIManager::PostRequest(server.BaseUrl() + "upload", {{"Authorization", "OAuth x"}}, form,
                                Into(uploaded)),
        uploaded);
    EXPECT_TRUE(uploaded->success);
    EXPECT_EQ(uploaded->response, "media_id=7");
    // The three bytes must arrive unchanged, although none of them is printable.
    EXPECT_EQ(server.Requests().at(0).files.at("media").content, "\x01\x02\x03");
    // The whole log is compared, so extra lines or another order fail too. This has to come before
    // the second request, which runs under the same capture.
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"[APIManager] : startSend", "[APIManager] : postRequest_Result::200",
                                        "[APIManager] : message::media_id=7", "[APIManager] : finish"}));

    // The last argument sets the content type; the form is empty, so the header checked below
    // comes from it.
    Run(APIManager::PostRequest(server.BaseUrl() + "broken", {}, Platform::HttpForm(), Into(broken),
                                "text/plain"),
        broken);
    EXPECT_FALSE(broken->success);
    EXPECT_EQ(broken->response, "oops");
    EXPECT_EQ(server.Requests().at(1).headers.at("content-type"), "text/plain");
}

TEST_F(APIManagerTest, StoppingTheRoutineCancelsTheRequest) {
    // The slow answer keeps the request open long enough to be stopped halfway.
    server.Serve("/slow", LocalHttpServer::Slow(std::string(5000, 's'), 50, std::chrono::milliseconds(20)));
    std::optional<Result> result;
    const Platform::RoutineId id =
        Platform::Routines::Start(APIManager::GetRequest(server.BaseUrl() + "slow", {}, Into(result)));
    // Stopping before the server has seen the request would not show that a running one is
    // cancelled.
    StepUntil([&] { return server.Hits("/slow") > 0; });
    EXPECT_EQ(Platform::HttpClient::ActiveCount(), 1u);
    Platform::Routines::Stop(id);
    // The count is read after one more step, which gives the client a chance to drop the request.
    Step();
    EXPECT_EQ(Platform::HttpClient::ActiveCount(), 0u);
    // Stopping is not reported as a failure: the callback is not called at all.
    EXPECT_FALSE(result.has_value());
}

}  // namespace
}  // namespace Quenbrook::Net
