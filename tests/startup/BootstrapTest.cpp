// Start-up: the sequence once per process, its settings and log lines, and a failure that lets it run again.
#include <filesystem>

#include <gtest/gtest.h>

#include "app/input/InputManager.h"
#include "app/localization/TextAssets.h"
#include "app/object/SingletonObject.h"
#include "assets/AppConfig.h"
#include "assets/loaders/PictureLoaders.h"
#include "data/Cryptography.h"
#include "data/StoryData.h"
#include "data/UserData.h"
#include "data/UserDataManager.h"
#include "engine/flow/Branch.h"
#include "engine/master/Scenario.h"
#include "engine/master/Story.h"
#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/object/GameObject.h"
#include "startup/StartupTestSupport.h"
#include "support/LogCapture.h"

namespace Quenbrook::Testing {
namespace {

using Object::SingletonObject;

// A stand-in for the Twitter kit: its start-up adds a plain component and counts the objects it made.
void InstallTwitterKit(int& made) {
    // The hook keeps a reference to the caller's counter, so `made` must outlive every start-up
    // that may call it. The count tells a kept object from one that was made again.
    Bootstrap::twitterKitStartup = [&made](Platform::GameObject& object) -> Platform::Component* {
        ++made;
        return &object.AddComponent<Platform::Component>();
    };
}

TEST_F(StartupTest, FirstCallRunsTheWholeSequenceAndLogsEachStep) {
    // Must be constructed before Initialize, because the first line is written before the handler
    // that fills `lines` is in place.
    LogCapture early;  // sees what is logged before the log is routed
    Bootstrap::Initialize();
    EXPECT_TRUE(Bootstrap::Initialized);

    EXPECT_EQ(Localization::Count(), 3);
    EXPECT_EQ(Localization::IndexToLang(1), LanguageCode::Japanese);
    EXPECT_EQ(Localization::LangToShort(LanguageCode::English), "eng");
    EXPECT_EQ(Localization::LangToShort(LanguageCode::Spanish), "spa");

    EXPECT_EQ(AssetBundleManager::assetBundlePath, AppConfig::assetBundlePath());
    EXPECT_EQ(AssetBundleManager::password, AppConfig::assetBundlePassword());
    EXPECT_EQ(AssetBundleManager::salt, AppConfig::assetBundleSalt());

    ASSERT_NE(AudioManager::SE(), nullptr);
    EXPECT_EQ(AudioManager::VOICE(), nullptr);  // no voice sources
    EXPECT_TRUE(InputManager::Instance().Initialized);
    ASSERT_NE(Bootstrap::eventSystem.Get(), nullptr);
    // Objects in this scene survive scene changes, which input needs when one screen replaces
    // another.
    EXPECT_EQ(Bootstrap::eventSystem.Get()->scene, &Platform::SceneLoader::DontDestroyOnLoadScene());

    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // very first line begins with the text.
    EXPECT_EQ(early.Lines().at(0).rfind("[info] : Support Texture Format\n", 0), 0u);
    EXPECT_TRUE(Logged("dataPath : "));
    // Each step logs its own time under its own name. The total checked after the loop has no step
    // name between "Bootstrap.Initialize" and "elapsed time", so no step's line can pass for it.
    for (const char* step :
         {"AssetBundleManager.Initialize", "AudioManager.Initialize", "InputManager.Initialize",
          "InitializeAssetLoader", "twitterInit", "InitializeUser"}) {
        EXPECT_TRUE(Logged(std::string("Bootstrap.Initialize : ") + step + " : elapsed time=")) << step;
    }
    EXPECT_TRUE(Logged("Bootstrap.Initialize : elapsed time="));
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(AppConfig::assetBundlePassword()), std::string::npos) << "a secret in the log";
    }
}

TEST_F(StartupTest, EngineLogIsRoutedToTheHandler) {
    Bootstrap::Initialize();
    // Drops the start-up lines so that the comparison below can demand exactly one line, with the
    // text unchanged and nothing added.
    lines.clear();
    Platform::Log::Warning("from the engine");
    EXPECT_EQ(lines, std::vector<std::string>{"from the engine"});
}

TEST_F(StartupTest, SecondCallChangesNothingAndLogsNothing) {
    Bootstrap::Initialize();
    // Comparing the pointer afterwards shows that the second call kept the same object rather than
    // replacing it with an equal one.
    Platform::GameObject* events = Bootstrap::eventSystem.Get();
    lines.clear();
    Bootstrap::Initialize();
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(Bootstrap::eventSystem.Get(), events);
    EXPECT_EQ(Localization::Count(), 3);
}

