// Copying the save files to and from the cloud dataset, through a fake dataset.
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "data/SaveJson.h"
#include "data/UserData.h"
#include "data/UserDataManager.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace Quenbrook::NovelEngine {
namespace {

using Data::GameData;
using Data::GlobalData;
namespace fs = std::filesystem;

// Runs the cloud copy against an in-memory dataset that stands behind the UserDataManager::cloud
// pointer. SaveCognito packs the save files on disk into one JSON document under a single key, and
// LoadCognito unpacks such a document into files and live data. The tests either upload and read
// the stored document, or plant one with PutCloud and restore it. The save folder and the cloud
// pointer are static, so the fixture sets them before each test and clears them afterwards.
class FakeDataset : public CloudDataset {
  public:
    bool IsActive() const override { return active; }
    void Put(const std::string& key, const std::string& value) override { values[key] = value; }
    std::optional<std::string> Get(const std::string& key) override {
        const auto found = values.find(key);
        // A missing key gives nullopt, so it stays distinct from a key stored with empty text.
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }

    bool active = true;
    std::map<std::string, std::string> values;
};

class CloudCopyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before Initialize, so that the files it may use are those in the temporary folder.
        Platform::Paths::SetPersistentDataPath(temp.Path());
        UserData::Initialize();
        UserDataManager::cloud = &dataset;
    }
    void TearDown() override {
        // The static pointer refers to a member of this fixture and would dangle once the test
        // object is destroyed.
        UserDataManager::cloud = nullptr;
        Platform::Paths::SetPersistentDataPath({});
        GameData::Initializer = nullptr;
        GlobalData::Initializer = nullptr;
    }

    // Makes a record that can be recognised later by the line number of character 1.
    static GameData Slot(int slot, int line) {
        GameData game(slot);
        game.Initialize();
        game.Character(1).line = line;
        return game;
    }

    // Puts a cloud document with the given global record and slot texts.
    void PutCloud(const GlobalData& global, std::vector<std::string> slots) {
        Data::UserCognitoData document;
        // The records are JSON texts stored as strings inside the outer JSON document, so they are
        // encoded twice.
        document.globalData = Data::ToJson(global);
        document.gameData = std::move(slots);
        // Writes to the map directly, so a restore test does not depend on the upload working.
        dataset.values[UserDataManager::CLOUD_KEY] = Data::ToJson(document);
    }

    Testing::TempDir temp;
    FakeDataset dataset;
};

TEST_F(CloudCopyTest, UploadHoldsTheFilesOnDiskForElevenSlots) {
    UserDataManager::SaveGame(0, Slot(0, 4));
    UserDataManager::SaveGame(2, Slot(2, 9));
    UserData::global.userName = "live only";  // not saved: the upload takes the file
    UserDataManager::SaveCognito();
    // The key is spelled out here instead of using CLOUD_KEY: changing the constant would cut
    // players off from documents already stored.
    const auto document = Data::UserCognitoDataFromJson(dataset.values.at("UserSaveData"));
    // The index in the list is the slot number, 0 to 10, so a slot without a file still takes a
    // place.
    ASSERT_EQ(document.gameData.size(), 11u);
    EXPECT_EQ(document.gameData[0], Data::ToJson(Slot(0, 4)));
    EXPECT_EQ(document.gameData[2], Data::ToJson(Slot(2, 9)));
    for (std::size_t slot : {1u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u}) {
        EXPECT_EQ(document.gameData[slot], "") << slot;
    }
    EXPECT_EQ(Data::GlobalDataFromJson(document.globalData).userName, "");
}

// A damaged file must not replace the cloud's good copy with an empty one: the upload stops, the file stays.
TEST_F(CloudCopyTest, UploadStopsAtADamagedFileAndLeavesItInPlace) {
    for (const char* name : {"gamedata_001", "gamedata_global"}) {
        SCOPED_TRACE(name);
        // Both files are written anew in each pass, so in the second pass the global file is the
        // only damaged one.
        UserDataManager::SaveGame(1, Slot(1, 2));
        UserDataManager::SaveGlobal(UserData::global);
        const auto path = UserDataManager::GetFullPath(name);
        auto bytes = Platform::ReadAllBytes(path);
        // One missing byte is enough to make the file unreadable.
        bytes.resize(bytes.size() - 1);
        Platform::WriteAllBytesAtomic(path, bytes);
        Testing::LogCapture log;
        EXPECT_THROW(UserDataManager::SaveCognito(), std::runtime_error);
        // Nothing was stored, so all the files are read before the dataset is touched.
        EXPECT_TRUE(dataset.values.empty());
        EXPECT_EQ(Platform::ReadAllBytes(path), bytes);
    }
}

