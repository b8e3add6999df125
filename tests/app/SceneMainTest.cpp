// The scene entry: model, view and controller found by name, their start-up order, errors and unloading.
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "app/ControllerBase.h"
#include "app/SceneMain.h"
#include "app/SceneManager.h"
#include "app/ScreenClasses.h"
#include "app/localization/InMemoryTextAssets.h"
#include "app/localization/Localization.h"
#include "data/UserData.h"
#include "platform/core/Errors.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"

namespace Quenbrook::Testing {
namespace {

// Test classes write each start-up call into this shared journal, and the tests compare it with
// the order the scene entry must keep. The entry finds model, view and controller by the scene's
// name in the tables below and builds them on the scene's first frame; the controller's Start
// waits for StartScene. Further tests cover missing classes, unloading, and how views fill text
// items from a localized table. SetUp empties the journal, so entries never carry over between
// tests.
std::vector<std::string> journal;

class TitleModel : public ModelBase {
  public:
    void Initialize() override { journal.push_back("model.Initialize"); }
};

class TitleView : public ViewBase {
  public:
    void Initialize() override { journal.push_back("view.Initialize"); }
    void OnInitView(LanguageCode lang) override {
        journal.push_back("view.OnInitView " + LanguageName(lang));
    }
};

class TitleController : public ControllerBase<TitleModel, TitleView> {
  public:
    TitleController() { journal.push_back("controller.ctor"); }
    ~TitleController() override { journal.push_back("controller.dtor"); }
    void Initialize() override {
        // at(0) throws on an empty list, so this also checks that the entry fills in the related
        // bundles before it calls Initialize.
        journal.push_back("controller.Initialize relation=" + relationAssetBundles.at(0));
    }
    void Start() override { journal.push_back("controller.Start"); }
};

// A screen with no model or view of its own names the null types, which match what the entry falls
// back to when the tables have no such name.
class PlainController : public ControllerBase<NullModel, NullView> {
  public:
    void Start() override { journal.push_back("plain.Start"); }
};

// The key is the scene name plus the kind: scene "Title" needs "TitleModel", "TitleView" and
// "TitleController". "Plain" has only a controller here, and "Menu" has nothing at all.
const std::array<ModelClass, 1> MODELS = {{{"TitleModel", MakeModel<TitleModel>}}};
const std::array<ViewClass, 1> VIEWS = {{{"TitleView", AddView<TitleView>}}};
const std::array<ControllerClass, 2> CONTROLLERS = {{
    {"TitleController", MakeController<TitleController>},
    {"PlainController", MakeController<PlainController>},
}};

class SceneMainTest : public AppWorldTest {
  protected:
    void SetUp() override {
        AppWorldTest::SetUp();
        journal.clear();
        ScreenClasses::Install(MODELS, VIEWS, CONTROLLERS);
        // Must come after the base SetUp, which sets the bootstrap to null.
        SceneMain::bootstrap = [] { journal.push_back("bootstrap"); };
        RegisterScreen("Title");
        RegisterScreen("Plain");
        RegisterScreen("Menu");
    }

    static SceneMain& EntryOf(const std::string& scene) {
        // Follows each result without a check, so the scene must be loaded and must hold a
        // MainScript object with the entry on it.
        return *Platform::SceneLoader::GetSceneByName(scene)
                    ->FindObject("MainScript")
                    ->GetComponent<SceneMain>();
    }
};

TEST_F(SceneMainTest, BuildsModelViewAndControllerByNameInOrderOnTheFirstFrame) {
    LogCapture capture;
    Platform::SceneLoader::LoadSceneImmediate("Title");
    EXPECT_TRUE(journal.empty());  // nothing before the scene's first frame
    Step();
    // The model comes before the view and both before the controller, whose constructor runs only
    // once they are initialized. Start is absent because building does not call it.
    const std::vector<std::string> expected = {"bootstrap", "model.Initialize", "view.Initialize",
                                               "controller.ctor", "controller.Initialize relation=ui/title"};
    EXPECT_EQ(journal, expected);

    SceneMain& entry = EntryOf("Title");
    // The entry hands out its controller as a base type; the cast proves that the table picked the
    // Title class.
    auto* controller = dynamic_cast<TitleController*>(entry.controller());
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->model, entry.model());
    EXPECT_EQ(controller->view, entry.view);
    EXPECT_EQ(controller->scene, Platform::SceneLoader::GetSceneByName("Title"));
    EXPECT_EQ(entry.view->className, "TitleView");
    EXPECT_EQ(&entry.view->gameObject(), &entry.gameObject());  // the view sits beside the entry

