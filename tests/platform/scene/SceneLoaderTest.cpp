// Loading scenes as the only scene or on top, unloading, notifications and objects that survive scene loads.
#include <gtest/gtest.h>

#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/object/ObjectTestSupport.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFileError.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace Quenbrook::Platform {
namespace {

using Testing::Only;
using Testing::Recorder;

// The journal the scene files' "Recorder" components write to.
std::vector<std::string>* activeJournal = nullptr;

// Runs the loader on scenes given as text and keeps two records: `journal` holds the calls the
// Recorder components receive, `events` the loader's notifications once WatchEvents has
// subscribed. Step, from the base fixture, advances the engine by one frame.
class SceneLoaderTest : public Testing::SteppedEngineTest {
  protected:
    void SetUp() override {
        SteppedEngineTest::SetUp();
        // Has to be set before a scene is loaded, since the factory below passes its current value
        // to each new Recorder.
        activeJournal = &journal;
        // Recorder needs a constructor argument, so it is registered with a function that creates
        // it. The last argument is null because it has no fields to read from the file.
        registry.Register(
            "Recorder", [](GameObject& o) -> Component& { return o.AddComponent<Recorder>(activeJournal); },
            nullptr);
        SceneLoader::SetComponentRegistry(&registry);
    }
    void TearDown() override {
        SteppedEngineTest::TearDown();
        // The path is shared by the whole program, and one test points it at a temporary
        // directory, so it is reset for the tests that follow.
        Paths::SetPackagedDataPath({});
        // The journal is a member of this fixture and ends with it, so the pointer must not
        // outlast the test.
        activeJournal = nullptr;
    }
    // Makes a scene loadable without a file. It is labelled with the path it would have in the
    // packaged data, which Scene::path and the error messages then show.
    static void Register(const std::string& name, const std::string& json) {
        SceneLoader::RegisterScene(name,
                                   TemplateData::Parse(std::string_view(json), "scenes/" + name + ".json"));
    }
    // A scene with one root "<name>Root" carrying a Recorder and a child "Child".
    static void RegisterSimple(const std::string& name) {
        // The name is inserted between two raw strings: "Title" gives a root called "TitleRoot".
        // It is not escaped, so it must not contain quotes or backslashes.
        Register(name,
                 R"({"objects": [{"name": ")" + name +
                     R"(Root", "components": [{"type": "Recorder"}], "children": [{"name": "Child"}]}]})");
    }
    std::vector<std::string> events;
    // Subscribes from this point on: loads made earlier leave no entry. The handlers keep a
    // pointer to the fixture and write to its `events`.
    void WatchEvents() {
        SceneLoader::sceneLoaded.Subscribe([this](void*, const SceneEventArgs& e) {
            events.push_back("loaded " + e.scene->name() + (e.mode == LoadMode::Additive ? " additive" : ""));
        });
        SceneLoader::sceneUnloaded.Subscribe(
            [this](void*, const SceneEventArgs& e) { events.push_back("unloaded " + e.scene->name()); });
    }
    std::vector<std::string> journal;
    ComponentRegistry registry;
};

TEST_F(SceneLoaderTest, SingleLoadReplacesEveryLoadedSceneAndNotifies) {
    RegisterSimple("Title");
    RegisterSimple("Home");
    RegisterSimple("Option");
    WatchEvents();
    SceneLoader::LoadSceneImmediate("Title");
    SceneLoader::LoadSceneImmediate("Option", LoadMode::Additive);
    Scene& home = SceneLoader::LoadSceneImmediate("Home");

    // The two old scenes go in the order they were loaded, and both are reported as unloaded
    // before the new one is reported as loaded.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded Title", "loaded Option additive", "unloaded Title",
                                                "unloaded Option", "loaded Home"}));
    EXPECT_EQ(SceneLoader::SceneCount(), 1);
    EXPECT_EQ(&SceneLoader::GetActiveScene(), &home);
    EXPECT_EQ(home.path(), "scenes/Home.json");
    // The Child objects carry no Recorder, so just the roots leave entries.
    EXPECT_EQ(Only(journal, {".OnDestroy"}),
              (std::vector<std::string>{"TitleRoot.OnDestroy", "OptionRoot.OnDestroy"}));
}

