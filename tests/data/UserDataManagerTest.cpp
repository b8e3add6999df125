// The encrypted save files: names, fresh installs, round trips, damaged files moved aside, failed writes.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "data/BuildSettings.h"
#include "data/Cryptography.h"
#include "data/SaveJson.h"
#include "data/UserData.h"
#include "data/UserDataManager.h"
#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace Quenbrook::NovelEngine {
namespace {

using Data::GameData;
using Data::GlobalData;
using Data::ScenarioProgress;
namespace fs = std::filesystem;

constexpr int JAPANESE = 22;

std::vector<std::uint8_t> Bytes(const std::string& text) {
    // The braces pick the iterator-range constructor, so each char becomes one byte, including
    // values above 0x7F.
    return {text.begin(), text.end()};
}

// Gives each test its own directory and a known device language, and starts from freshly
// initialized live records. The path, the hooks and the records are static, so the tests share
// them within one process.
class SaveStorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The path and the language must be set before UserData::Initialize, which takes the save
        // directory from the one and the default languages from the other.
        Platform::Paths::SetPersistentDataPath(temp.Path());
        UserData::systemLanguage = [] { return JAPANESE; };
        UserData::Initialize();
    }

    void TearDown() override {
        // These statics outlive the fixture, so they are reset to keep one test's path and hooks
        // from reaching the next.
        Platform::Paths::SetPersistentDataPath({});
        UserData::systemLanguage = nullptr;
        GameData::Initializer = nullptr;
        GlobalData::Initializer = nullptr;
        UserDataManager::cloud = nullptr;
    }

    fs::path SaveDir() const { return temp.Path() / "gamedata"; }
    fs::path SlotFile(int slot) const { return SaveDir() / UserDataManager::GameFileName(slot); }

    // A slot record with some progress in it.
    static GameData SampleGame(int slot, int line) {
        GameData game(slot);
        // Initialize has to come first: it creates the six characters, and Character(3) throws for
        // an id that is not there. It relies on the hook that is in place after SetUp.
        game.Initialize();
        game.latestCharId = 3;
        Data::CharacterSlotData& character = game.Character(3);
        character.line = line;
        Data::ScenarioData& scenario = character.Story(1).Scenario(2);
        scenario.AddReadLine(line);
        scenario.status = ScenarioProgress::OPEN;
        character.Story(1).SetBranchResult("b3_1", 2, true);
        return game;
    }

    void WriteEncrypted(const fs::path& path, const std::string& text, const std::string& salt) {
        fs::create_directories(path.parent_path());
        Platform::WriteAllBytesAtomic(
            path, Security::Cryptography::Encrypt(Bytes(text), UserDataManager::encryptPassword, salt));
    }

    Testing::TempDir temp;
};

TEST_F(SaveStorageTest, InitializeUsesTheSaveSettingsAndTheGamedataDirectory) {
    EXPECT_EQ(UserDataManager::dataPath, SaveDir());
    EXPECT_EQ(UserDataManager::encryptPassword, BuildSettings::Get().savePassword);
    EXPECT_EQ(UserDataManager::encryptSalt, BuildSettings::Get().saveSalt);
    // Before anything is loaded, the live records are already usable: slot 0 and six characters in
    // each record.
    EXPECT_EQ(UserData::game.slot, 0);
    EXPECT_EQ(UserData::game.character.size(), 6u);
    EXPECT_EQ(UserData::global.character.size(), 6u);
}

TEST_F(SaveStorageTest, FileNamesHaveThreeDigitSlots) {
    // The slot number is padded with zeros to three digits. Slots 0 and 10 are the ends of the
    // accepted range, and the numbers just outside it throw.
    EXPECT_EQ(UserDataManager::GameFileName(0), "gamedata_000");
    EXPECT_EQ(UserDataManager::GameFileName(7), "gamedata_007");
    EXPECT_EQ(UserDataManager::GameFileName(10), "gamedata_010");
    EXPECT_THROW(UserDataManager::GameFileName(11), GeneralException);
    EXPECT_THROW(UserDataManager::GameFileName(-1), GeneralException);
    EXPECT_EQ(UserDataManager::GetFullPath("gamedata_global"), SaveDir() / "gamedata_global");
}

