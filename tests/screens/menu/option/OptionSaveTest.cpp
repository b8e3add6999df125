// Closing the option screen writes the global save file; a write that fails (a full device, a read-only
// directory) keeps the previous file, says so, and the game goes on.
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/localization/LocalizeText.h"
#include "data/SaveJson.h"
#include "platform/core/Files.h"
#include "screens/menu/option/OptionScreenFixture.h"
#include "screens/menu/option/OptionText.h"
#include "support/FileSizeLimit.h"
#include "support/ReadOnlyDir.h"

namespace Quenbrook::Testing {
namespace {

using NovelEngine::UserDataManager;

// The cloud dataset, linked; it can refuse every upload.
class FakeCloud : public NovelEngine::CloudDataset {
  public:
    bool IsActive() const override { return true; }
    void Put(const std::string& key, const std::string& value) override {
        if (refuse) {
            throw std::runtime_error("the cloud is out of reach");
        }
        values[key] = value;
    }
    std::optional<std::string> Get(const std::string& key) override {
        const auto found = values.find(key);
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }
    bool refuse = false;
    std::map<std::string, std::string> values;
};

class OptionSaveTest : public OptionScreenTest {
  protected:
    void TearDown() override {
        UserDataManager::cloud = nullptr;
        OptionScreenTest::TearDown();
    }
    // Moves every setting away from what a new player has.
    void ChangeEverything() {
        SliderOf(OptionView::BGM_SLIDER).SetValue(0.25f);
        SliderOf(OptionView::SE_SLIDER).SetValue(0.75f);
        SliderOf(OptionView::TEXT_SPEED_SLIDER).SetValue(40.6f);
        Press("MainLangSpaButton");
        Press("SubLangEngButton");
    }
    static void ExpectChangedSettings(const NovelEngine::Data::GlobalData& data) {
        EXPECT_FLOAT_EQ(data.bgmVolume, 0.25f);
        EXPECT_FLOAT_EQ(data.seVolume, 0.75f);
        EXPECT_EQ(data.textSpeed, 40);
        EXPECT_EQ(data.mainLanguage, static_cast<int>(LanguageCode::Spanish));
        EXPECT_EQ(data.currentLanguage, static_cast<int>(LanguageCode::Spanish));
        EXPECT_EQ(data.subLanguage, static_cast<int>(LanguageCode::English));
    }
    // A global file from an earlier session, with its bytes.
    std::vector<uint8_t> PreviousFile() {
        NovelEngine::Data::GlobalData earlier = UserData::global;
        earlier.userName = "earlier";
        UserDataManager::SaveGlobal(earlier);
        return Platform::ReadAllBytes(GlobalFile());
    }
    static std::string SaveFailed() { return UiText(Option::ID_SAVE_FAILED, LanguageCode::Spanish); }
    static std::string Retry() { return UiText(LocalizeText::ID_RETRY, LanguageCode::Spanish); }
    static std::string CloseText() { return UiText(LocalizeText::ID_CLOSE, LanguageCode::Spanish); }
};

TEST_F(OptionSaveTest, ClosingWritesTheSettingsAndBringsBackTheHomeMusic) {
    OpenFromHome();
    ASSERT_EQ(AudioManager::IsPlayBGMId(), "8");
    ChangeEverything();
    EXPECT_FALSE(std::filesystem::exists(GlobalFile()));
    Press("BackButton");
    // Written at the press, before the fade; the home music is back at once.
    ASSERT_TRUE(std::filesystem::exists(GlobalFile()));
    ExpectChangedSettings(UserDataManager::LoadGlobal());
    EXPECT_EQ(AudioManager::IsPlayBGMId(), OptionController::HOME_MUSIC);
    EXPECT_TRUE(AudioManager::IsPlayBGM());
    EXPECT_NE(OptionScene(), nullptr);  // still there while the screen fades
    WaitForFade();
    EXPECT_EQ(OptionScene(), nullptr);
    EXPECT_NE(Platform::SceneLoader::GetSceneByName("Home"), nullptr);
    // A later start reads the same settings.
    UserData::Load(0);
    ExpectChangedSettings(UserData::global);
}

TEST_F(OptionSaveTest, ClosingDuringPlayKeepsTheScenariosMusic) {
    OpenDuringPlay("1");
    EXPECT_EQ(AudioManager::IsPlayBGMId(), "1");  // opening it kept the music too
    ChangeEverything();
    Close();
    EXPECT_EQ(OptionScene(), nullptr);
    EXPECT_EQ(AudioManager::IsPlayBGMId(), "1");
    ExpectChangedSettings(UserDataManager::LoadGlobal());
}

TEST_F(OptionSaveTest, TheWrittenFileGoesToTheCloudCopy) {
    FakeCloud cloud;
    OpenFromHome();
    UserDataManager::cloud = &cloud;
    ChangeEverything();
    Close();
    const auto uploaded = NovelEngine::Data::UserCognitoDataFromJson(cloud.values.at("UserSaveData"));
    ExpectChangedSettings(NovelEngine::Data::GlobalDataFromJson(uploaded.globalData));
}

TEST_F(OptionSaveTest, ACloudCopyThatFailsDoesNotStopTheClosing) {
    FakeCloud cloud;
    cloud.refuse = true;
    OpenFromHome();
    UserDataManager::cloud = &cloud;
    ChangeEverything();
    Close();
    EXPECT_EQ(OptionScene(), nullptr);
    EXPECT_EQ(AudioManager::IsPlayBGMId(), OptionController::HOME_MUSIC);
    ExpectChangedSettings(UserDataManager::LoadGlobal());
    EXPECT_TRUE(Logged("[error] : the cloud copy was not updated : the cloud is out of reach"));
}

TEST_F(OptionSaveTest, AFullDeviceKeepsThePreviousFileAndRetryWritesOnceThereIsRoom) {
    OpenFromHome();
    const std::vector<uint8_t> before = PreviousFile();
    ChangeEverything();
    {
        FileSizeLimit full(16);  // the device fills up during the write
        Press("BackButton");
    }
    EXPECT_EQ(Platform::ReadAllBytes(GlobalFile()), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(GlobalFile().parent_path()), {}), 1);
    EXPECT_EQ(DialogMessage(), SaveFailed());
    EXPECT_EQ(DialogButtons(), (std::vector<std::string>{Retry(), CloseText()}));
    EXPECT_TRUE(Logged("[error] : the settings were not saved"));
    EXPECT_EQ(AudioManager::IsPlayBGMId(), "8");  // nothing of the closing has happened
    WaitForFade();
    ASSERT_NE(OptionScene(), nullptr);
    ExpectChangedSettings(UserData::global);  // the changes stay in use
    Shot("option_save_failed");

