// The scene manager: loading with and without fade, starting the screen, unloading, lookups, overlays,
// the back key and the menu music rule against the real audio manager.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "app/AudioTestSupport.h"
#include "app/SceneManager.h"
#include "app/SceneObjectUtil.h"
#include "app/effects/FadeManager.h"
#include "platform/ui/Image.h"
#include "support/LogCapture.h"

namespace Quenbrook::Testing {
namespace {

// The record of controller calls as "Class.Method" entries, in the order they ran. It is shared by
// every test here, so SetUp has to empty it.
std::vector<std::string> journal;

class HomeController : public ControllerBase<NullModel, NullView> {
  public:
    void Initialize() override { journal.push_back("Home.Initialize"); }
    void Start() override { journal.push_back("Home.Start"); }
};

// Records Start alone, so loading both screens gives three entries and not four.
class OptionController : public ControllerBase<NullModel, NullView> {
  public:
    void Start() override { journal.push_back("Option.Start"); }
};

// Each controller is listed by class name with the factory that makes it. They run on NullModel
// and NullView, so a screen does nothing here except write to the journal.
const std::array<ControllerClass, 2> CONTROLLERS = {{
    {"HomeController", MakeController<HomeController>},
    {"OptionController", MakeController<OptionController>},
}};

class SceneManagerTest : public AppWorldTest {
  protected:
    // The base fixture comes up first, then the screens are registered. fromScene and toScene are
    // static: a name left by an earlier test would change the music choice in the next one.
    void SetUp() override {
        AppWorldTest::SetUp();
        journal.clear();
        ScreenClasses::Install({}, {}, CONTROLLERS);
        RegisterScreen("Home");
        RegisterScreen("Option");
        SceneManager::fromScene = "";
        SceneManager::toScene = "";
    }
    // The back key test switches the platform to Android and then Linux. Putting it back here, not
    // in that test, also covers a test that stops early on a failed assertion.
    void TearDown() override {
        Platform::Application::SetPlatform(Platform::Application::BuildPlatform());
        AppWorldTest::TearDown();
    }
    // 0 is a clear screen and 1 is full black.
    static float Alpha() { return UI::FadeManager::Instance().Alpha(); }
    // False both for a scene that does not exist yet and for one that is still loading, so a loop
    // can poll it from the moment of the request.
    static bool Loaded(const std::string& name) {
        const Platform::Scene* scene = Platform::SceneLoader::GetSceneByName(name);
        return scene && scene->IsLoaded();
    }
    // As a fixture member it is built before SetUp and goes after TearDown, so it is there for the
    // whole test.
    NullAudio audio;
};

TEST_F(SceneManagerTest, WithoutFadeTheScreenStartsAtTheEndOfTheFrameItWasBuiltIn) {
    SceneManager::LoadScene("Home", false, LoadMode::Single);
    // The load call itself builds nothing; both journal entries come from the one Step that
    // follows.
    EXPECT_TRUE(journal.empty());
    Step();
    const std::vector<std::string> expected = {"Home.Initialize", "Home.Start"};
    EXPECT_EQ(journal, expected);
    Step(3);
    EXPECT_EQ(journal.size(), 2u);  // Start runs once
}

// An entry that is not active when its scene loads is built only once it is.
class LateEntryTest : public SceneManagerTest {
  protected:
    void SetUp() override {
        SceneManagerTest::SetUp();
        // Registered under the same name after the base SetUp, so the load below gets this
        // inactive entry in place of the usual Home screen.
        RegisterScene("Home", R"({"objects": [{"name": "MainScript", "active": false,
                                               "components": [{"type": "SceneMain"}]}]})");
        SceneManager::LoadScene("Home", false, LoadMode::Single);
        Step(2);  // loaded, not built: the start waits
    }
    // The search includes inactive objects, which this needs: the entry is inactive until a test
    // switches it on.
    static Platform::GameObject* Entry() { return SceneObjectUtil::Find("Home", "MainScript"); }
};

TEST_F(LateEntryTest, TheScreenStartsOnceItsEntryIsBuilt) {
    EXPECT_TRUE(journal.empty());
    Entry()->SetActive(true);
    Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"Home.Initialize", "Home.Start"}));
}

TEST_F(LateEntryTest, AnEntryThatGoesBeforeItIsBuiltEndsTheWait) {
    // The pending start is one of the routines counted here. A drop of exactly one shows that the
    // wait has ended, where a leaked wait would keep the count unchanged.
    const size_t waiting = Platform::Routines::Count();
    Platform::GameObject::Destroy(Entry());
    Step(3);  // the entry is freed while the start still waits for it
    EXPECT_EQ(Platform::Routines::Count(), waiting - 1);
    EXPECT_TRUE(journal.empty());
}

