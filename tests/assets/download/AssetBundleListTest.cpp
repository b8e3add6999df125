// Asset lists: the map by name, the JSON both ways, and errors that name the list and the entry.
#include <gtest/gtest.h>

#include "assets/download/AssetBundleList.h"
#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "support/TempDir.h"

namespace Quenbrook::Net {
namespace {

TEST(AssetBundleListTest, KeepsItemsByNameAndRefusesASecondOfTheSameName) {
    AssetBundleList list(10);
    list.Add({"ui/title", "t1", 30});
    list.Add({"background/b01", "b1", 10});
    list.Add({"data", "d1", 20});
    // The keys come back sorted by name, whatever the order of adding.
    EXPECT_EQ(list.Keys(), (std::vector<std::string>{"background/b01", "data", "ui/title"}));
    EXPECT_TRUE(list.Contains("data"));
    // Names are case-sensitive.
    EXPECT_FALSE(list.Contains("Data"));
    EXPECT_EQ(list.Get("data"), AssetBundleItem("data", "d1", 20));
    EXPECT_THROW(list.Add({"data", "d2", 21}), ScriptDataException);
    // The refused item leaves the first one in place, with its old hash.
    EXPECT_EQ(list.Get("data").hash, "d1");
    // An unknown name raises another error type than a repeated one, so a handler for one does not
    // stand for both.
    EXPECT_THROW(list.Get("missing"), GeneralException);
}

TEST(AssetBundleListTest, WritesAndReadsTheFileListInNameOrder) {
    AssetBundleList list;
    list.Add({"sound/se", "5e", 4096});
    // The shift gives 21474836480. Starting from an int64_t is necessary, since shifting a 32-bit
    // int by 32 is undefined.
    list.Add({"background/b01", "b01", int64_t{5} << 32});  // sizes beyond 32 bits
    const std::string json = list.ToJson();
    // "sound/se" was added first, yet it must be written second.
    EXPECT_LT(json.find("background/b01"), json.find("sound/se"));
    // The comma belongs to the pattern: the name is followed by another field of the same entry.
    EXPECT_NE(json.find(R"("name": "background/b01",)"), std::string::npos);
    const AssetBundleList read = AssetBundleList::Parse(json, "test");
    EXPECT_EQ(read.assetBundleList, list.assetBundleList);

    Testing::TempDir temp;
    list.WriteFile(temp.Path() / "asset_list.json");
    EXPECT_EQ(AssetBundleList::ReadFile(temp.Path() / "asset_list.json").assetBundleList,
              list.assetBundleList);
    // A file that does not exist reads as an empty list and not as an error; only a file with bad
    // content throws.
    EXPECT_EQ(AssetBundleList::ReadFile(temp.Path() / "missing.json").Count(), 0u);
}

TEST(AssetBundleListTest, ReadsTheListTheBuildWrites) {
    // Fields the reader does not know, such as "extra", are skipped, and a size of 0 is valid.
    const AssetBundleList list = AssetBundleList::Parse(R"({
  "fileList": [
    {"name": "background/b03", "hash": "9f2c", "size": 1234, "extra": true},
    {"name": "steel/st_001_01", "hash": "07aa", "size": 0}
  ]
})",
                                                        "server");
    EXPECT_EQ(list.Keys(), (std::vector<std::string>{"background/b03", "steel/st_001_01"}));
    EXPECT_EQ(list.Get("background/b03").size, 1234);
}

TEST(AssetBundleListTest, BadContentIsAnErrorNamingTheListAndTheEntry) {
    // Each row pairs a text with the start of its error. The index counts from 0, so the repeated
    // name in the last row is fileList[1], refused even though hash and size agree. The size
    // 18446744073709551615 is 2^64 - 1, a whole number but more than an int64_t holds.
    const std::pair<const char*, const char*> cases[] = {
        {"", "asset list L: not JSON"},
        {"[1, 2]", "asset list L: no \"fileList\" array"},
        {R"({"fileList": {}})", "asset list L: no \"fileList\" array"},
        {R"({"fileList": [7]})", "asset list L: fileList[0] is not an object"},
        {R"({"fileList": [{"hash": "h", "size": 1}]})", "asset list L: fileList[0] lacks \"name\""},
        {R"({"fileList": [{"name": "a", "size": 1}]})", "asset list L: fileList[0] lacks \"hash\""},
        {R"({"fileList": [{"name": "a", "hash": "h"}]})", "asset list L: fileList[0] lacks \"size\""},
        {R"({"fileList": [{"name": 5, "hash": "h", "size": 1}]})",
         "asset list L: fileList[0].name is not a string"},
        {R"({"fileList": [{"name": "a", "hash": 5, "size": 1}]})",
         "asset list L: fileList[0].hash is not a string"},
        {R"({"fileList": [{"name": "a", "hash": "h", "size": -1}]})",
         "asset list L: fileList[0].size is not a whole number of bytes"},
        {R"({"fileList": [{"name": "a", "hash": "h", "size": 1.5}]})",
         "asset list L: fileList[0].size is not a whole number of bytes"},
        {R"({"fileList": [{"name": "a", "hash": "h", "size": 18446744073709551615}]})",
         "asset list L: fileList[0].size is not a whole number of bytes"},
        {R"({"fileList": [{"name": "a", "hash": "h", "size": 1}, {"name": "a", "hash": "h", "size": 1}]})",
         "asset list L: fileList[1] names \"a\" a second time"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            AssetBundleList::Parse(text, "L");
            // ADD_FAILURE records the failure and goes on, so one accepted text does not hide the
            // rows after it.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const ScriptDataException& e) {
            // Only the beginning is compared, which leaves room for details after it, such as
            // those of the JSON parser.
            EXPECT_EQ(std::string(e.what()).substr(0, std::string(expected).size()), expected) << text;
        }
    }
}

TEST(AssetBundleListTest, AFileThatIsNotAListNamesTheFile) {
    Testing::TempDir temp;
    Platform::WriteAllTextAtomic(temp.Path() / "asset_list.json", "{broken");
    try {
        AssetBundleList::ReadFile(temp.Path() / "asset_list.json");
        ADD_FAILURE() << "accepted a broken list";
    } catch (const ScriptDataException& e) {
        // Parse is told what to call the list, while ReadFile uses the path, written with forward
        // slashes on every platform.
        EXPECT_NE(std::string(e.what()).find((temp.Path() / "asset_list.json").generic_string()),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace Quenbrook::Net