TEST_F(CloudCopyTest, NothingHappensWithoutTheLink) {
    // The link can be missing in two ways: no dataset at all, or a dataset that is not active.
    for (bool linked : {false, true}) {
        dataset.active = false;
        UserDataManager::cloud = linked ? &dataset : nullptr;
        Testing::LogCapture log;
        UserDataManager::SaveCognito();
        EXPECT_FALSE(UserDataManager::LoadCognito());
        // One line from the upload and one from the restore.
        EXPECT_EQ(log.Count("Not Cooperation to Cognito."), 2u);
        EXPECT_TRUE(dataset.values.empty());
    }
}

TEST_F(CloudCopyTest, RestoreWithNoCloudDataReturnsFalse) {
    Testing::LogCapture log;
    // An active link without a stored document is an ordinary case: false, not an exception.
    EXPECT_FALSE(UserDataManager::LoadCognito());
    EXPECT_TRUE(log.Contains("No Cognito Data"));
}

TEST_F(CloudCopyTest, RestoreWritesSlotsDeletesEmptyOnesAndKeepsDeviceUnlocks) {
    // The cloud list has an empty entry for slot 5, so the restore must delete this file.
    UserDataManager::SaveGame(5, Slot(5, 1));
    UserData::global.AddGoods("device_only");
    UserData::global.AddGoods("both");
    GlobalData cloud;
    cloud.userName = "from cloud";
    Data::GoodsData both;
    both.goods = "both";
    // Both sides hold this item; the cloud's date is the one that must survive the merge.
    both.date = "2020/01/01 00:00:00";
    cloud.goods.TryAdd("both", both);
    std::vector<std::string> slots(11);
    slots[0] = Data::ToJson(Slot(0, 30));
    slots[3] = Data::ToJson(Slot(3, 33));
    PutCloud(cloud, slots);

    EXPECT_TRUE(UserDataManager::LoadCognito());
    EXPECT_FALSE(UserDataManager::ExistsGame(5));
    EXPECT_EQ(UserDataManager::LoadGame(3).Character(1).line, 33);
    EXPECT_EQ(UserData::game.Character(1).line, 30);  // slot 0 loaded
    EXPECT_EQ(UserData::global.userName, "from cloud");
    EXPECT_TRUE(UserData::global.goods.Contains("device_only"));
    EXPECT_EQ(UserData::global.goods.At("both").date, "2020/01/01 00:00:00");
    // The merged unlocks must be in the saved file too, or they would be lost at the next start.
    EXPECT_TRUE(UserDataManager::LoadGlobal().goods.Contains("device_only"));
}

TEST_F(CloudCopyTest, ShortSlotListLeavesTheSlotsItDoesNotReach) {
    UserDataManager::SaveGame(8, Slot(8, 88));
    // The list ends at slot 1. An empty entry deletes its slot, but a slot past the end of the
    // list says nothing and is left alone.
    PutCloud(GlobalData(), {Data::ToJson(Slot(0, 1)), ""});
    EXPECT_TRUE(UserDataManager::LoadCognito());
    EXPECT_EQ(UserDataManager::LoadGame(8).Character(1).line, 88);
}

TEST_F(CloudCopyTest, BadCloudDocumentChangesNoFile) {
    UserDataManager::SaveGame(0, Slot(0, 7));
    UserData::SaveGlobal();
    const auto before = Platform::ReadAllBytes(UserDataManager::GetFullPath("gamedata_000"));
    // The empty first entry would delete slot 0, but the second does not parse. Slot 0 survives
    // only if the whole document is checked before any file changes.
    PutCloud(GlobalData(), {"", "{\"slot\":\"bad\"}"});
    EXPECT_THROW(UserDataManager::LoadCognito(), std::runtime_error);
    EXPECT_EQ(Platform::ReadAllBytes(UserDataManager::GetFullPath("gamedata_000")), before);
}

}  // namespace
}  // namespace Quenbrook::NovelEngine