// The two loops count 19 and 17 steps, 36 in all, which is twice the 18 frames of a 0.3 s fade.
// The step that loads the scene is also the first of the way back, so no frame is spent on the
// load alone.
TEST_F(SceneManagerTest, WithFadeTheLoadWaitsForBlackAndTheStartForClear) {
    SceneManager::LoadScene("Home", LoadMode::Single);  // the fade is the default
    int frames = 0;
    while (!Loaded("Home")) {
        Step();
        ++frames;
        // The bound makes a load that never happens a failure and not an endless loop.
        ASSERT_LT(frames, 40);
    }
    // 0.3 s of 60 fps frames to black, then the load at the start of the next frame.
    EXPECT_EQ(frames, 19);
    // Initialize runs with the load, while the screen is still dark; only Start is held back until
    // it is clear.
    EXPECT_EQ(journal, std::vector<std::string>{"Home.Initialize"});
    EXPECT_LT(Alpha(), 1.0f);  // already on the way back
    int back = 0;
    while (journal.size() < 2) {
        Step();
        ++back;
        ASSERT_LT(back, 40);
    }
    EXPECT_EQ(back, 17);  // the 18 frames of the way back, the first of which loaded the scene
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(journal.back(), "Home.Start");
}

TEST_F(SceneManagerTest, FadeDarkensAlongTheRampBeforeLoading) {
    SceneManager::LoadScene("Home", true, LoadMode::Single);
    Step(9);
    // Nine of the 18 frames give half the ramp. The midpoint is compared with a tolerance, but
    // after 18 frames the value must be exactly 1.
    EXPECT_NEAR(Alpha(), 0.5f, 1e-4);
    EXPECT_FALSE(Loaded("Home"));
    Step(9);
    EXPECT_EQ(Alpha(), 1.0f);
}

TEST_F(SceneManagerTest, AddedSceneUnloadsWithAndWithoutFade) {
    SceneManager::LoadScene("Home", false, LoadMode::Single);
    Step();
    SceneManager::LoadScene("Option", false, LoadMode::Additive);
    Step();
    ASSERT_TRUE(Loaded("Option"));
    EXPECT_EQ(journal.back(), "Option.Start");
    // Without a fade the scene is gone when the call returns, so there is no Step before the
    // check.
    SceneManager::UnloadScene("Option", false);
    EXPECT_FALSE(Loaded("Option"));

    SceneManager::LoadScene("Option", false, LoadMode::Additive);
    Step();
    SceneManager::UnloadScene("Option", true);
    // The scene survives 17 steps and goes in the 18th, the one that reaches black. That is one
    // step earlier than a faded load shows its scene. Another 18 steps clear the screen.
    Step(17);
    EXPECT_TRUE(Loaded("Option"));
    Step();
    EXPECT_FALSE(Loaded("Option"));
    EXPECT_TRUE(Loaded("Home"));
    Step(18);
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(SceneManagerTest, UnknownSceneNamesItsFileAndLeavesTheScreenClear) {
    LogCapture capture;
    // Without a fade the error reaches the caller. With one, the call has long returned when the
    // load fails, so the failure is only logged, and the fade must still run back or the screen
    // would stay black.
    EXPECT_THROW(SceneManager::LoadScene("Nowhere", false, LoadMode::Single), Platform::SceneFileError);
    SceneManager::LoadScene("Nowhere", true, LoadMode::Single);
    Step(18);  // the load fails when the screen is black
    EXPECT_TRUE(capture.Contains("scenes/Nowhere.json"));
    Step(18);
    EXPECT_EQ(Alpha(), 0.0f);
}

// Both requests are pending at the end of the same frame. If they shared one slot for the screen
// to start, the second would replace the first and Home.Start would be missing.
TEST_F(SceneManagerTest, EachLoadStartsItsOwnScreenWhenTwoAreRequestedInOneFrame) {
    SceneManager::LoadScene("Home", false, LoadMode::Single);
    SceneManager::LoadScene("Option", false, LoadMode::Additive);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"Home.Initialize", "Home.Start", "Option.Start"}));
}

// A scene that is registered but not loaded gives null, not an error: Home before its load, and
// Option throughout.
TEST_F(SceneManagerTest, GetSceneMainFindsTheEntryOfALoadedSceneOnly) {
    EXPECT_EQ(SceneManager::GetSceneMain("Home"), nullptr);
    SceneManager::LoadScene("Home", false, LoadMode::Single);
    Step();
    SceneMain* entry = SceneManager::GetSceneMain("Home");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->gameObject().name, "MainScript");
    EXPECT_EQ(SceneManager::GetSceneMain("Option"), nullptr);
}

// The layer takes its 400 x 200 size from the parent. Its image has no sprite, so it is a plain
// area of the given colour that can still be hit by the pointer.
TEST_F(SceneManagerTest, LayerScreenCoversItsParentAndCallsTheHandlerOnRelease) {
    Platform::GameObject* parent = Platform::GameObject::Create("Parent");
    parent->Transform().sizeDelta = {400, 200};
    int releases = 0;
    Platform::GameObject* layer = SceneManager::CreateLayerScreen(
        "Layer", parent, Platform::Color{0, 0, 0, 0.5f}, [&](Platform::PointerEventData&) { ++releases; });
    EXPECT_EQ(layer->Parent(), parent);
    EXPECT_EQ(layer->Transform().rect().width, 400);
    EXPECT_EQ(layer->Transform().rect().height, 200);
    EXPECT_EQ(layer->GetComponent<Platform::Image>()->color.a, 0.5f);
    EXPECT_EQ(layer->GetComponent<Platform::Image>()->sprite, nullptr);
    Push(Platform::InputEventType::PointerDown, {480, 270});
    Step();
    EXPECT_EQ(releases, 0);
    Push(Platform::InputEventType::PointerUp, {480, 270});
    Step();
    EXPECT_EQ(releases, 1);
}

