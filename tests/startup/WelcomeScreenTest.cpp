// The first scene through the whole game: built from its scene file with the real archives, font and
// renderer; its button opens the two-button dialog, and it tells the player once about damaged save data.
#include <cstdlib>
#include <filesystem>
#include <set>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "app/SceneMain.h"
#include "app/SceneManager.h"
#include "app/localization/LocalizeText.h"
#include "app/ui/Dialog.h"
#include "app/welcome/WelcomeController.h"
#include "audio/AudioManager.h"
#include "data/UserData.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Files.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFileError.h"
#include "platform/scene/TemplateData.h"
#include "platform/system/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "startup/GameRunner.h"
#include "startup/StartupTestSupport.h"

namespace Quenbrook::Testing {
namespace {

// Drives the Welcome scene through real game sessions and checks it by way of its objects, its
// controller and the files it leaves. A test builds a GameSession from the fixture's headless
// options, steps it, finds objects by path and presses their buttons, then reads the dialog
// through the controller. Object() and Controller() look the scene up on every call, so they work
// only while a session has Welcome loaded. State outside the session is shared by the process: the
// base fixture clears it between tests, and Reset() does so between two sessions of one test.
class WelcomeScreenTest : public StartupTest {
  protected:
    void SetUp() override {
        StartupTest::SetUp();
        options.headless = true;
        options.content = std::filesystem::path(QB_BUILD_DIR) / "content";
    }
    void TearDown() override {
        // The dialog test below ends with a quit requested; withdrawn here so that the next test
        // does not start with it.
        Platform::Application::CancelQuit();
        StartupTest::TearDown();
    }
    // The path runs from a root object down, with slashes between names. The scene is not checked
    // for null, so Welcome must be loaded.
    static Platform::GameObject* Object(const std::string& path) {
        return Platform::SceneLoader::GetSceneByName("Welcome")->FindObject(path);
    }
    static WelcomeController& Controller() {
        // The cast is dereferenced directly, so the scene's controller has to be a
        // WelcomeController.
        return *dynamic_cast<WelcomeController*>(SceneManager::GetSceneMain("Welcome")->controller());
    }
    GameOptions options;
};

TEST_F(WelcomeScreenTest, ShowsTheJapaneseTitleAndTheBackgroundPicture) {
    GameSession session(options);
    session.Step(2);
    EXPECT_EQ(Object("Canvas/TitlePlate/Title")->GetComponent<Platform::Text>()->text,
              "クエンブルックへようこそ");
    const auto& background = Object("Canvas/Background")->GetComponent<Platform::Image>()->sprite;
    // Stops the test here, since the width is read through this pointer.
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->Width(), 960);
    EXPECT_GT(session.Engine().FramesDrawn(), 0);
}

TEST_F(WelcomeScreenTest, ButtonOpensTheDialogWithTwoJapaneseButtons) {
    GameSession session(options);
    session.Step(2);
    Object("Canvas/OpenButton")->GetComponent<Platform::Button>()->Press();
    session.Step(2);
    // This pointer is kept and read again after the dialog closes; what tells open from closed is
    // whether its `baseObject` is null.
    UI::Dialog* dialog = Controller().OpenDialogObject();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->baseObject.Get(), nullptr);
    EXPECT_TRUE(dialog->baseObject.Get()->ActiveInHierarchy());
    EXPECT_EQ(dialog->title.Get()->GetComponent<Platform::Text>()->text, "確認");
    // Fixes the order the presses below rely on: index 0 agrees, index 1 declines. It also guards
    // the indexing.
    ASSERT_EQ(dialog->button.size(), 2u);
    EXPECT_EQ(dialog->button[0].Get()->Find("Text")->GetComponent<Platform::Text>()->text, "はい");
    EXPECT_EQ(dialog->button[1].Get()->Find("Text")->GetComponent<Platform::Text>()->text, "いいえ");
    const std::filesystem::path shot = temp.Path() / "dialog.png";  // QB_KEEP_SHOT keeps a copy to look at
    session.SavePng(shot);
    // file_size throws if the file is missing, so this covers both a picture that was not written
    // and an empty one.
    EXPECT_TRUE(std::filesystem::file_size(shot) > 0);
    if (const char* keep = std::getenv("QB_KEEP_SHOT")) {
        // Without overwrite_existing the copy would throw when an earlier run left a file there.
        std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);
    }

    dialog->button[1].Get()->GetComponent<Platform::Button>()->Press();  // "いいえ" closes it
    // The object is checked for removal only after a frame has passed.
    session.Step();
    EXPECT_EQ(dialog->baseObject.Get(), nullptr);
    // Declining must close the dialog without asking to quit; the second round below takes the
    // other button.
    EXPECT_FALSE(Platform::Application::IsQuitRequested());

    // No Step comes between these presses and the check: the dialog has to exist, and the quit has
    // to be requested, as soon as Press returns.
    Object("Canvas/OpenButton")->GetComponent<Platform::Button>()->Press();
    Controller().OpenDialogObject()->button[0].Get()->GetComponent<Platform::Button>()->Press();  // "はい"
                                                                                                  // quits
    EXPECT_TRUE(Platform::Application::IsQuitRequested());
}

