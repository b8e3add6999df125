// The language choice (its first value by device language, the second language, the pictures following
// the choice) and the first scene's copy of the packaged archives.
#include <gtest/gtest.h>

#include "assets/PackagedArchives.h"
#include "data/UserDataManager.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/ui/Image.h"
#include "screens/title/InitializeController.h"
#include "screens/title/LanguageSelectController.h"
#include "screens/title/StartScreenFixture.h"

namespace Quenbrook::Testing {
namespace {

using Platform::LanguageCode;

// Covers two start scenes: the language choice, from the device's language to the saved settings,
// and the first scene's copying of packaged archives into the data folder. The language tests set
// the device language before the scene opens, then work the list and its question by taps. The
// copy tests prepare the archive folder first and compare it with the package afterwards. Where
// one test opens scenes in several runs, the session is ended and reset before files are removed.
class LanguageSelectTest : public StartScreenTest {
  protected:
    LanguageSelectController& Screen() { return Controller<LanguageSelectController>("LanguageSelect"); }
    std::shared_ptr<Platform::Sprite> Picture(const std::string& path) {
        return Object("LanguageSelect", path)->GetComponent<Platform::Image>()->sprite;
    }
};

TEST_F(LanguageSelectTest, TheChoiceStartsOnTheDeviceLanguageOrEnglishAndItsSecondLanguageFollowsTheRule) {
    struct Case {
        int device;  // the platform's language number
        LanguageCode first;
        LanguageCode second;
    };
    // Japanese, English and Spanish start on themselves, and other device languages fall back to
    // English. The second language is Japanese, except that Japanese itself is paired with
    // English.
    const Case cases[] = {
        {22, LanguageCode::Japanese, LanguageCode::English},
        {10, LanguageCode::English, LanguageCode::Japanese},
        {34, LanguageCode::Spanish, LanguageCode::Japanese},
        {14, LanguageCode::English, LanguageCode::Japanese},  // French
        {42, LanguageCode::English, LanguageCode::Japanese},  // unknown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        // The number may lie outside the three languages on offer, which is what the last two
        // cases need. It is set before Open because the first value is picked as the scene starts.
        Application::debugLanguage = static_cast<LanguageCode>(c.device);
        Open("LanguageSelect");
        EXPECT_EQ(Screen().view->SelectedLanguage(), c.first);
        EXPECT_EQ(Screen().view->Language().options,
                  (std::vector<std::string>{"日本語", "English", "Español"}));
        Tap("LanguageSelect", "Canvas/Submit");
        ASSERT_NE(Screen().Dialog().Open(), nullptr);
        TapDialogButton(*Screen().Dialog().Open(), 1);
        EXPECT_EQ(UserData::global.mainLanguage, int(c.first));
        EXPECT_EQ(UserData::global.currentLanguage, int(c.first));
        EXPECT_EQ(UserData::global.subLanguage, int(c.second));
        // The choice also becomes the default that a settings reset goes back to.
        EXPECT_EQ(UserData::MAIN_LANGUAGE(), int(c.first));
        EXPECT_EQ(UserData::SUB_LANGUAGE(), int(c.second));
        // Read back from disk, so a choice that changed just the values in memory would fail here.
        EXPECT_EQ(NovelEngine::UserDataManager::LoadGlobal().mainLanguage, int(c.first));
        // Ends the run before its save is deleted, so that the next case starts as a first start
        // and not with the languages this one stored.
        session.reset();
        Reset();
        std::filesystem::remove_all(temp.Path() / "data" / "gamedata");
    }
}

TEST_F(LanguageSelectTest, ChangingTheChoiceShowsThePicturesInItAndNoKeepsTheScreen) {
    Application::debugLanguage = LanguageCode::Japanese;
    Open("LanguageSelect");
    // Holding the shared pointer keeps the old sprite alive, so the new one cannot reuse its
    // address and the comparison below stays meaningful.
    const auto japanese = Picture("Canvas/NoticeText");
    // Positions follow the options list: 0 Japanese, 1 English, 2 Spanish.
    Screen().view->Language().SetValue(1);  // English
    Frames(1);
    const auto english = Picture("Canvas/NoticeText");
    EXPECT_NE(japanese, english);
    EXPECT_NE(Picture("Canvas/Submit"), nullptr);
    Tap("LanguageSelect", "Canvas/Submit");
    const UI::Dialog* ask = Screen().Dialog().Open();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(TextOf(ask->message), "Use this language?");
    EXPECT_EQ(TextOf(ask->title), "Confirmation");
    EXPECT_EQ(ButtonText(*ask, 0), "No");
    EXPECT_EQ(ButtonText(*ask, 1), "Yes");
    TapDialogButton(*ask, 0);
    // Gives a wrongly started scene change time to show before the screen is checked.
    WaitForSceneChange();
    EXPECT_TRUE(Loaded("LanguageSelect"));
    EXPECT_EQ(Screen().Dialog().Open(), nullptr);
    // Changing the list alone saves nothing; the settings file appears after "Yes".
    EXPECT_FALSE(NovelEngine::UserDataManager::ExistsGlobal());
}

class InitializeTest : public StartScreenTest {
  protected:
    std::filesystem::path Archives() const { return temp.Path() / "data" / "AssetBundles"; }
    // An archive has the same relative name in the package and in the data folder, so one name
    // serves both sides of a comparison.
    static std::filesystem::path Packaged(const std::string& name) {
        return Platform::Paths::PackagedDataPath() / "Android" / name;
    }
};

TEST_F(InitializeTest, CopiesEveryPackagedArchiveOverWhatIsThereThenShowsTheTitle) {
    // A copy left by an older version differs from the package: it is replaced.
    std::filesystem::create_directories(Archives() / "ui");
    Platform::WriteAllTextAtomic(Archives() / "ui/title", "an older title");
    Open("Initialize");
    ASSERT_TRUE(StepUntil([] { return Loaded("Title"); }, 3));
    // Presence is checked for each packaged name, the bytes just for "ui/title", the one seeded
    // with other content.
    for (const std::string& name : PackagedArchiveNames()) {
        ASSERT_TRUE(std::filesystem::exists(Archives() / name)) << name;
    }
    EXPECT_EQ(Platform::ReadAllBytes(Archives() / "ui/title"), Platform::ReadAllBytes(Packaged("ui/title")));
}

TEST_F(InitializeTest, APackagedArchiveThatCannotBeCopiedIsNamedWithARetry) {
    // The copy of "ui/title" cannot be written: a folder stands where the file goes.
    Open("Title");
    // The first run is closed before its files are disturbed, so the next opening has to deal with
    // the blocked path from the start.
    session.reset();
    Reset();
    std::filesystem::remove_all(Archives() / "ui/title");
    // The inner folder keeps "ui/title" from being empty, so it cannot be cleared away as an empty
    // folder to make room for the file.
    std::filesystem::create_directories(Archives() / "ui/title/blocked");
    Open("Initialize");
    Frames(3);
    EXPECT_FALSE(Loaded("Title"));
    const UI::Dialog* told = Controller<InitializeController>("Initialize").Dialog().Open();
    ASSERT_NE(told, nullptr);
    EXPECT_NE(TextOf(told->message).find("ui/title"), std::string::npos) << TextOf(told->message);
    ASSERT_EQ(told->button.size(), 1u);
    // The obstacle goes before the tap, since the retry attempts the copy again and would
    // otherwise fail on the same path.
    std::filesystem::remove_all(Archives() / "ui/title");
    TapDialogButton(*told, 0);
    ASSERT_TRUE(StepUntil([] { return Loaded("Title"); }, 3));
}

}  // namespace
}  // namespace Quenbrook::Testing
