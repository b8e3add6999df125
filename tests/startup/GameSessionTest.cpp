// A run of the whole game from its command line: the options, the first scene, scene files that fail with
// their names, the silent output without a sound device, and the notice of damaged save data on the title.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "app/SceneMain.h"
#include "app/SceneManager.h"
#include "app/localization/LocalizeText.h"
#include "app/ui/Dialog.h"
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
#include "platform/ui/Text.h"
#include "screens/title/TitleController.h"
#include "startup/GameRunner.h"
#include "startup/StartupTestSupport.h"

namespace Quenbrook::Testing {
namespace {

// Runs whole game sessions inside the test process and checks what they leave behind: loaded
// scenes, the open dialog, files in the temporary folder, log lines and exception texts. The
// fixture fills `options` for a headless run on the built content; a test adjusts them, then
// builds a GameSession and advances it with Step, or hands them to RunGame. Sessions work on
// process-wide state such as SceneLoader, UserData and AudioManager, so a second session in one
// test comes after the first is destroyed and Reset() has run. The option parser is tested without
// a session.
class GameSessionTest : public StartupTest {
  protected:
    void SetUp() override {
        // The base goes first: it clears the shared state and points the persistent data at the
        // temporary folder before a session reads it.
        StartupTest::SetUp();
        options.headless = true;
        options.content = std::filesystem::path(QB_BUILD_DIR) / "content";
    }
    void TearDown() override {
        // The quit request is static and Reset() does not name it, so one left by a session could
        // reach the next test.
        Platform::Application::CancelQuit();
        StartupTest::TearDown();
    }
    static TitleController& Title() {
        // Needs Title to be loaded with a TitleController, since neither the scene nor the cast is
        // checked; the reference is good only while that scene lives.
        return *dynamic_cast<TitleController*>(SceneManager::GetSceneMain("Title")->controller());
    }
    static std::string TextOf(const Platform::Ref<Platform::GameObject>& part) {
        return part.Get()->GetComponent<Platform::Text>()->text;
    }
    GameOptions options;
};

TEST_F(GameSessionTest, TheGameStartsOnTheFirstSceneWhichGoesOnToTheTitle) {
    EXPECT_EQ(ParseGameArguments({}).scene, "Initialize");
    GameSession session(options);
    session.Step();
    EXPECT_NE(Platform::SceneLoader::GetSceneByName("Initialize"), nullptr);
    // The change of scene takes a varying number of frames, so this polls for up to 30 more steps;
    // if Title never comes, the loop still ends and the assertion below reports it.
    for (int i = 0; i < 30 && !Platform::SceneLoader::GetSceneByName("Title"); ++i) {
        session.Step();
    }
    ASSERT_NE(Platform::SceneLoader::GetSceneByName("Title"), nullptr);
    EXPECT_EQ(Platform::SceneLoader::GetSceneByName("Initialize"), nullptr);
    EXPECT_GT(session.Engine().FramesDrawn(), 0);
}

TEST_F(GameSessionTest, DamagedSaveDataIsSetAsideAndThePlayerIsToldOnceOnTheTitle) {
    options.scene = "Title";
    // The same folder that SetUp made the persistent data path, with the file in place before the
    // session starts.
    const std::filesystem::path saves = temp.Path() / "data" / "gamedata";
    std::filesystem::create_directories(saves);
    const std::vector<uint8_t> garbage(96, 0xA5);
    Platform::WriteAllBytesAtomic(saves / "gamedata_global", garbage);
    {
        // The inner scope destroys this session before Reset() and before the second one is built.
        GameSession session(options);
        session.Step(2);
        const UI::Dialog* notice = Title().Dialog().Open();
        ASSERT_NE(notice, nullptr);
        // Read from the running game, so the test does not depend on which language is in use
        // after damaged data.
        const auto language = static_cast<LanguageCode>(UserData::global.mainLanguage);
        EXPECT_EQ(TextOf(notice->message),
                  Localization::GetText(TitleController::ID_SAVEDATA_DAMAGED, language));
        EXPECT_EQ(TextOf(notice->title), Localization::GetText(LocalizeText::ID_ERROR, language));
        ASSERT_EQ(notice->button.size(), 1u);
        EXPECT_EQ(Platform::ReadAllBytes(saves / "gamedata_global.bad"), garbage);
        // While the notice is up, a tap on the title goes nowhere.
        Title().OnClickEvent();
        // Thirty frames is also the bound within which the first test expects Initialize to give
        // way to Title, so a scene change set off by the tap would show here.
        session.Step(30);
        EXPECT_NE(Platform::SceneLoader::GetSceneByName("Title"), nullptr);
        notice->button[0].Get()->GetComponent<Platform::Button>()->Press();
        session.Step();
        EXPECT_EQ(Title().Dialog().Open(), nullptr);
    }
    // Clears the process state but not the temporary folder, so the second session finds the files
    // the first one left, as a real restart would.
    Reset();
    GameSession again(options);  // the next start: the damaged copy stays aside, nothing more to tell
    again.Step(2);
    EXPECT_EQ(Title().Dialog().Open(), nullptr);
    // The same bytes again show that the second start did not overwrite the copy.
    EXPECT_EQ(Platform::ReadAllBytes(saves / "gamedata_global.bad"), garbage);
}

TEST_F(GameSessionTest, DamagedSaveNoticeIsInEveryLanguage) {
    options.scene = "Title";
    GameSession session(options);
    // SetUp emptied the text tables, so the lookups below need a session that has started.
    session.Step();
    std::set<std::string> texts;
    for (const LanguageCode language :
         {LanguageCode::Japanese, LanguageCode::English, LanguageCode::Spanish}) {
        texts.insert(Localization::GetText(TitleController::ID_SAVEDATA_DAMAGED, language));
    }
    // The set drops duplicates, so three entries mean that no two languages share a text. One of
    // the three could still be empty, which the next check excludes.
    EXPECT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts.count(""), 0u);
}

TEST_F(GameSessionTest, RunsWithoutAnAudioDeviceOnTheSilentOutput) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer from getenv. `previous` is later only
    // compared with null, to tell an unset variable from an empty one.
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    options.audio = "sdl";
    options.scene = "Title";
    {
        // The session ends with this scope, before the driver variable is put back.
        GameSession session(options);
        session.Step(3);
        EXPECT_EQ(Platform::AudioSystem::Device().Name(), "null");
        EXPECT_TRUE(AudioManager::IsPlayBGM());  // the music rule still plays, silently
        EXPECT_EQ(AudioManager::IsPlayBGMId(), "12");
    }
    if (previous) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

TEST_F(GameSessionTest, CommandLineOptions) {
    const GameOptions parsed = ParseGameArguments(
        {"--content", "c", "--scene", "Title", "--frames", "5", "--size", "480x270", "--audio", "null"});
    EXPECT_EQ(parsed.content, "c");
    EXPECT_EQ(parsed.scene, "Title");
    EXPECT_EQ(parsed.frames, 5);
    EXPECT_EQ(parsed.width, 480);
    EXPECT_EQ(parsed.height, 270);
    EXPECT_FALSE(parsed.headless);
    // Asking for a screenshot turns headless on by itself, while the options parsed above leave it
    // off.
    EXPECT_TRUE(ParseGameArguments({"--screenshot", "x.png"}).headless);
    EXPECT_EQ(ParseGameArguments({"--exit-after-first-frame"}).exitAfterDrawnFrames, 1);
    EXPECT_TRUE(ParseGameArguments({"--exit-after-first-text"}).exitAfterFirstText);
    EXPECT_EQ(ParseGameArguments({"--exit-after-scene", "Title"}).exitAfterScene, "Title");
    // Each list breaks one rule: a missing value, a negative count, text after the number, a size
    // without a separator, a zero width ("0x5" splits into 0 and 5), an unknown output, an unknown
    // option.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{"--frames"},
                                                                                     {"--frames", "-1"},
                                                                                     {"--frames", "2x"},
                                                                                     {"--size", "100"},
                                                                                     {"--size", "0x5"},
                                                                                     {"--audio", "alsa"},
                                                                                     {"--exit-after-scene"},
                                                                                     {"--fullscreen"}}) {
        EXPECT_THROW(ParseGameArguments(bad), std::invalid_argument) << bad[0];
    }
}