TEST_F(StartupTest, FreshInstallationPlaysMusicAndEffectsAtHalfVolume) {
    Bootstrap::Initialize();
    EXPECT_FLOAT_EQ(AudioManager::BGM()->volume(), 0.5f);
    EXPECT_FLOAT_EQ(AudioManager::SE()->volume(), 0.5f);
    // The sound players and the saved settings hold the volume separately, so both are checked to
    // agree.
    EXPECT_FLOAT_EQ(UserData::global.bgmVolume, 0.5f);
}

// The loaders turn script ids into bundle and asset names, padding numbers with zeros to a width
// of their own: background 7 becomes b07, while 123 is already longer and stays whole; steel 3 and
// 10 become 003 and 10. A character id is used as it stands, and the story's bundle is "data" with
// no number in it.
TEST_F(StartupTest, LoaderRulesAreInstalled) {
    Bootstrap::Initialize();
    BackgroundImpl& background = SingletonObject<BackgroundImpl>::Instance();
    EXPECT_EQ(background.AssetBundleName("7"), "background/b07");
    EXPECT_EQ(background.AssetName("123"), "b123");
    EXPECT_EQ(SingletonObject<SteelImpl>::Instance().AssetBundleName(AssetLoader::Ids{"3", "10"}),
              "steel/st_003_10");
    EXPECT_EQ(SingletonObject<CutinImpl>::Instance().AssetName("05"), "cutin_05");
    EXPECT_EQ(SingletonObject<CharacterImpl>::Instance().AssetBundleName("c_0001_01"), "character/c_0001_01");
    EXPECT_EQ(AudioManager::Instance().bgmAssetLoader->AssetBundleName("8"), "sound/bgm_008");
    EXPECT_EQ(AudioManager::Instance().seAssetLoader->AssetName("12"), "se_012");
    EXPECT_EQ(NovelEngine::MasterEx::StoryImpl::Instance().AssetBundleName(AssetLoader::Ids{"4", "9"}),
              "data");
    EXPECT_EQ(NovelEngine::MasterEx::ScenarioImpl::Instance().AssetName(AssetLoader::Ids{"1", "2", "3"}),
              "scenario_01_02_003");
    // An id that is not a number raises a script error instead of yielding a name that matches no
    // bundle.
    EXPECT_THROW(background.AssetBundleName("seven"), ScriptDataException);
}

// The chapter select screen asks a story loaded from the save for its total before any chapter has run.
TEST_F(StartupTest, AStoryGivesItsIntimacyTotalBeforeAnyScenarioRuns) {
    // The branch table and the pointer to it are shared by the whole process, so an earlier test
    // could have filled them. Clearing both recreates the state before any scenario has run.
    NovelEngine::Data::StoryData::branchPoints = nullptr;
    NovelEngine::Command::Branch::Clear();
    // Set before Initialize so that start-up can already read this table. Rows are split by tabs,
    // and other assets are reported as absent.
    Text::TextAssets::SetReader([](const std::string& bundle, const std::string& asset) {
        return bundle == "data" && asset == "branch" ? std::optional<std::string>("b1\t1\t5\nb2\t0\t10\n")
                                                     : std::nullopt;
    });
    Bootstrap::Initialize();
    NovelEngine::Data::StoryData& story = UserData::game.Character(1).Story(1);
    story.SetBranchResult("b1", 2, true);
    story.SetBranchResult("b2", 2, false);
    // Only the 5 of b1 counts. The 10 of b2 stays out, as its result was false; with both counted
    // the total would be 15.
    EXPECT_EQ(story.GetFriendly(), 5);
    // Restores the shared reader and branch state so that later tests do not see this table.
    Text::TextAssets::ResetReader();
    NovelEngine::Command::Branch::Clear();
    NovelEngine::Data::StoryData::branchPoints = nullptr;
}