    EXPECT_TRUE(capture.Contains("Load Scene : Title"));
    for (const char* line : {"[SceneMain.Start] : model.Initialize : elapsed time = ",
                             "[SceneMain.Start] : view.Initialize : elapsed time = ",
                             "[SceneMain.Start] : controller.Initialize : elapsed time = ",
                             "[SceneMain.Start] : elapsed time = "}) {
        EXPECT_TRUE(capture.Contains(line)) << line;
    }
    // Calls the controller's Start directly, with no further frame needed.
    entry.StartScene();
    EXPECT_EQ(journal.back(), "controller.Start");
}

TEST_F(SceneMainTest, ScreenWithOnlyAControllerGetsTheNullModelAndView) {
    Platform::SceneLoader::LoadSceneImmediate("Plain");
    Step();
    SceneMain& entry = EntryOf("Plain");
    // No "PlainModel" or "PlainView" is in the tables, so the entry uses the null classes instead
    // of failing.
    EXPECT_NE(dynamic_cast<NullModel*>(entry.model()), nullptr);
    ASSERT_NE(dynamic_cast<NullView*>(entry.view), nullptr);
    EXPECT_TRUE(entry.view->viewItems().empty());
    EXPECT_EQ(entry.view->assetBundleName(), "ui/null");
    ASSERT_NE(entry.controller(), nullptr);
    entry.StartScene();
    EXPECT_EQ(journal.back(), "plain.Start");
}

TEST_F(SceneMainTest, MissingControllerIsAScriptDataErrorAndLeavesTheScreenWithout) {
    LogCapture capture;
    Platform::SceneLoader::LoadSceneImmediate("Menu");
    Step();
    // The error ends up in the log and does not leave Step, so the frame goes on and the entry can
    // still be examined.
    EXPECT_TRUE(capture.Contains("undefined controller. MenuController"));
    SceneMain& entry = EntryOf("Menu");
    EXPECT_EQ(entry.controller(), nullptr);
    // Built reports that the build is over, not that it found a controller.
    EXPECT_TRUE(entry.Built());
    entry.StartScene();  // nothing to start
}

TEST_F(SceneMainTest, ControllerReactsOnlyToItsOwnSceneUnloadOnceAndIsFreedAfter) {
    Platform::SceneLoader::LoadSceneImmediate("Title");
    Step();
    int unloads = 0;
    EntryOf("Title").controller()->unloadHandler.Subscribe([&](void* sender, const Platform::EventArgs&) {
        ++unloads;
        EXPECT_NE(sender, nullptr);
    });
    // Loaded beside Title, so that Title's controller is still listening when Plain goes.
    Platform::SceneLoader::LoadSceneImmediate("Plain", Platform::LoadMode::Additive);
    Platform::SceneLoader::UnloadScene("Plain");
    EXPECT_EQ(unloads, 0);  // another scene's unload is ignored

    // Unloading may keep the controller for a while so that its handlers can run; an equal count
    // afterwards shows that it was let go again.
    const size_t keptBefore = ControllerCore::KeptCount();
    Platform::SceneLoader::UnloadScene("Title");
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(ControllerCore::KeptCount(), keptBefore);  // kept for the notification, then freed
    EXPECT_EQ(journal.back(), "controller.dtor");

    RegisterScreen("Title");
    Platform::SceneLoader::LoadSceneImmediate("Title");
    // No frame runs between load and unload, so this second Title never builds a controller. Any
    // extra count could come only from the first one.
    Platform::SceneLoader::UnloadScene("Title");
    EXPECT_EQ(unloads, 1);  // the old controller no longer listens
}

// View items against a real text table: Japanese is the player's language.
class ViewItemTest : public SceneMainTest {
  protected:
    void SetUp() override {
        SceneMainTest::SetUp();
        // Languages and texts are global, so they are cleared before use here and again in
        // TearDown.
        Localization::ClearLanguages();
        Localization::ClearTextData();
        Localization::AddLanguage(1, LanguageCode::Japanese, "jpn", "日本語");
        Localization::AddLanguage(2, LanguageCode::English, "eng", "english");
        // Each row holds an id, the Japanese text and the English text, split by tabs: 0000-0002
        // gives いいえ or No.
        texts.Put("data", "localize_text", "0000-0001\tはい\tYes\n0000-0002\tいいえ\tNo\n");
        UserData::global.mainLanguage = static_cast<int>(LanguageCode::Japanese);
        // Takes the place of the bare Title screen. Two objects at different depths are both
        // called Yes, to show that an item fills each object of its name and not just the first.
        RegisterScene("Title", R"({"objects": [
            {"name": "MainScript", "components": [{"type": "SceneMain"}]},
            {"name": "Canvas", "children": [
                {"name": "Yes", "components": [{"type": "Text"}]},
                {"name": "Panel", "children": [{"name": "Yes", "components": [{"type": "Text"}]}]},
                {"name": "No", "components": [{"type": "Text"}]}]}]})");
    }
    void TearDown() override {
        Localization::ClearTextData();
        Localization::ClearLanguages();
        SceneMainTest::TearDown();
    }
    static std::string TextOf(const std::string& path) {
        return Platform::SceneLoader::GetSceneByName("Title")
            ->FindObject(path)
            ->GetComponent<Platform::Text>()
            ->text;
    }
    InMemoryTextAssets texts;
};