TEST_F(GameSessionTest, StopsOnceTheNamedSceneDrewItsFirstFrame) {
    options.exitAfterScene = "Title";
    options.frames = 600;  // a run that never gets there still ends
    // RunGame owns the whole run, so the test judges it afterwards by the log captured in `lines`.
    EXPECT_EQ(RunGame(options), 0);
    const auto loaded = std::find(lines.begin(), lines.end(), "Load Scene : Title");
    // Must stop the test: from end() the search below would cover an empty range and pass.
    ASSERT_NE(loaded, lines.end());
    // Nothing after the title's start: the run stopped at its first frame.
    EXPECT_EQ(std::find(loaded, lines.end(), "Load Scene : LanguageSelect"), lines.end());
}

TEST_F(GameSessionTest, UnknownFirstSceneNamesItsFile) {
    options.scene = "Missing";
    try {
        // The constructor itself has to throw; no Step is needed to reach the error.
        GameSession session(options);
        FAIL() << "no error";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("scenes/Missing.json"), std::string::npos) << error.what();
    }
}

TEST_F(GameSessionTest, BadSceneFileNamesTheFileTheObjectAndTheField) {
    // Pairs of a scene and the word its error must contain: an unknown component type, a string
    // where a number belongs, and a reference to an object that is not in the scene.
    const char* cases[][2] = {
        {R"({"objects": [{"name": "Canvas", "components": [{"type": "Imagee"}]}]})", "Imagee"},
        {R"({"objects": [{"name": "Canvas", "components": [{"type": "Text", "fontSize": "big"}]}]})",
         "fontSize"},
        {R"({"objects": [{"name": "Canvas", "components": [{"type": "Button", "targetGraphic": "Canvas/None"}]}]})",
         "targetGraphic"},
    };
    for (const auto& [json, field] : cases) {
        // Registers the scene from memory; the second argument of Parse is the file name that the
        // error has to quote.
        Platform::SceneLoader::RegisterScene(
            "Bad", Platform::TemplateData::Parse(std::string_view(json), "scenes/Bad.json"));
        options.scene = "Bad";
        try {
            GameSession session(options);
            // Unlike FAIL(), this does not return, so Reset() and the remaining cases still run.
            ADD_FAILURE() << "no error for " << json;
        } catch (const Platform::SceneFileError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("scenes/Bad.json"), std::string::npos) << message;
            EXPECT_NE(message.find("Canvas"), std::string::npos) << message;
            EXPECT_NE(message.find(field), std::string::npos) << message;
        }
        // A constructor that throws leaves no session whose destructor could tidy up, so the
        // shared state is cleared before the next case.
        Reset();
    }
}

}  // namespace
}  // namespace Quenbrook::Testing