TEST_F(SceneLoaderTest, RequestedLoadHappensAtTheNextFrameWhoseUpdatesStartIt) {
    RegisterSimple("Title");
    SceneLoader::sceneLoaded.Subscribe([this](void*, const SceneEventArgs&) {
        journal.push_back("sceneLoaded");
        // As a screen manager does: wait for the end of the frame, then start the new screen.
        auto startScreen = [](std::vector<std::string>* out) -> Routine {
            // The routine resumes after the handler that started it has returned and its local
            // lambda is gone. The journal is therefore passed as a parameter, which the coroutine
            // keeps a copy of; a capture would live in the lambda and be lost.
            co_await EndOfFrame{};
            out->push_back("endOfFrame");
        };
        Routines::Start(startScreen(&journal));
    });
    // The Scene exists as soon as the load is requested, so the caller can hold on to it, but
    // nothing in it is awake yet and it cannot be found by name.
    Scene& title = SceneLoader::LoadScene("Title");
    EXPECT_FALSE(title.IsLoaded());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(SceneLoader::GetSceneByName("Title"), nullptr);
    Step();
    EXPECT_TRUE(title.IsLoaded());
    // Awake and OnEnable run before the notification, Start after it. The routine started in the
    // handler resumes at the end of this same frame, when the new scene has been updated and laid
    // out once.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "TitleRoot.Awake", "TitleRoot.OnEnable", "sceneLoaded", "TitleRoot.Start",
                           "TitleRoot.Update", "TitleRoot.LateUpdate", "TitleRoot.OnLayout", "endOfFrame"}));
}

// Requests a scene change from its Update, as a screen's button handler would.
class Leaver : public Component {
  public:
    void Update() override {
        // Update runs again in later frames, and without this flag each run would request another
        // change.
        if (!asked) {
            asked = true;
            SceneLoader::LoadScene("Home");
        }
    }
    bool asked = false;
};

TEST_F(SceneLoaderTest, SceneChangeRequestedDuringAFrameLetsThatFrameFinish) {
    RegisterSimple("Title");
    RegisterSimple("Home");
    Scene& title = SceneLoader::LoadSceneImmediate("Title");
    title.FindObject("TitleRoot")->AddComponent<Leaver>();
    Step();
    // The request was made during this frame's Update, yet Title is still loaded afterwards and
    // TitleRoot has not been destroyed.
    EXPECT_TRUE(title.IsLoaded());
    EXPECT_EQ(Only(journal, {".Update", ".OnDestroy"}), std::vector<std::string>{"TitleRoot.Update"});
    Step();
    // The second frame makes the change before its updates: TitleRoot is destroyed and HomeRoot
    // gets its Start in the same step.
    EXPECT_FALSE(title.IsLoaded());
    EXPECT_EQ(SceneLoader::GetActiveScene().name(), "Home");
    EXPECT_EQ(Only(journal, {".Start", ".OnDestroy"}),
              (std::vector<std::string>{"TitleRoot.Start", "TitleRoot.OnDestroy", "HomeRoot.Start"}));
}