TEST_F(ViewItemTest, TextItemsFillEveryObjectOfTheNameInTheMainLanguage) {
    Platform::SceneLoader::LoadSceneImmediate("Title");
    SceneMain& entry = EntryOf("Title");
    // No frame has run, so the entry has not built a view of its own; the test adds one and calls
    // InitView by hand.
    TitleView& titleView = entry.gameObject().AddComponent<TitleView>();
    titleView.className = "TitleView";
    titleView.SetViewItems({ViewBase::ViewItem("Yes", ViewAssetType::Text, "", "0000-0001", false),
                            ViewBase::ViewItem("No", ViewAssetType::Text, "", "0000-0002", false)});
    titleView.InitView(LanguageCode::Japanese);
    EXPECT_EQ(TextOf("Canvas/Yes"), "はい");
    EXPECT_EQ(TextOf("Canvas/Panel/Yes"), "はい");
    EXPECT_EQ(TextOf("Canvas/No"), "いいえ");
    EXPECT_EQ(journal.back(), "view.OnInitView Japanese");

    // InitView can be called again: the same items are looked up in the new language and overwrite
    // the old texts.
    titleView.InitView(LanguageCode::English);  // switching the language of a running screen
    EXPECT_EQ(TextOf("Canvas/Yes"), "Yes");
}

TEST_F(ViewItemTest, MissingObjectStopsTheItemsAfterItAndSkipsOnInitView) {
    Platform::SceneLoader::LoadSceneImmediate("Title");
    TitleView& titleView = EntryOf("Title").gameObject().AddComponent<TitleView>();
    // The item that cannot be found stands first, so the valid one behind it shows whether the
    // work stopped.
    titleView.SetViewItems({ViewBase::ViewItem("Missing", ViewAssetType::Text, "", "0000-0001", false),
                            ViewBase::ViewItem("No", ViewAssetType::Text, "", "0000-0002", false)});
    // Emptied so that any later entry could come only from InitView.
    journal.clear();
    try {
        titleView.InitView(LanguageCode::Japanese);
        FAIL() << "no error";
    } catch (const ScriptDataException& error) {
        EXPECT_STREQ(error.what(), "object not found. name = Missing");
    }
    // The object exists and its item is valid, but it is never reached, so its text stays empty.
    EXPECT_EQ(TextOf("Canvas/No"), "");
    EXPECT_TRUE(journal.empty());
}

TEST_F(ViewItemTest, AssetBundleNameDropsTheLastViewAndIsLowerCase) {
    ViewBase view;
    view.className = "ScenarioLogView";
    // "ScenarioLogView" loses "View", goes to lower case and gets the "ui/" prefix.
    EXPECT_EQ(view.assetBundleName(), "ui/scenariolog");
    // The first call fixes the name, so className has to be set before anyone asks for the bundle.
    view.className = "Other";  // computed once
    EXPECT_EQ(view.assetBundleName(), "ui/scenariolog");
    ViewBase twice;
    // "View" occurs twice here and only the last one goes; dropping the first would leave
    // "erView".
    twice.className = "ViewerView";
    EXPECT_EQ(twice.assetBundleName(), "ui/viewer");
}

}  // namespace
}  // namespace Quenbrook::Testing