TEST_F(SaveStorageTest, FreshInstallGivesNewPlayerDefaultsAndWritesNothing) {
    EXPECT_FALSE(UserDataManager::ExistsGlobal());
    const GlobalData global = UserDataManager::LoadGlobal();
    EXPECT_EQ(global.bgmVolume, 0.5f);
    EXPECT_EQ(global.seVolume, 0.5f);
    EXPECT_EQ(global.voiceVolume, 0.0f);
    EXPECT_EQ(global.textSpeed, 82.0f);
    EXPECT_EQ(global.mainLanguage, JAPANESE);
    EXPECT_EQ(global.currentLanguage, JAPANESE);
    EXPECT_EQ(global.subLanguage, 10);
    EXPECT_EQ(global.character.size(), 6u);
    EXPECT_TRUE(global.goods.empty());
    EXPECT_EQ(global.identityProvider, Data::IdentityProviders::None);
    // Loading a missing file must not even create the directory. That is left to the first save.
    EXPECT_FALSE(fs::exists(SaveDir()));
    EXPECT_FALSE(UserDataManager::ExistsGlobal());
}

TEST_F(SaveStorageTest, SubLanguageIsJapaneseUnlessTheDeviceIsJapanese) {
    // The second language is 22 unless the device already uses 22, in which case it is 10. The two
    // can therefore never be the same in these rows.
    const struct {
        int device;
        int sub;
    } cases[] = {{22, 10}, {10, 22}, {34, 22}, {14, 22}};
    for (const auto& c : cases) {
        // The language is picked up during Initialize, so it has to run again for each row.
        UserData::systemLanguage = [&] { return c.device; };
        UserData::Initialize();
        EXPECT_EQ(UserData::global.mainLanguage, c.device);
        EXPECT_EQ(UserData::global.subLanguage, c.sub) << "device " << c.device;
    }
}

TEST_F(SaveStorageTest, DeviceLanguageIsEnglishWhenStartUpGivesNone) {
    // Without this hook the device language falls back to 10, which then makes 22 the second
    // language.
    UserData::systemLanguage = nullptr;
    UserData::Initialize();
    EXPECT_EQ(UserData::MAIN_LANGUAGE(), 10);
    EXPECT_EQ(UserData::SUB_LANGUAGE(), 22);
    EXPECT_EQ(UserData::global.currentLanguage, 10);
}

TEST_F(SaveStorageTest, InitializeGlobalKeepsSurnameAndNickname) {
    GlobalData data;
    data.userName = "x";
    data.surName = "s";
    data.nickName = "n";
    data.AddGoods("g");
    // The reset works on the record passed in and does not clear every field. The user name and
    // the goods go, while surname and nickname stay as they were.
    UserData::InitializeGlobal(data);
    EXPECT_EQ(data.userName, "");
    EXPECT_EQ(data.surName, "s");
    EXPECT_EQ(data.nickName, "n");
    EXPECT_TRUE(data.goods.empty());
}

TEST_F(SaveStorageTest, MissingSlotFileGivesAFreshSlot) {
    // A missing slot file is not an error. The record has the requested slot number and six
    // characters without stories, and no file is written.
    const GameData game = UserDataManager::LoadGame(3);
    EXPECT_EQ(game.slot, 3);
    ASSERT_EQ(game.character.size(), 6u);
    for (const auto& entry : game.character) {
        EXPECT_TRUE(entry.value.story.empty());
    }
    EXPECT_FALSE(UserDataManager::ExistsGame(3));
}

TEST_F(SaveStorageTest, RoundTripAndCreatesTheDirectoryOnce) {
    // The capture has to start before the first save, because that save creates the directory and
    // logs it.
    Testing::LogCapture log;
    const GameData game = SampleGame(2, 17);
    UserDataManager::SaveGame(2, game);
    // Comparing the whole list shows that the first save logs nothing else. The second save finds
    // the directory in place and adds no such line.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Create Directory " + SaveDir().string()});
    UserDataManager::SaveGame(2, game);
    EXPECT_EQ(log.Count("Create Directory"), 1u);

    EXPECT_TRUE(UserDataManager::ExistsGame(2));
    // Comparing the JSON text covers all saved fields of both records at once.
    EXPECT_EQ(Data::ToJson(UserDataManager::LoadGame(2)), Data::ToJson(game));

    UserData::global.userName = "みなみ";
    UserData::global.AddGoods("share_2_1");
    UserData::SaveGlobal();
    EXPECT_EQ(Data::ToJson(UserDataManager::LoadGlobal()), Data::ToJson(UserData::global));
    EXPECT_FALSE(log.Contains(UserDataManager::encryptPassword));
}

