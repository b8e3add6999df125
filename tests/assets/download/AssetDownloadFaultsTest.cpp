// Each fault of the server or of its list ends the download with one error that says what went wrong, the
// current list as it was, and no damaged archive on disk.
#include "assets/download/DownloadTestFixture.h"

namespace Quenbrook::Net {
namespace {

using Testing::LocalHttpServer;
using Testing::PublishedArchive;

// Three situations in one update: "a" is the same before and after, "b" changes from b2 to b3, and
// "sound/c" is new. Every body is different, so a file on disk can be traced to its version. b2
// and b3 are both 25 bytes long, so their size alone does not tell them apart.
const PublishedArchive a1{"a", "h1", "archive a, first version"};
const PublishedArchive b2{"b", "h2", "archive b, second version"};
const PublishedArchive b3{"b", "h3", "archive b, third version!"};
const PublishedArchive c4{"sound/c", "h4", "archive c in a folder"};

// One way for the server to misbehave, with the error that must follow. Exactly one path is
// answered wrongly; the rest of the published version stays good.
struct Fault {
    const char* name;
    std::string path;  // what the server answers differently, below the version's folder
    LocalHttpServer::Reply reply;
    std::string expectedError;  // the error starts with this, the base address put in for "{base}"
    bool listFetched;           // whether the list got through to the archives
};

// Wraps entries in an otherwise valid list, so that the entry is the only thing wrong with it.
LocalHttpServer::Reply ListWith(const std::string& entries) {
    return LocalHttpServer::Whole(R"({"fileList": [)" + entries + "]}");
}

// These strings and the archives above must stay ahead of FAULTS: objects in one file are
// initialised in the order of their definition, and the table copies from them.
const std::string LIST = "asset_list.json";
// "{base}" stands in for the server's address, which is known only once the test runs.
const std::string LIST_ERROR = "asset list {base}asset_list.json: ";

// Faults of the list come first and have listFetched false; the last three hit an archive after a
// good list. A 404 reports its code, while a broken body ends in "retry over". One of those breaks
// off after 8 of 21 bytes; the other is a complete answer of 12 bytes where the list promises 25,
// so only the size or the hash can expose it.
const Fault FAULTS[] = {
    {"ListNotFound", LIST, LocalHttpServer::Status(404),
     "response code=404, url={base}asset_list.json?v=", false},
    {"ListServerError", LIST, LocalHttpServer::Status(500),
     "response code=500, url={base}asset_list.json?v=", false},
    {"ListNotJson", LIST, LocalHttpServer::Whole("<html>busy</html>"), LIST_ERROR + "not JSON", false},
    {"ListWithoutFileList", LIST, LocalHttpServer::Whole(R"({"files": []})"),
     LIST_ERROR + "no \"fileList\" array", false},
    {"EntryLacksHash", LIST,
     ListWith(R"({"name": "a", "hash": "h1", "size": 24}, {"name": "b", "size": 25})"),
     LIST_ERROR + "fileList[1] lacks \"hash\"", false},
    {"EntryLacksName", LIST, ListWith(R"({"hash": "h", "size": 1})"),
     LIST_ERROR + "fileList[0] lacks \"name\"", false},
    {"SizeIsText", LIST, ListWith(R"({"name": "a", "hash": "h1", "size": "24"})"),
     LIST_ERROR + "fileList[0].size is not a whole number of bytes", false},
    {"NameTwice", LIST,
     ListWith(R"({"name": "a", "hash": "h1", "size": 24}, {"name": "a", "hash": "h9", "size": 24})"),
     LIST_ERROR + "fileList[1] names \"a\" a second time", false},
    {"NameLeavesTheFolder", LIST, ListWith(R"({"name": "../evil", "hash": "h", "size": 1})"),
     LIST_ERROR + "invalid asset bundle name. name=\"../evil\": contains \"..\"", false},
    {"NameIsAbsolute", LIST, ListWith(R"({"name": "/tmp/evil", "hash": "h", "size": 1})"),
     LIST_ERROR + "invalid asset bundle name. name=\"/tmp/evil\": is absolute", false},
    {"NameHasABackslash", LIST, ListWith(R"({"name": "ui\\evil", "hash": "h", "size": 1})"),
     LIST_ERROR + "invalid asset bundle name. name=\"ui\\evil\": contains a backslash", false},
    {"NameHasANul", LIST, ListWith(R"({"name": "a\u0000b", "hash": "h", "size": 1})"),
     LIST_ERROR + "invalid asset bundle name. name=\"a\\x00b\": contains a NUL character", false},
    {"NameIsTheList", LIST, ListWith(R"({"name": "asset_list.json", "hash": "h", "size": 1})"),
     LIST_ERROR + "invalid asset bundle name. name=\"asset_list.json\"", false},
    {"ArchiveNotFound", "b", LocalHttpServer::Status(404), "response code=404, url={base}b?v=h3", true},
    {"ConnectionDropsMidBody", "sound/c", LocalHttpServer::DropAfter(c4.body, 8),
     "retry over. url={base}sound/c?v=h4", true},
    {"BodyShorterThanTheList", "b", LocalHttpServer::Whole(b3.body.substr(0, 12)),
     "retry over. url={base}b?v=h3", true},
};

class AssetDownloadFaultsTest : public Testing::DownloadTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(AssetDownloadFaultsTest, EndsWithOneErrorTheListUnchangedAndNoDamagedArchive) {
    const Fault& fault = GetParam();
    FileDownloader::retryWaitTime = 1.0f;
    Install({a1, b2});
    Publish({a1, b3, c4});
    // This has to follow Publish, since it replaces the good answer already set up for that path.
    server.Serve(std::string("/") + VERSION_PATH + fault.path, fault.reply);
    // Taken after Install and before the download, as the text that must still be there at the
    // end.
    const std::string currentList =
        Platform::ReadAllText(DataPath() / AssetDownloadManager::CURRENT_LIST_FILE);