TEST_F(WelcomeScreenTest, DamagedSaveDataIsSetAsideAndThePlayerIsToldOnce) {
    // SetUp made temp/data the persistent data path, so the session looks for its saves here. The
    // folder does not exist yet in a fresh temporary directory.
    const std::filesystem::path saves = temp.Path() / "data" / "gamedata";
    std::filesystem::create_directories(saves);
    const std::vector<uint8_t> garbage(96, 0xA5);
    Platform::WriteAllBytesAtomic(saves / "gamedata_global", garbage);
    {
        // Scoped so that this session is gone before Reset() clears the state it uses.
        GameSession session(options);
        session.Step(2);
        UI::Dialog* notice = Controller().OpenDialogObject();
        ASSERT_NE(notice, nullptr);
        ASSERT_NE(notice->baseObject.Get(), nullptr);
        EXPECT_TRUE(notice->baseObject.Get()->ActiveInHierarchy());
        // Taken from the loaded user data once the session runs, so the expected texts follow the
        // language the game really uses.
        const auto language = static_cast<LanguageCode>(UserData::global.mainLanguage);
        EXPECT_EQ(notice->message.Get()->GetComponent<Platform::Text>()->text,
                  Localization::GetText(WelcomeController::ID_SAVEDATA_DAMAGED, language));
        EXPECT_EQ(notice->title.Get()->GetComponent<Platform::Text>()->text,
                  Localization::GetText(LocalizeText::ID_ERROR, language));
        // A notice has one button and the question has two, which is how the checks further down
        // tell them apart.
        ASSERT_EQ(notice->button.size(), 1u);
        // The damaged file has to survive under the new name byte for byte.
        EXPECT_EQ(Platform::ReadAllBytes(saves / "gamedata_global.bad"), garbage);

        notice->button[0].Get()->GetComponent<Platform::Button>()->Press();  // "OK" closes it
        session.Step();
        EXPECT_EQ(notice->baseObject.Get(), nullptr);
        // Two buttons after this press show that the usual question opened and not the notice
        // again.
        Object("Canvas/OpenButton")->GetComponent<Platform::Button>()->Press();
        ASSERT_NE(Controller().OpenDialogObject(), nullptr);
        EXPECT_EQ(Controller().OpenDialogObject()->button.size(), 2u);  // the screen works as before
    }
    // Only the process state is cleared; the save folder stays, so the next session starts from
    // what this one left on disk.
    Reset();
    GameSession again(options);  // the next start: the damaged copy stays aside, nothing more to tell
    again.Step(2);
    // Null here means that the second start opened no dialog at all.
    EXPECT_EQ(Controller().OpenDialogObject(), nullptr);
    EXPECT_EQ(Platform::ReadAllBytes(saves / "gamedata_global.bad"), garbage);
}

TEST_F(WelcomeScreenTest, DamagedSaveNoticeIsInEveryLanguage) {
    GameSession session(options);
    // The text tables were emptied in SetUp, and the lookups need them filled by a started
    // session.
    session.Step();
    std::set<std::string> texts;
    for (const LanguageCode language :
         {LanguageCode::Japanese, LanguageCode::English, LanguageCode::Spanish}) {
        texts.insert(Localization::GetText(WelcomeController::ID_SAVEDATA_DAMAGED, language));
    }
    // Equal texts collapse in the set, so a language that borrowed another's text would bring the
    // size below 3; the next line rules out an empty text.
    EXPECT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts.count(""), 0u);
}