TEST_F(SaveStorageTest, FileIsExactlyTheCipherTextOfTheDocument) {
    // Fixed values replace the ones from the build settings, so the expected bytes do not depend
    // on the build.
    UserDataManager::encryptPassword = "Wq0aLp5gCe3tKv9d";
    UserDataManager::encryptSalt = "Hd3mPq8wZr1nTk6v";
    UserDataManager::SaveGame(0, GameData(0));
    const auto bytes = Platform::ReadAllBytes(SlotFile(0));
    // The empty slot document of the shared vectors: 74 bytes of JSON, three blocks.
    const std::string json = R"({"slot":0,"latestCharId":0,"friendly":0,"lastSavedTime":0,"dataValues":[]})";
    // The file must equal the cipher text byte for byte, so it has no header or other extra
    // content. The 74 bytes of JSON are padded to the next multiple of 32, which gives 96.
    EXPECT_EQ(bytes, Security::Cryptography::Encrypt(Bytes(json), "Wq0aLp5gCe3tKv9d", "Hd3mPq8wZr1nTk6v"));
    EXPECT_EQ(bytes.size(), 96u);
}

// Every kind of damage, for the global file and a slot file: the load moves the file aside byte for
// byte, logs it, notes it once for the player and gives a fresh record.
TEST_F(SaveStorageTest, DamagedFilesAreMovedAsideUnchangedAndAFreshRecordIsUsed) {
    const std::string good = Data::ToJson(SampleGame(1, 5));
    const std::string password = UserDataManager::encryptPassword;
    const std::string salt = UserDataManager::encryptSalt;
    const auto cipher = Security::Cryptography::Encrypt(Bytes(good), password, salt);
    // The fixed seed gives the same noise in every run. Its 96 bytes are three full blocks, so the
    // length alone does not give the damage away.
    std::mt19937 random(9);
    std::vector<std::uint8_t> noise(96);
    for (auto& byte : noise) {
        byte = static_cast<std::uint8_t>(random());
    }
    // One changed bit at the start still lets the file decrypt, so this case has to be caught when
    // the text is read as JSON.
    auto firstByteFlipped = cipher;
    firstByteFlipped[0] ^= 0x01;
    // The reason is text that the log line must contain; an empty one matches any line and leaves
    // open which stage refuses the file. Cutting 7 bytes breaks the block length, while cutting 32
    // keeps it but loses the last block with its padding. The plain JSON is filled with spaces to
    // full blocks: 70 bytes would get 26 spaces, and a length that already fits gets 32.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"random bytes", noise, ""},
        {"truncated", {cipher.begin(), cipher.end() - 7}, "fail decrypt"},
        {"one block short", {cipher.begin(), cipher.end() - 32}, "fail decrypt"},
        {"other password", Security::Cryptography::Encrypt(Bytes(good), "another password", salt),
         "fail decrypt"},
        {"other salt", Security::Cryptography::Encrypt(Bytes(good), password, "another salt"),
         "fail decrypt"},
        {"empty file", {}, "fail decrypt"},
        {"plain JSON", Bytes(good + std::string(32 - good.size() % 32, ' ')), ""},
        {"first byte flipped", firstByteFlipped, "invalid save data"},
        {"not a record",
         Security::Cryptography::Encrypt(Bytes(R"({"slot":"four","userName":7})"), password, salt),
         ": expected "},
        {"not UTF-8", Security::Cryptography::Encrypt(Bytes("{\"userName\":\"\xff\"}"), password, salt),
         "invalid save data"},
    };
    GameData freshSlot(1);
    freshSlot.Initialize();
    // Taken before any load, while the live record is still the one from SetUp.
    const std::string freshGlobal = Data::ToJson(UserData::global);  // the new-player record
    fs::create_directories(SaveDir());
    for (const auto& c : cases) {
        for (const bool global : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (global ? " global" : " slot 1"));
            const fs::path file = global ? SaveDir() / "gamedata_global" : SlotFile(1);
            fs::path bad = file;
            // Appends to the file name itself, giving "gamedata_global.bad"; the / operator would
            // make a path below the file.
            bad += ".bad";
            Platform::WriteAllBytesAtomic(file, c.bytes);
            // A new capture for each round, so the count of one below applies to this load alone.
            Testing::LogCapture log;
            if (global) {
                EXPECT_EQ(Data::ToJson(UserDataManager::LoadGlobal()), freshGlobal);
            } else {
                EXPECT_EQ(Data::ToJson(UserDataManager::LoadGame(1)), Data::ToJson(freshSlot));
            }
            EXPECT_FALSE(fs::exists(file));
            // The damaged bytes must survive unchanged, so the file is moved and not written anew.
            EXPECT_EQ(Platform::ReadAllBytes(bad), c.bytes);
            ASSERT_EQ(log.Count("damaged save data moved aside"), 1u);
            const std::string line = log.Lines().back();
            EXPECT_NE(line.find(file.string()), std::string::npos) << line;
            EXPECT_NE(line.find(bad.string()), std::string::npos) << line;
            EXPECT_NE(line.find(c.reason), std::string::npos) << line;
            EXPECT_FALSE(log.Contains(password));
            const auto damaged = UserDataManager::TakeDamagedFiles();
            ASSERT_EQ(damaged.size(), 1u);
            EXPECT_EQ(damaged[0].file, file);
            EXPECT_EQ(damaged[0].movedTo, bad);
            // Taking the list also empties it, so the player hears about each file once.
            EXPECT_TRUE(UserDataManager::TakeDamagedFiles().empty());
            // With this copy still there, the next round's file would get a numbered name and the
            // check for ".bad" would fail.
            fs::remove(bad);
        }
    }
}