TEST_F(SceneManagerTest, BackKeyReleaseRaisesKeyUpEventOnAndroidAndTheDesktop) {
    // No scene is loaded in this test, so the manager is requested before any key goes in.
    SceneManager::Instance();
    int raised = 0;
    const int id = SceneManager::KeyUpEvent.Subscribe([&](void* sender, const Platform::EventArgs&) {
        EXPECT_EQ(sender, &SceneManager::Instance());
        ++raised;
    });
    Platform::Application::SetPlatform(Platform::RuntimePlatform::Android);
    input.Push(Platform::InputEvent::Key(Platform::InputEventType::KeyDown, Platform::KeyCode::Escape));
    Step();
    EXPECT_EQ(raised, 0);
    input.Push(Platform::InputEvent::Key(Platform::InputEventType::KeyUp, Platform::KeyCode::Escape));
    Step();
    EXPECT_EQ(raised, 1);
    // On the desktop Escape is the back key as well.
    Platform::Application::SetPlatform(Platform::RuntimePlatform::Linux);
    // Press and release arrive in the same frame here, and the release must still be counted,
    // once.
    input.Push(Platform::InputEvent::Key(Platform::InputEventType::KeyDown, Platform::KeyCode::Escape));
    input.Push(Platform::InputEvent::Key(Platform::InputEventType::KeyUp, Platform::KeyCode::Escape));
    Step();
    EXPECT_EQ(raised, 2);
    // The event is static and the handler refers to the local counter, so a subscription left
    // behind would write to a dead variable in a later test.
    SceneManager::KeyUpEvent.Unsubscribe(id);
}

struct MusicCase {
    const char* from;
    const char* to;
    const char* playing;        // music before the load; "" for silence
    const char* expectedMusic;  // "" for silence
    // What fromScene must hold afterwards: empty where the call cleared it, the old name where it
    // was kept.
    const char* expectedFrom;
};

class MusicRuleTest : public SceneManagerTest, public ::testing::WithParamInterface<MusicCase> {};

// Sets up the music and the previous scene, then calls the rule directly without loading anything.
// The music id is compared only when music is expected; for silence the playing flag alone
// decides.
TEST_P(MusicRuleTest, PicksTheMenuMusic) {
    const MusicCase& c = GetParam();
    if (*c.playing) {
        AudioManager::PlayBGM(c.playing, true, 0);
    }
    SceneManager::fromScene = c.from;
    SceneManager::BGMPlay(c.to);
    EXPECT_EQ(AudioManager::IsPlayBGM(), *c.expectedMusic != 0);
    if (*c.expectedMusic) {
        EXPECT_EQ(AudioManager::IsPlayBGMId(), c.expectedMusic);
    }
    EXPECT_EQ(SceneManager::fromScene, c.expectedFrom);
}

// The target alone does not settle the music. Option turns 12 into 8 when coming from Home, but
// leaves 3 running when coming from ScenarioMain. Home keeps a playing 5, yet starts 12 out of
// silence, and only that second case clears fromScene.
INSTANTIATE_TEST_SUITE_P(
    Screens, MusicRuleTest,
    ::testing::Values(
        MusicCase{"ScenarioMain", "Option", "3", "3", ""},           // the scenario's music goes on under it
        MusicCase{"Home", "Option", "12", "8", ""},                  // the option screen's own music
        MusicCase{"Home", "Gallery", "", "10", ""},                  //
        MusicCase{"GalleryThumbnail", "Gallery", "4", "4", ""},      // laid over a screen with its own music
        MusicCase{"Title", "Home", "5", "5", "Title"},               // music goes on; fromScene kept
        MusicCase{"Title", "Home", "", "12", ""},                    // silence: the default music
        MusicCase{"ScenarioMain", "GalleryThumbnail", "3", "", ""},  // both play their own: stop
        MusicCase{"Home", "Initialize", "", "", ""},                 // no music rule at all
        MusicCase{"Home", "ShareDialog", "5", "5", ""},              //
        MusicCase{"ScenarioMain", "Home", "3", "3", "ScenarioMain"}  // music playing: kept
        ));

// There is no Step in this test, so the change to 8 has to happen inside the LoadScene call. It is
// the same Home to Option pairing as in the table above.
TEST_F(SceneManagerTest, MusicRuleRunsWhenTheLoadIsRequested) {
    SceneManager::fromScene = "Home";
    SceneManager::LoadScene("Option", true, LoadMode::Additive);
    EXPECT_EQ(AudioManager::IsPlayBGMId(), "8");  // before the fade has even begun
    EXPECT_EQ(SceneManager::toScene, "");
}

}  // namespace
}  // namespace Quenbrook::Testing
