// The per-frame client: answers only come from Poll, cancelled requests stay silent, handlers may start
// new requests, bodies of files and of a server arrive whole.
#include <algorithm>
#include <chrono>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/web/WebFetcher.h"
#include "support/LocalHttpServer.h"
#include "support/TempDir.h"

namespace Quenbrook::Platform {
namespace {

// Polls until `fetcher` has nothing pending or ten seconds of real time passed.
bool PollUntilIdle(WebFetcher& fetcher) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (fetcher.PendingCount() > 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        fetcher.Poll();
    }
    return true;
}

TEST(WebFetcherTest, AnswersComeFromPollOnlyAndCancelledOnesNever) {
    Testing::TempDir folder;
    const std::string body(100000, 'x');  // more than one write from the transfer
    std::ofstream(folder.Path() / "big.txt", std::ios::binary) << body;
    const std::string url = "file://" + (folder.Path() / "big.txt").generic_string();

    WebFetcher fetcher;
    std::vector<std::string> answers;
    fetcher.Fetch(url + "?query=dropped",
                  [&](const WebResponse& r) { answers.push_back(r.Ok() ? r.body : r.error); });
    const int cancelled = fetcher.Fetch(url, [&](const WebResponse&) { answers.push_back("cancelled"); });
    EXPECT_TRUE(answers.empty());
    fetcher.Cancel(cancelled);
    ASSERT_TRUE(PollUntilIdle(fetcher));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], body);
}

TEST(WebFetcherTest, HandlersMayFetchAgainAndCancelTheOthersThatEnded) {
    Testing::LocalHttpServer server;
    server.ServePage("/a", "A");
    server.ServePage("/b", "B");
    Testing::TempDir folder;
    std::ofstream(folder.Path() / "a", std::ios::binary) << "A";
    std::ofstream(folder.Path() / "b", std::ios::binary) << "B";
    const std::string files = "file://" + folder.Path().generic_string() + "/";
    // Files end in the same poll; the server's answers in any order.
    for (const std::string& base : {files, server.BaseUrl()}) {
        SCOPED_TRACE(base);
        WebFetcher fetcher;
        std::vector<std::string> answers;
        int ids[2] = {0, 0};
        // Whichever answer comes first cancels the other and asks for b.
        auto handler = [&](int self) {
            return [&, self](const WebResponse& r) {
                answers.push_back(r.body);
                fetcher.Cancel(ids[1 - self]);
                fetcher.Fetch(base + "b", [&](const WebResponse& again) { answers.push_back(again.body); });
            };
        };
        ids[0] = fetcher.Fetch(base + "a", handler(0));
        ids[1] = fetcher.Fetch(base + "a", handler(1));
        ASSERT_TRUE(PollUntilIdle(fetcher));
        EXPECT_EQ(answers, (std::vector<std::string>{"A", "B"}));
    }
}

TEST(WebFetcherTest, ServerAnswersCarryTheirStatusAndFailuresTheirCause) {
    Testing::LocalHttpServer server;
    server.ServePage("/ok", "fine");
    server.ServePage("/gone", "gone for good", 410);
    WebFetcher fetcher;
    std::vector<WebResponse> answers;
    for (const char* path : {"/ok", "/gone"}) {
        fetcher.Fetch(server.Url(path), [&](const WebResponse& r) { answers.push_back(r); });
    }
    fetcher.Fetch("gopher://127.0.0.1/", [&](const WebResponse& r) { answers.push_back(r); });
    ASSERT_TRUE(PollUntilIdle(fetcher));
    ASSERT_EQ(answers.size(), 3u);
    std::sort(answers.begin(), answers.end(),
              [](const WebResponse& a, const WebResponse& b) { return a.url < b.url; });
    EXPECT_EQ(answers[0].url, "gopher://127.0.0.1/");
    EXPECT_FALSE(answers[0].Ok());
    EXPECT_EQ(answers[1].status, 410);
    EXPECT_EQ(answers[1].error, "HTTP status 410");
    EXPECT_EQ(answers[1].body, "");
    EXPECT_TRUE(answers[2].Ok());
    EXPECT_EQ(answers[2].status, 200);
    EXPECT_EQ(answers[2].body, "fine");
}

}  // namespace
}  // namespace Quenbrook::Platform