TEST_F(SaveStorageTest, EachDamagedCopyIsKeptUnderItsOwnNumber) {
    fs::create_directories(SaveDir());
    const fs::path global = SaveDir() / "gamedata_global";
    for (int i = 0; i < 3; ++i) {
        // Each round fills the file with its own byte value, so the checks below can tell which
        // copy came from which load.
        Platform::WriteAllBytesAtomic(global, std::vector<std::uint8_t>(64, static_cast<std::uint8_t>(i)));
        UserData::Load(0);
    }
    // Load(0) reads the global file and slot 0. The slot file is merely missing, which does not
    // count as damage, so three loads note three files and not six.
    EXPECT_EQ(UserDataManager::TakeDamagedFiles().size(), 3u);
    const char* names[] = {"gamedata_global.bad", "gamedata_global.bad.1", "gamedata_global.bad.2"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Platform::ReadAllBytes(SaveDir() / names[i]),
                  std::vector<std::uint8_t>(64, static_cast<std::uint8_t>(i)))
            << names[i];
    }
    // Saving the fresh record replaces none of the damaged copies.
    UserData::SaveGlobal();
    // Three damaged copies and the newly saved global file make four entries.
    EXPECT_EQ(std::distance(fs::directory_iterator(SaveDir()), {}), 4);
}

TEST_F(SaveStorageTest, DamagedGlobalFileKeepsTheSlotThatLoads) {
    UserDataManager::SaveGame(2, SampleGame(2, 21));
    Platform::WriteAllBytesAtomic(SaveDir() / "gamedata_global", Bytes("not a save file"));
    UserData::global.userName = "before";
    UserData::Load(2);
    EXPECT_EQ(UserData::global.userName, "");
    EXPECT_EQ(UserData::global.bgmVolume, 0.5f);
    EXPECT_EQ(UserData::game.Character(3).line, 21);
    EXPECT_EQ(UserDataManager::TakeDamagedFiles().size(), 1u);
}