    {
        FileSizeLimit stillFull(16);
        PressDialogButton(Retry());
    }
    EXPECT_EQ(DialogMessage(), SaveFailed());  // asked again
    EXPECT_EQ(Platform::ReadAllBytes(GlobalFile()), before);

    PressDialogButton(Retry());
    EXPECT_EQ(Controller().OpenDialog(), nullptr);
    ExpectChangedSettings(UserDataManager::LoadGlobal());
    EXPECT_EQ(AudioManager::IsPlayBGMId(), OptionController::HOME_MUSIC);
    WaitForFade();
    EXPECT_EQ(OptionScene(), nullptr);
}

TEST_F(OptionSaveTest, AReadOnlyDirectoryKeepsThePreviousFileAndCloseGoesOnWithoutIt) {
    OpenFromHome();
    const std::vector<uint8_t> before = PreviousFile();
    ChangeEverything();
    {
        ReadOnlyDir readOnly(GlobalFile().parent_path());
        ASSERT_FALSE(readOnly.Writable()) << "the test cannot make the directory read-only";
        Press("BackButton");
        EXPECT_EQ(DialogMessage(), SaveFailed());
        PressDialogButton(CloseText());
    }
    EXPECT_EQ(Controller().OpenDialog(), nullptr);
    EXPECT_EQ(Platform::ReadAllBytes(GlobalFile()), before);
    EXPECT_EQ(UserDataManager::LoadGlobal().userName, "earlier");
    // Play goes on: the screen closes over the home screen, which takes the new language, with its music.
    EXPECT_EQ(AudioManager::IsPlayBGMId(), OptionController::HOME_MUSIC);
    WaitForFade();
    EXPECT_EQ(OptionScene(), nullptr);
    EXPECT_EQ(HomePicture(), "BackButton_spa");
    ExpectChangedSettings(UserData::global);

    // The next close that can write, writes what is in use.
    OpenOptionFromHome();
    Close();
    ExpectChangedSettings(UserDataManager::LoadGlobal());
}

}  // namespace
}  // namespace Quenbrook::Testing