TEST_F(WelcomeScreenTest, RunsWithoutAnAudioDeviceOnTheSilentOutput) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Own copy, because the setenv below may invalidate what getenv returned.
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Asks for the real output, which the driver name set above cannot provide, so the session has
    // to fall back.
    options.audio = "sdl";
    {
        GameSession session(options);
        session.Step(3);
        EXPECT_EQ(Platform::AudioSystem::Device().Name(), "null");
        EXPECT_TRUE(AudioManager::IsPlayBGM());  // the music rule still plays, silently
        EXPECT_EQ(AudioManager::IsPlayBGMId(), "12");
        // The screen has to stay usable on the fallback device, not merely start.
        Object("Canvas/OpenButton")->GetComponent<Platform::Button>()->Press();
        session.Step();
        EXPECT_NE(Controller().OpenDialogObject(), nullptr);
    }
    // Whether the variable existed decides between restoring and removing it, so an empty value is
    // put back as empty.
    if (previous) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

TEST_F(WelcomeScreenTest, CommandLineOptions) {
    // Parsing needs no session; "480x270" is split at the x into width and height.
    const GameOptions parsed = ParseGameArguments(
        {"--content", "c", "--scene", "Title", "--frames", "5", "--size", "480x270", "--audio", "null"});
    EXPECT_EQ(parsed.content, "c");
    EXPECT_EQ(parsed.scene, "Title");
    EXPECT_EQ(parsed.frames, 5);
    EXPECT_EQ(parsed.width, 480);
    EXPECT_EQ(parsed.height, 270);
    EXPECT_FALSE(parsed.headless);
    // The only option given is the screenshot, so headless must follow from it.
    EXPECT_TRUE(ParseGameArguments({"--screenshot", "x.png"}).headless);
    EXPECT_EQ(ParseGameArguments({"--exit-after-first-frame"}).exitAfterDrawnFrames, 1);
    EXPECT_TRUE(ParseGameArguments({"--exit-after-first-text"}).exitAfterFirstText);
    // Covers values that are missing, negative, trailed by text, lacking the x, zero or not in the
    // known set, and an option that does not exist. "2x" has to fail although it begins with a
    // valid number.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{"--frames"},
                                                                                     {"--frames", "-1"},
                                                                                     {"--frames", "2x"},
                                                                                     {"--size", "100"},
                                                                                     {"--size", "0x5"},
                                                                                     {"--audio", "alsa"},
                                                                                     {"--fullscreen"}}) {
        EXPECT_THROW(ParseGameArguments(bad), std::invalid_argument) << bad[0];
    }
}

TEST_F(WelcomeScreenTest, UnknownFirstSceneNamesItsFile) {
    options.scene = "Missing";
    try {
        // Loading the first scene belongs to construction, so the error comes before any Step.
        GameSession session(options);
        FAIL() << "no error";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("scenes/Missing.json"), std::string::npos) << error.what();
    }
}

TEST_F(WelcomeScreenTest, BadSceneFileNamesTheFileTheObjectAndTheField) {
    // Each scene is valid JSON and fails later, when it is built: on the component's type, on a
    // field's type, or on a path that leads to no object.
    const char* cases[][2] = {
        {R"({"objects": [{"name": "Canvas", "components": [{"type": "Imagee"}]}]})", "Imagee"},
        {R"({"objects": [{"name": "Canvas", "components": [{"type": "Text", "fontSize": "big"}]}]})",
         "fontSize"},
        {R"({"objects": [{"name": "Canvas", "components": [{"type": "Button", "targetGraphic": "Canvas/None"}]}]})",
         "targetGraphic"},
    };
    for (const auto& [json, field] : cases) {
        // No file is written; "scenes/Bad.json" is just the label given to the parser, and the
        // message has to carry it.
        Platform::SceneLoader::RegisterScene(
            "Bad", Platform::TemplateData::Parse(std::string_view(json), "scenes/Bad.json"));
        options.scene = "Bad";
        try {
            GameSession session(options);
            // Records the failure and goes on, so one accepted scene does not hide the other
            // cases.
            ADD_FAILURE() << "no error for " << json;
        } catch (const Platform::SceneFileError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("scenes/Bad.json"), std::string::npos) << message;
            EXPECT_NE(message.find("Canvas"), std::string::npos) << message;
            EXPECT_NE(message.find(field), std::string::npos) << message;
        }
        // The failed start may have left shared state half set up, and no session exists to clean
        // it, so each case ends with a reset.
        Reset();
    }
}

}  // namespace
}  // namespace Quenbrook::Testing