TEST_F(SceneLoaderTest, BadSceneIsRefusedWhenRequested) {
    Register("Broken", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    // Registering the scene succeeds, since parsing does not look up component names. The request
    // then fails at once, in the caller's own code, and not a frame later when the load would take
    // place.
    EXPECT_THROW(SceneLoader::LoadScene("Broken"), SceneFileError);
    // A frame is run to show that the refused request did not stay queued.
    Step();
    EXPECT_EQ(SceneLoader::SceneCount(), 0);
}

TEST_F(SceneLoaderTest, AdditiveSceneKeepsTheActiveSceneAndUnloadsAlone) {
    RegisterSimple("ScenarioMain");
    RegisterSimple("Option");
    Scene& main = SceneLoader::LoadSceneImmediate("ScenarioMain");
    Scene& option = SceneLoader::LoadSceneImmediate("Option", LoadMode::Additive);
    EXPECT_EQ(&SceneLoader::GetActiveScene(), &main);
    EXPECT_EQ(SceneLoader::SceneCount(), 2);
    // One root for each scene; children are not counted.
    EXPECT_EQ(SceneLoader::AllRootObjects().size(), 2u);
    EXPECT_EQ(SceneLoader::GetSceneByName("Option"), &option);

    EXPECT_TRUE(SceneLoader::UnloadScene("Option"));
    EXPECT_FALSE(option.IsLoaded());  // the Scene object itself stays readable
    EXPECT_EQ(SceneLoader::GetSceneByName("Option"), nullptr);
    EXPECT_EQ(main.FindObject("ScenarioMainRoot/Child")->name, "Child");

    Testing::LogCapture capture;
    // Unloading a scene that is no longer loaded throws nothing: it returns false and logs a
    // message with the name. The capture is created just before, so the message must come from
    // this call.
    EXPECT_FALSE(SceneLoader::UnloadScene("Option"));
    EXPECT_TRUE(capture.Contains("Option"));
}

TEST_F(SceneLoaderTest, UnloadingTheActiveSceneMakesTheNextOneActive) {
    RegisterSimple("A");
    RegisterSimple("B");
    Scene& a = SceneLoader::LoadSceneImmediate("A");
    Scene& b = SceneLoader::LoadSceneImmediate("B", LoadMode::Additive);
    SceneLoader::UnloadScene(a);
    EXPECT_EQ(&SceneLoader::GetActiveScene(), &b);
    GameObject* made = GameObject::Create("Made");
    // An object created without a parent goes into the active scene, which is now B.
    EXPECT_EQ(made->scene, &b);
}

TEST_F(SceneLoaderTest, DontDestroyOnLoadObjectsSurviveSingleLoads) {
    RegisterSimple("Title");
    RegisterSimple("Home");
    SceneLoader::LoadSceneImmediate("Title");
    // Created in Title, the active scene, so the next single load would destroy it if it were not
    // moved.
    GameObject* manager = GameObject::Create("SceneManager(singleton)");
    manager->AddComponent<Recorder>(&journal);
    GameObject* part = GameObject::Create("Part", manager);
    SceneLoader::DontDestroyOnLoad(part);  // takes its root along
    SceneLoader::LoadSceneImmediate("Home");

    EXPECT_EQ(manager->scene, &SceneLoader::DontDestroyOnLoadScene());
    EXPECT_EQ(part->scene, manager->scene);
    EXPECT_NE(GameObject::FromId(manager->Id()), nullptr);
    // Journal entries start with the object's name. The filter asks for the manager's own entry,
    // as TitleRoot is rightly destroyed in this load.
    EXPECT_EQ(Only(journal, {"singleton).OnDestroy"}), std::vector<std::string>{});
    const auto roots = SceneLoader::AllRootObjects();
    // HomeRoot and the manager. TitleRoot is gone, and Part is a child, not a root.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots.back(), manager);  // drawn and updated after the loaded scenes
    Step();
    EXPECT_EQ(Only(journal, {"singleton).Update"}),
              std::vector<std::string>{"SceneManager(singleton).Update"});
}

TEST_F(SceneLoaderTest, LoadsSceneFilesFromThePackagedData) {
    Testing::TempDir dir;
    // Nothing is registered in this test, so the loader has to look for "scenes/Title.json" below
    // this directory.
    Paths::SetPackagedDataPath(dir.Path());
    std::filesystem::create_directories(dir.Path() / "scenes");
    WriteAllTextAtomic(dir.Path() / "scenes" / "Title.json", R"({"objects": [{"name": "MainScript"}]})");
    Scene& title = SceneLoader::LoadSceneImmediate("Title");
    EXPECT_EQ(title.RootObjects().front()->name, "MainScript");

    // The inner handler checks the text and throws the exception on, as EXPECT_THROW must still
    // see it to check its type.
    EXPECT_THROW(
        {
            try {
                SceneLoader::LoadSceneImmediate("Missing");
            } catch (const SceneFileError& e) {
                EXPECT_STREQ(e.what(), "scenes/Missing.json: no such scene file");
                throw;
            }
        },
        SceneFileError);
    // A scene name is a single name and not a path: separators, "..", and an empty name are
    // refused with the same error type as a missing file.
    for (const char* bad : {"../secret", "a/b", "..", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(SceneLoader::LoadSceneImmediate(bad), SceneFileError);
    }
    // None of the failed loads replaced Title, although a single load normally would.
    EXPECT_EQ(&SceneLoader::GetActiveScene(), &title);
}

TEST_F(SceneLoaderTest, FailedSingleLoadKeepsTheCurrentScene) {
    RegisterSimple("Title");
    Register("Broken", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    Scene& title = SceneLoader::LoadSceneImmediate("Title");
    // Subscribed after Title was loaded, so `events` stays empty unless the failing load reports
    // something.
    WatchEvents();
    // The fault must be found before the old scene is touched: Title stays active, no notification
    // is sent and none of its objects is destroyed.
    EXPECT_THROW(SceneLoader::LoadSceneImmediate("Broken"), SceneFileError);
    EXPECT_TRUE(title.IsLoaded());
    EXPECT_EQ(&SceneLoader::GetActiveScene(), &title);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Only(journal, {".OnDestroy"}), std::vector<std::string>{});
}

TEST_F(SceneLoaderTest, TemplatesInstantiateUnderAParentAsManyTimesAsAsked) {
    const std::string json = R"({"objects": [{"name": "Dialog", "sizeDelta": [300, 200],
        "components": [{"type": "Recorder"}], "children": [{"name": "Ok", "anchoredPosition": [0, -80]}]}]})";
    // Uses the form of Parse that takes bytes. The name is again just a label and needs no file
    // extension.
    const TemplateData dialog = TemplateData::Parse(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(json.data()), json.size()),
        "ui/common/Dialog");
    GameObject* canvas = GameObject::Create("Canvas");
    // The template is const and can be built from repeatedly. Each call gives a new tree of
    // objects under the parent passed in.
    GameObject* first = SceneLoader::Instantiate(dialog, canvas);
    GameObject* second = SceneLoader::Instantiate(dialog, canvas);

    EXPECT_NE(first, second);
    EXPECT_EQ(canvas->ChildCount(), 2);
    EXPECT_EQ(first->Parent(), canvas);
    EXPECT_EQ(first->Transform().sizeDelta, (Vector2{300, 200}));
    EXPECT_EQ(second->Find("Ok")->Transform().anchoredPosition, (Vector2{0, -80}));
    EXPECT_EQ(Only(journal, {".Awake"}), (std::vector<std::string>{"Dialog.Awake", "Dialog.Awake"}));

    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    SceneLoader::Instantiate(dialog, hidden);
    // Still the two entries from the first two dialogs, so the third added none.
    EXPECT_EQ(Only(journal, {".Awake"}).size(), 2u);  // not awake under an inactive parent
}