TEST_F(SaveStorageTest, FileThatCannotBeReadFailsTheLoadAndKeepsTheLiveRecords) {
    UserDataManager::SaveGame(1, SampleGame(1, 8));
    UserData::Load(1);
    ASSERT_EQ(UserData::game.Character(3).line, 8);
    UserData::global.userName = "kept";
    fs::create_directory(SlotFile(5));  // exists, but is no file to read
    // A file that exists but cannot be read is not treated as damaged: the load throws, and
    // nothing is moved aside or noted.
    EXPECT_THROW(UserData::Load(5), std::runtime_error);
    EXPECT_EQ(UserData::game.slot, 1);
    EXPECT_EQ(UserData::game.Character(3).line, 8);
    // There is no global file here, so a successful load would have put a fresh record without
    // this name in place. Load may therefore replace the live records only once both reads have
    // succeeded.
    EXPECT_EQ(UserData::global.userName, "kept");
    EXPECT_TRUE(fs::is_directory(SlotFile(5)));
    EXPECT_TRUE(UserDataManager::TakeDamagedFiles().empty());
}

TEST_F(SaveStorageTest, FailedWriteLeavesTheOldFileAndNoTemporary) {
    UserDataManager::SaveGame(1, SampleGame(1, 10));
    const auto before = Platform::ReadAllBytes(SlotFile(1));
    GameData large = SampleGame(1, 99);
    // The line numbers add about 100 KB to the document, far beyond the few kilobytes that the
    // limit allows on top of the old file.
    for (int line = 0; line < 20000; ++line) {
        large.Character(3).Story(1).Scenario(2).AddReadLine(line);
    }
    {
        Testing::FileSizeLimit limit(before.size() + 4096);  // the device fills up during the write
        EXPECT_THROW(UserDataManager::SaveGame(1, large), std::runtime_error);
    }
    // The old file keeps its bytes because the new content never takes its place until it is fully
    // written. The single directory entry below shows that the unfinished file was removed.
    EXPECT_EQ(Platform::ReadAllBytes(SlotFile(1)), before);
    EXPECT_EQ(UserDataManager::LoadGame(1).Character(3).line, 10);
    EXPECT_EQ(std::distance(fs::directory_iterator(SaveDir()), {}), 1);
}

TEST_F(SaveStorageTest, DocumentThatCannotBeWrittenLeavesTheOldFile) {
    UserData::global.userName = "good";
    UserData::SaveGlobal();
    const auto before = Platform::ReadAllBytes(SaveDir() / "gamedata_global");
    // This byte is not valid UTF-8, so the save fails while the JSON text is being made, before
    // the existing file is touched.
    UserData::global.userName = "\xff";
    EXPECT_THROW(UserData::SaveGlobal(), std::runtime_error);
    EXPECT_EQ(Platform::ReadAllBytes(SaveDir() / "gamedata_global"), before);
}

TEST_F(SaveStorageTest, FilesNamedLikeTemporariesAreHarmlessAndUntouched) {
    UserDataManager::SaveGame(6, SampleGame(6, 3));
    const fs::path leftovers[] = {SaveDir() / "gamedata_006.tmp", SaveDir() / "gamedata_006.tmp-Ab12Cd"};
    for (const fs::path& leftover : leftovers) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the load.
        std::ofstream(leftover) << "half a file";
    }
    EXPECT_EQ(UserDataManager::LoadGame(6).Character(3).line, 3);
    // The save must work next to these files without reusing or deleting them, so its own
    // temporary needs a name that is not taken.
    UserDataManager::SaveGame(6, SampleGame(6, 4));
    EXPECT_EQ(UserDataManager::LoadGame(6).Character(3).line, 4);
    for (const fs::path& leftover : leftovers) {
        EXPECT_EQ(Platform::ReadAllText(leftover), "half a file");
    }
}

TEST_F(SaveStorageTest, UserDataSaveAndLoadUseTheSlot) {
    UserData::game = SampleGame(0, 12);
    // The record says slot 0, but the argument decides which file is written.
    UserData::Save(9);
    EXPECT_TRUE(UserDataManager::ExistsGame(9));
    UserData::game = GameData(0);
    UserData::Load(9);
    EXPECT_EQ(UserData::game.Character(3).line, 12);
}

}  // namespace
}  // namespace Quenbrook::NovelEngine