    const Run run = Download();

    EXPECT_FALSE(run.completed);
    EXPECT_EQ(run.listFetched, fault.listFetched);
    // An assertion that stops the test, because errors[0] is read below.
    ASSERT_EQ(run.errors.size(), 1u);
    std::string expected = fault.expectedError;
    // The 6 is the length of "{base}". Every expectedError has to contain it, since replace throws
    // when find comes back with npos.
    expected.replace(expected.find("{base}"), 6, BaseUrl());
    // Only the start is compared: the list's address ends in "?v=" and a value that the table
    // leaves open.
    EXPECT_EQ(run.errors[0].substr(0, expected.size()), expected);

    EXPECT_EQ(Platform::ReadAllText(DataPath() / AssetDownloadManager::CURRENT_LIST_FILE), currentList);
    // Every archive is the one installed or the whole new one; nothing half-written, nothing outside.
    for (const auto& [name, body] : Files()) {
        if (name == AssetDownloadManager::CURRENT_LIST_FILE) {
            continue;
        }
        // The downloaded list may remain only if it could be read as a list; after a list fault it
        // must be gone.
        if (name == AssetDownloadManager::TEMP_LIST_FILE) {
            EXPECT_TRUE(fault.listFetched) << "a list that is not one stays behind";
            continue;
        }
        // Either version of "b" is accepted, because a fault in "sound/c" may strike before or
        // after "b" has been replaced. With the fault in "b" itself, the 12-byte body matches
        // neither and would fail.
        const bool installed = (name == "a" && body == a1.body) || (name == "b" && body == b2.body);
        const bool whole = (name == "b" && body == b3.body) || (name == "sound/c" && body == c4.body);
        EXPECT_TRUE(installed || whole) << name << ": " << body;
    }
    // A bad list must stop the download before the first archive is requested, even if other
    // entries in it are good.
    if (!fault.listFetched) {
        EXPECT_TRUE(ArchiveRequests().empty());
    }
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "evil"));
}

// The fault's name becomes part of the test's name, so it has to be unique and consist of letters
// and digits, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Faults, AssetDownloadFaultsTest, ::testing::ValuesIn(FAULTS),
                         [](const ::testing::TestParamInfo<Fault>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace Quenbrook::Net