TEST_F(SceneLoaderTest, ObjectMovedIntoAnotherSceneGoesWithThatScene) {
    RegisterSimple("Home");
    RegisterSimple("Option");
    Scene& home = SceneLoader::LoadSceneImmediate("Home");
    Scene& option = SceneLoader::LoadSceneImmediate("Option", LoadMode::Additive);
    GameObject* moved = option.FindObject("OptionRoot/Child");
    moved->SetParent(home.FindObject("HomeRoot"));
    // A new parent in another scene changes the object's own scene as well, which is why unloading
    // Option no longer reaches it.
    EXPECT_EQ(moved->scene, &home);
    SceneLoader::UnloadScene(option);
    // HomeRoot already has its own Child at index 0, and the moved object was added after it.
    EXPECT_EQ(home.FindObject("HomeRoot")->GetChild(1), moved);
    EXPECT_NE(GameObject::FromId(moved->Id()), nullptr);
}

TEST_F(SceneLoaderTest, FailingSceneHandlerIsLoggedAndTheSceneStaysLoaded) {
    RegisterSimple("Title");
    Testing::LogCapture capture;
    bool unloadedSeenAsUnloaded = false;
    // This handler fails during the load. The exception must end up in the log and not in the
    // caller of LoadSceneImmediate, which still gets its scene.
    SceneLoader::sceneLoaded.Subscribe(
        [](void*, const SceneEventArgs&) { throw std::runtime_error("handler broke"); });
    // Notes the state at the moment of the notification: handlers must already see the scene as
    // not loaded, while the Scene object can still be read.
    SceneLoader::sceneUnloaded.Subscribe(
        [&](void*, const SceneEventArgs& e) { unloadedSeenAsUnloaded = !e.scene->IsLoaded(); });
    Scene& title = SceneLoader::LoadSceneImmediate("Title");
    EXPECT_TRUE(capture.Contains("handler broke"));
    EXPECT_TRUE(title.IsLoaded());
    SceneLoader::UnloadScene(title);
    EXPECT_TRUE(unloadedSeenAsUnloaded);
}

}  // namespace
}  // namespace Quenbrook::Platform
