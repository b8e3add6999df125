// The roads through the start screens in the real scenes, by taps: a first start (title, language, terms,
// prologue, download, character select) and a later one (title, download check, home), and where the
// title's tap leads.
#include <algorithm>

#include <gtest/gtest.h>

#include "app/Dialog.h"
#include "app/SceneObjectUtil.h"
#include "app/localization/Localization.h"
#include "app/localization/LocalizeText.h"
#include "app/localization/Terms.h"
#include "assets/download/AssetDownloadManager.h"
#include "data/UserDataManager.h"
#include "engine/NovelManager.h"
#include "platform/core/Files.h"
#include "platform/system/Preferences.h"
#include "platform/ui/Image.h"
#include "screens/menu/name/NameController.h"
#include "screens/title/DownloadController.h"
#include "screens/title/EulaController.h"
#include "screens/title/InitializeController.h"
#include "screens/title/LanguageSelectController.h"
#include "screens/title/StartScreenFixture.h"
#include "screens/title/TitleController.h"
#include "support/PackagedWithout.h"

namespace Quenbrook::Testing {
namespace {

using NovelEngine::UserDataManager;

class StartRoadTest : public StartScreenTest {
  protected:
    // A one-line prologue stands in for the demo's, which stops at its own name entry.
    void UseShortPrologue() {
        const std::filesystem::path script = temp.Path() / "prologue.txt";
        const std::string text = "テキスト\t\t夜が明けた。\tMorning came.\tAmaneció.\n";
        Platform::WriteAllBytesAtomic(script, std::vector<uint8_t>(text.begin(), text.end()));
        ScenarioMainModel::debug = true;
        ScenarioMainModel::debugScript = script;
    }
    // From the first scene to the title, once the archives are copied.
    void StartToTitle() {
        Open("Initialize");
        ASSERT_TRUE(StepUntil([] { return Loaded("Title"); }, 5));
        Frames(2);
    }
    std::filesystem::path Archives() const { return ArchiveFolder(); }
    // "Yes" on the name entry's question, in the main language.
    void ConfirmName() {
        const UI::Dialog* asked = Controller<NameController>("Name").OpenDialog();
        ASSERT_NE(asked, nullptr);
        const std::string yes = Localization::GetText(
            LocalizeText::ID_YES, static_cast<LanguageCode>(UserData::global.mainLanguage));
        for (size_t i = 0; i < asked->button.size(); ++i) {
            if (ButtonText(*asked, i) == yes) {
                TapDialogButton(*asked, i);
                return;
            }
        }
        ADD_FAILURE() << "no button " << yes;
    }
};

TEST_F(StartRoadTest, FirstStartAsksTheLanguageShowsTheTermsPlaysThePrologueAndDownloadsTheRest) {
    UseShortPrologue();
    RegisterStub("CharacterSelect");
    Application::debugLanguage = static_cast<LanguageCode>(14);  // French: the choice starts on English
    StartToTitle();
    EXPECT_FALSE(UserDataManager::ExistsGlobal());

    Tap("Title", "Canvas/Background");
    WaitForSceneChange();
    ASSERT_TRUE(Loaded("LanguageSelect"));
    auto& choice = Controller<LanguageSelectController>("LanguageSelect");
    EXPECT_EQ(choice.view->SelectedLanguage(), LanguageCode::English);
    choice.view->Language().SetValue(2);  // Spanish, as a pick in the open list does
    Frames(1);
    Tap("LanguageSelect", "Canvas/Submit");
    ASSERT_NE(choice.Dialog().Open(), nullptr);
    EXPECT_EQ(TextOf(choice.Dialog().Open()->message), "¿Usar este idioma?");  // asked in the chosen one
    TapDialogButton(*choice.Dialog().Open(), 1);
    WaitForSceneChange();
    EXPECT_EQ(UserData::global.mainLanguage, int(LanguageCode::Spanish));
    EXPECT_EQ(UserData::global.subLanguage, int(LanguageCode::Japanese));
    EXPECT_TRUE(UserDataManager::ExistsGlobal());

    ASSERT_TRUE(Loaded("Eula"));
    auto& terms = Controller<EulaController>("Eula");
    ASSERT_TRUE(StepUntil([&] { return terms.WebView() && !terms.WebView()->Url().empty(); }, 5));
    EXPECT_NE(terms.WebView()->Url().find("/spa/eula.html?appid=001&platform=android"), std::string::npos);
    EXPECT_FALSE(Terms::IsConfirm(Terms::Today()));
    Tap("Eula", "Canvas/AgreeButton");
    EXPECT_TRUE(Terms::IsConfirm(Terms::Today()));
    EXPECT_EQ(SceneManager::fromScene, "EulaController");
    WaitForSceneChange();
    ASSERT_TRUE(Loaded("ScenarioMain"));
    EXPECT_TRUE(ScenarioMainModel::isPrologue());

    // The heroine's name is asked before the prologue; the name offered is kept.
    ASSERT_TRUE(StepUntil([] { return Loaded("Name"); }, 5));
    Frames(2);
    Tap("Name", "MainCanvas/DecisionButton");
    ConfirmName();
    EXPECT_FALSE(UserData::global.userName.empty());

    // The prologue's one line, then the character introduction, then the download.
    ASSERT_TRUE(StepUntil([] { return NovelEngine::NovelManager::GetContext() != nullptr; }, 10));
    for (int i = 0; i < 40 && !Loaded("CharacterIntro") && !Loaded("Download"); ++i) {
        input.PushPointer(Platform::InputEventType::PointerDown, {480, 300}, 0, true);
        Frames(1);
        input.PushPointer(Platform::InputEventType::PointerUp, {480, 300}, 0, true);
        Advance(0.5);
    }
    ASSERT_TRUE(StepUntil([] { return Loaded("Download"); }, 40));
    EXPECT_EQ(SceneManager::toScene, "CharacterSelect");
    auto& download = Controller<DownloadController>("Download");
    ASSERT_TRUE(StepUntil([&] { return download.Dialog().Open() != nullptr; }, 5));
    EXPECT_NE(TextOf(download.Dialog().Open()->message).find("Se descargarán datos adicionales."),
              std::string::npos);
    TapDialogButton(*download.Dialog().Open(), 1);
    ASSERT_TRUE(StepUntil([] { return Loaded("CharacterSelect"); }, 20));
    EXPECT_TRUE(SceneManager::toScene.empty());
    // Every archive of the server is here, and the list of what is installed is the server's.
    const std::filesystem::path server = ServerFolder();
    EXPECT_EQ(Platform::ReadAllBytes(Archives() / "asset_list.json"),
              Platform::ReadAllBytes(server / "asset_list.json"));
    EXPECT_EQ(Platform::ReadAllBytes(Archives() / "ui/notice"), Platform::ReadAllBytes(server / "ui/notice"));
}

// A first start plays the prologue before anything is downloaded: every picture and sound it names must
// be one of the packaged archives.
TEST_F(StartRoadTest, TheDemoProloguePlaysOnThePackagedArchivesAlone) {
    RegisterStub("CharacterSelect");
    StartToTitle();
    UserData::global.userName = "Mina";
    ScenarioMainModel::SetPrologue();
    lines.clear();
    SceneManager::LoadScene("ScenarioMain", false, LoadMode::Single);
    ASSERT_TRUE(StepUntil([] { return NovelEngine::NovelManager::GetContext() != nullptr; }, 20));
    // Taps move the text on; the name entry keeps the name offered, the branch menu takes its first choice.
    int named = 0;
    int chosen = 0;
    for (int i = 0; i < 200 && !Loaded("CharacterIntro") && !Loaded("Download"); ++i) {
        Platform::Scene* scenario = Platform::SceneLoader::GetSceneByName("ScenarioMain");
        Platform::GameObject* choice = scenario ? SceneObjectUtil::Find(*scenario, "BranchButton1") : nullptr;
        if (Loaded("Name")) {
            Frames(2);
            Tap("Name", "MainCanvas/DecisionButton");
            ConfirmName();
            ++named;
        } else if (choice && choice->ActiveInHierarchy()) {
            Tap(*choice);
            ++chosen;
        } else {
            input.PushPointer(Platform::InputEventType::PointerDown, {480, 300}, 0, true);
            Frames(1);
            input.PushPointer(Platform::InputEventType::PointerUp, {480, 300}, 0, true);
        }
        Advance(0.5);
    }
    EXPECT_EQ(named, 1);
    EXPECT_EQ(chosen, 1);
    EXPECT_TRUE(Loaded("CharacterIntro") || Loaded("Download"));
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
    }
}

TEST_F(StartRoadTest, LaterStartGoesThroughTheDownloadCheckToHome) {
    RegisterStub("Home");
    // What a first start left: the languages, the terms accepted yesterday, every archive downloaded.
    Application::debugDateTime = Platform::DateTime{2024, 5, 1, 10, 0, 0};
    Platform::Preferences::SetInt(Terms::KEY, 20240430);
    Platform::Preferences::Save();
    CopyServerArchives();
    StartToTitle();
    UserDataManager::SaveGlobal(UserData::global);
    Tap("Title", "Canvas/LogoPlace/TitleLogo");  // the logo takes the tap as the background does
    ASSERT_TRUE(StepUntil([] { return Loaded("Download"); }, 2));
    bool asked = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            asked =
                asked || (Loaded("Download") && Controller<DownloadController>("Download").Dialog().Open());
            return Loaded("Home");
        },
        10));
    EXPECT_FALSE(asked);  // nothing to fetch: no question
}