TEST_F(StartupTest, DamagedSaveFilesAreSetAsideAndTheGameStartsWithFreshRecords) {
    const std::filesystem::path saves = AppConfig::dataPath();
    std::filesystem::create_directories(saves);
    // Two kinds of damage: bytes that were never encrypted, and a properly encrypted record whose
    // password and salt are not the game's.
    const std::vector<uint8_t> garbage(64, 0x5A);
    const std::vector<uint8_t> otherPassword =
        Security::Cryptography::Encrypt(std::vector<uint8_t>{'{', '}'}, "another password", "another salt");
    // Both files are written before Initialize, which is when the saves are read.
    Platform::WriteAllBytesAtomic(saves / "gamedata_global", garbage);
    Platform::WriteAllBytesAtomic(saves / "gamedata_000", otherPassword);
    Bootstrap::Initialize();
    EXPECT_TRUE(Bootstrap::Initialized);
    EXPECT_FLOAT_EQ(UserData::global.bgmVolume, 0.5f);
    EXPECT_EQ(UserData::game.character.size(), 6u);
    // The damaged bytes are kept unchanged under ".bad", and the original names are free again, so
    // the next start does not meet the same files.
    EXPECT_EQ(Platform::ReadAllBytes(saves / "gamedata_global.bad"), garbage);
    EXPECT_EQ(Platform::ReadAllBytes(saves / "gamedata_000.bad"), otherPassword);
    EXPECT_FALSE(std::filesystem::exists(saves / "gamedata_global"));
    EXPECT_FALSE(std::filesystem::exists(saves / "gamedata_000"));
    EXPECT_TRUE(Logged("damaged save data moved aside"));
    // One entry for each file set aside, the global one and the numbered one.
    EXPECT_EQ(NovelEngine::UserDataManager::TakeDamagedFiles().size(), 2u);
}

// Unlike damaged contents, which are moved aside, a save that cannot be read lets the error out of
// Initialize. The flag must then stay false, or the next call would return at once with the
// start-up half done.
TEST_F(StartupTest, FailureLeavesItUninitializedSoTheNextStartRunsItAgain) {
    // A save file that cannot be read at all (here a folder in its place) stops the start-up.
    const std::filesystem::path global = std::filesystem::path(AppConfig::dataPath()) / "gamedata_global";
    std::filesystem::create_directories(global);
    EXPECT_ANY_THROW(Bootstrap::Initialize());
    EXPECT_FALSE(Bootstrap::Initialized);

    // The folder is empty, so a plain remove is enough, and the second run finds no global save at
    // all.
    std::filesystem::remove(global);
    // Cleared so that the total time found below can only come from the second run.
    lines.clear();
    Bootstrap::Initialize();
    EXPECT_TRUE(Bootstrap::Initialized);
    EXPECT_TRUE(Logged("Bootstrap.Initialize : elapsed time="));
}

TEST_F(StartupTest, TwitterKitStartupObjectIsMadeOnceWhenTheKitIsInstalled) {
    int made = 0;
    InstallTwitterKit(made);
    Bootstrap::Initialize();
    ASSERT_NE(Bootstrap::twitterInit.Get(), nullptr);
    EXPECT_EQ(Bootstrap::twitterInit.Get()->gameObject().scene,
              &Platform::SceneLoader::DontDestroyOnLoadScene());
    // Clearing the flag forces a second full run while the first run's objects are still alive.
    // The count staying at 1 shows that the sequence looks for a living kit object before making
    // one.
    Bootstrap::Initialized = false;
    Bootstrap::Initialize();
    EXPECT_EQ(made, 1);
}

TEST_F(StartupTest, PersistentObjectsThatWentAreMadeAgainByTheNextStartUp) {
    int made = 0;
    InstallTwitterKit(made);
    Bootstrap::Initialize();
    // The id is kept rather than the pointer, because the object is about to be freed and a new
    // one could be given the same address.
    const uint64_t events = Bootstrap::eventSystem.Id();
    for (const char* name : {"EventSystem", "TwitterKit"}) {
        // Destroy only marks an object, so the references are not expected to be empty until the
        // pending destroys are processed below.
        Platform::GameObject::Destroy(Platform::SceneLoader::DontDestroyOnLoadScene().FindObject(name));
    }
    Platform::GameObject::ProcessDestroys();  // the end of a frame: both are freed
    Bootstrap::Initialized = false;           // as after a start-up that failed
    Bootstrap::Initialize();
    ASSERT_NE(Bootstrap::eventSystem.Get(), nullptr);
    EXPECT_NE(Bootstrap::eventSystem.Id(), events);
    // One from each start-up: the first made the kit object, and the second found it gone and
    // called the hook again.
    EXPECT_EQ(made, 2);
    EXPECT_NE(Bootstrap::twitterInit.Get(), nullptr);
}

}  // namespace
}  // namespace Quenbrook::Testing
