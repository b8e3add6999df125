// Screenshots of every start screen and of the notice and help pages in the three languages, written to
// the build's test output for looking at; each is checked to show its language's pictures.
#include <set>

#include <gtest/gtest.h>

#include "app/Dialog.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "screens/menu/help/HelpController.h"
#include "screens/menu/notice/NoticeController.h"
#include "screens/title/DownloadController.h"
#include "screens/title/EulaController.h"
#include "screens/title/StartScreenFixture.h"
#include "support/SpinUntil.h"

namespace Quenbrook::Testing {
namespace {

class StartScreenshotsTest : public StartScreenTest {};

TEST_F(StartScreenshotsTest, EveryScreenInEveryLanguage) {
    RegisterStub("Home");
    CopyServerArchives();
    // No list of what is installed: the download screen asks about every archive.
    std::filesystem::remove(ArchiveFolder() / "asset_list.json");
    struct Screen {
        const char* scene;
        const char* picture;  // an object that shows a picture of the language
        bool overHome;
    };
    const Screen screens[] = {
        {"Title", "Canvas/LogoPlace/TitleLogo", false}, {"LanguageSelect", "Canvas/NoticeText", false},
        {"Eula", "Canvas/TitleImage", false},           {"Download", "Canvas/ProgressBar", false},
        {"Notice", "MainCanvas/TitleImage", true},      {"Help", "MainCanvas/TitleImage", true},
    };
    const std::pair<LanguageCode, const char*> languages[] = {
        {LanguageCode::Japanese, "jpn"}, {LanguageCode::English, "eng"}, {LanguageCode::Spanish, "spa"}};
    for (const Screen& screen : screens) {
        std::set<const Platform::Sprite*> pictures;
        std::set<std::string> questions;
        for (const auto& [lang, code] : languages) {
            SCOPED_TRACE(std::string(screen.scene) + " " + code);
            Application::debugLanguage = lang;  // the device's, which a fresh start takes as the main one
            Open(screen.overHome ? "Home" : screen.scene);
            SetLanguage(lang);
            if (screen.overHome) {
                SceneManager::LoadScene(screen.scene, false, LoadMode::Additive);
            } else {
                SceneManager::LoadScene(screen.scene, false, LoadMode::Single);
            }
            Frames(2);
            ASSERT_TRUE(Loaded(screen.scene));
            Advance(1.2);  // the title's logo is in place; pages are read from files at once
            SpinUntil([] { return Platform::HttpClient::ActiveCount() == 0; }, [this] { Frames(1); }, 5);
            Frames(2);
            GameObject* object = Object(screen.scene, screen.picture);
            ASSERT_NE(object, nullptr);
            if (std::string(screen.scene) == "Download") {
                // The gauge is the same in every language; the question asks in the player's.
                const UI::Dialog* ask = Controller<DownloadController>("Download").Dialog().Open();
                ASSERT_NE(ask, nullptr);
                questions.insert(TextOf(ask->message));
            } else {
                pictures.insert(object->GetComponent<Platform::Image>()->sprite.get());
            }
            EXPECT_TRUE(std::filesystem::file_size(Shot("start_" + std::string(screen.scene) + "_" + code)) >
                        0);
            session.reset();
            Reset();
            RegisterStub("Home");
        }
        EXPECT_EQ(pictures.size() + questions.size(), 3u) << screen.scene;
    }
}

// The game's own dialog takes its window and button pictures from the packaged "ui/common".
TEST_F(StartScreenshotsTest, TheGameDialogDrawsWithTheShippedPictures) {
    Open("Title");
    auto dialog = std::make_shared<::Dialog>();
    dialog->Show("Quenbrook", "Dialog", {{"OK", [] {}}, {"Cancel", [] {}}});
    Frames(2);
    ASSERT_NE(dialog->window.Get(), nullptr);
    const auto& window = dialog->window.Get()->GetComponent<Platform::Image>()->sprite;
    const auto& button = dialog->button.at(0).Get()->GetComponent<Platform::Image>()->sprite;
    ASSERT_NE(window, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(window->Width(), 96);  // the shipped "dialog" picture, drawn sliced
    EXPECT_EQ(button->Width(), 96);
    EXPECT_GT(window->border.left, 0);
    EXPECT_TRUE(std::filesystem::file_size(Shot("game_dialog")) > 0);
    dialog->Close();
}

}  // namespace
}  // namespace Quenbrook::Testing