TEST_F(StartRoadTest, HomeThatTheContentLacksIsLoggedAndToldAndTheScreenStays) {
    StartToTitle();
    UsePackagedDataWithout(temp.Path(), {"Home"});
    UserDataManager::SaveGlobal(UserData::global);
    UserDataManager::SaveGame(0, UserData::game);
    // The terms of a later day: agreeing with a game in slot 0 leads home, which this build does not have.
    Platform::Preferences::SetInt(Terms::KEY, Terms::Today() + 1);
    Tap("Title", "Canvas/Background");
    WaitForSceneChange();
    ASSERT_TRUE(Loaded("Eula"));
    lines.clear();
    Tap("Eula", "Canvas/AgreeButton");
    Frames(2);
    EXPECT_TRUE(Loaded("Eula"));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("scene not found. name = Home") != std::string::npos;
    }));
    const UI::Dialog* told = Controller<EulaController>("Eula").Dialog().Open();
    ASSERT_NE(told, nullptr);
    EXPECT_NE(TextOf(told->message).find("Home"), std::string::npos);
    EXPECT_NE(Controller<EulaController>("Eula").WebView(), nullptr);  // the page stays under the dialog
}

TEST_F(StartRoadTest, TheTitleTapFollowsTheSaveFileAndTheDateOfTheTerms) {
    struct Case {
        const char* what;
        bool globalSave;
        int termsDate;  // stored acceptance date; 0: never accepted
        const char* next;
    };
    Application::debugDateTime = Platform::DateTime{2024, 5, 1, 10, 0, 0};
    const Case cases[] = {
        {"first start", false, 0, "LanguageSelect"},
        {"accepted today", true, 20240501, "Download"},
        {"accepted before", true, 20240101, "Download"},
        {"clock set back before the acceptance", true, 20240502, "Eula"},
        {"save without acceptance", true, 0, "Eula"},
    };
    Open("Title");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(temp.Path() / "data" / "gamedata");
        if (c.globalSave) {
            UserDataManager::SaveGlobal(UserData::global);
        }
        if (c.termsDate != 0) {
            Platform::Preferences::SetInt(Terms::KEY, c.termsDate);
        } else {
            Platform::Preferences::DeleteKey(Terms::KEY);
        }
        EXPECT_EQ(TitleController::NextScene(), c.next);
    }
}

