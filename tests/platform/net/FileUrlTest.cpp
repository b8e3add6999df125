// file:// addresses: which local path they name, and reading them through the client a piece per poll.
#include <gtest/gtest.h>

#include "platform/core/Files.h"
#include "platform/net/FileUrl.h"
#include "platform/net/HttpClient.h"
#include "support/SpinUntil.h"
#include "support/TempDir.h"

namespace Quenbrook::Platform {
namespace {

TEST(FileUrlPathTest, NamesALocalAbsolutePathOrSaysWhyNot) {
    struct Case {
        const char* url;
        const char* path;  // empty: unusable
    };
    const Case cases[] = {
        {"file:///srv/assets/1.0.7/android/asset_list.json?v=0.25",
         "/srv/assets/1.0.7/android/asset_list.json"},
        {"FILE://localhost/a/b", "/a/b"},
        {"file:///a/b%20c#part", "/a/b c"},
        {"file://server/share/x", ""},
        {"file://localhostx/a", ""},
        {"file:relative/x", ""},
        {"file://", ""},
        {"file:///a%2", ""},
        {"file:///a%00b", ""},
        {"http://example.org/x", ""},
    };
    for (const Case& test : cases) {
        const FileUrlPath result = PathOfFileUrl(test.url);
        EXPECT_EQ(result.path.string(), test.path) << test.url;
        // Path and problem exclude each other: a usable address has a path and no problem text, an
        // unusable one has the reverse.
        EXPECT_EQ(result.problem.empty(), *test.path != '\0') << test.url;
    }
}

class FileUrlTransferTest : public ::testing::Test {
  protected:
    void TearDown() override {
        HttpClient::fileBytesPerPoll = size_t{1} << 20;
        HttpClient::Reset();
    }
    // The name is joined on unescaped, so one with a space has to be percent-encoded by the
    // caller, as "big%20file" is below.
    std::string Url(const std::string& name) const { return "file://" + (temp.Path() / name).string(); }
    Testing::TempDir temp;
};

TEST_F(FileUrlTransferTest, AFileIsReadABudgetPerPoll) {
    const std::string body(3500, 'f');
    WriteAllTextAtomic(temp.Path() / "big file", body);
    HttpClient::fileBytesPerPoll = 1000;
    HttpTransfer transfer =
        HttpClient::Send(HttpRequest::Get("file://" + (temp.Path() / "big%20file").string()));
    int polls = 0;
    // The cap of 100 turns a transfer that never ends into a failed count instead of a hang.
    while (!transfer.IsDone() && polls < 100) {
        HttpClient::Poll();
        ++polls;
    }
    // 3500 bytes at 1000 per poll are read as 1000, 1000, 1000 and 500; the transfer ends in the
    // poll that reads the last piece, without a fifth.
    EXPECT_EQ(polls, 4);
    EXPECT_TRUE(transfer.Response().Ok());
    EXPECT_EQ(transfer.Response().body, body);
    EXPECT_EQ(transfer.BytesExpected(), 3500);
}

TEST_F(FileUrlTransferTest, AMissingFileAnswers404AndANonFileAddressFails) {
    HttpTransfer missing = HttpClient::Send(HttpRequest::Get(Url("missing")));
    HttpTransfer remote = HttpClient::Send(HttpRequest::Get("file://server/x"));
    HttpRequest post;
    post.method = HttpMethod::Post;
    post.url = Url("missing");
    HttpTransfer posted = HttpClient::Send(std::move(post));
    HttpClient::Poll();
    ASSERT_TRUE(missing.IsDone() && remote.IsDone() && posted.IsDone());
    EXPECT_EQ(missing.Response().outcome, HttpOutcome::Answered);
    EXPECT_EQ(missing.Response().status, 404);
    EXPECT_EQ(remote.Response().outcome, HttpOutcome::NetworkFailure);
    EXPECT_EQ(posted.Response().outcome, HttpOutcome::NetworkFailure);
}

TEST_F(FileUrlTransferTest, AFileGoesToItsTargetOnlyWhenOfTheExpectedSize) {
    WriteAllTextAtomic(temp.Path() / "source", "twelve bytes");
    const std::filesystem::path target = temp.Path() / "copy";
    // "twelve bytes" is 12 bytes long, so 11 must fail and leave "old" in place, while 12 replaces
    // it.
    for (const int64_t expected : {11, 12}) {
        WriteAllTextAtomic(target, "old");
        HttpRequest request = HttpRequest::Get(Url("source"));
        request.toFile = target;
        request.expectedSize = expected;
        HttpTransfer transfer = HttpClient::Send(std::move(request));
        ASSERT_TRUE(Testing::SpinUntil([&] { return transfer.IsDone(); }, [] { HttpClient::Poll(); }));
        EXPECT_EQ(transfer.Response().Ok(), expected == 12);
        EXPECT_EQ(ReadAllText(target), expected == 12 ? "twelve bytes" : "old");
    }
    // The two entries are "source" and "copy"; a third would be a temporary file left behind by
    // the refused round.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Path()),
                            std::filesystem::directory_iterator()),
              2);
}

}  // namespace
}  // namespace Quenbrook::Platform