TEST_F(StartRoadTest, TitleTapLetsTheDownloadAndTheArchivesGoAndShowsTheVersion) {
    Open("Title");
    EXPECT_EQ(Object("Title", "Canvas/Version")->GetComponent<Platform::Text>()->text, "Version 1.0.7");
    Net::AssetDownloadManager::Instance();
    ASSERT_FALSE(AssetBundleManager::LoadedAssetBundles().empty());
    Tap("Title", "Canvas/Background");
    EXPECT_FALSE(Net::AssetDownloadManager::Exists());
    WaitForSceneChange();
    EXPECT_TRUE(Loaded("LanguageSelect"));
    // The title's own archives went; only what the new screen opened is loaded.
    EXPECT_EQ(AssetBundleManager::LoadedAssetBundles().count("ui/title"), 0u);
}

TEST_F(StartRoadTest, TheLogoRisesIntoPlaceAsItFadesIn) {
    Open("Title");
    GameObject* logo = Object("Title", "Canvas/LogoPlace/TitleLogo");
    auto alpha = [&] { return logo->GetComponent<Platform::Image>()->color.a; };
    EXPECT_LT(logo->Transform().localPosition().y, -300);
    EXPECT_LT(alpha(), 0.1f);
    Advance(0.5);
    // Half the time: half the alpha, but the eased position is nearly there.
    EXPECT_NEAR(alpha(), 0.5f, 0.05f);
    EXPECT_GT(logo->Transform().localPosition().y, -195);
    Advance(0.6);
    EXPECT_FLOAT_EQ(logo->Transform().localPosition().y, -185);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
}

}  // namespace
}  // namespace Quenbrook::Testing
