// The scenario screen fixture's set-up and input helpers.
#include "screens/scenario/main/ScenarioScreenFixture.h"

#include "app/SceneMain.h"
#include "app/SceneObjectUtil.h"
#include "platform/engine/InputEvent.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Quenbrook::Testing {

using Platform::InputEvent;
using Platform::InputEventType;

// ScenarioMainModel keeps its state in statics, which outlive a session, so the data is dropped
// before a test as well as after it. scriptedInput has to be set before OpenChapter builds the
// session from the options: the input helpers dereference session->ScriptedInput().
void ScenarioScreenTest::SetUp() {
    ScreenTest::SetUp();
    options.scriptedInput = true;
    ScenarioMainModel::scenarioData.reset();
}

// The model's statics are reset after the base tear-down has run. debug and debugScript are
// cleared with them, or a script chosen by one test would still be in force when the next one
// opens its chapter.
void ScenarioScreenTest::TearDown() {
    ScreenTest::TearDown();
    ScenarioMainModel::SetPrologue();
    ScenarioMainModel::scenarioData.reset();
    ScenarioMainModel::debug = false;
    ScenarioMainModel::debugScript.clear();
}

// The order matters: the user data is set once the session's start-up has read the save,
// beforeStart comes after that so that a test can override any of it, and the two frames that
// build the scene come last.
void ScenarioScreenTest::OpenChapter(int charId, int storyId, int scenarioId, int line) {
    options.chapter = ChapterId{charId, storyId, scenarioId};
    options.line = line;
    options.scene = "ScenarioMain";
    session = std::make_unique<GameSession>(options);
    // Start-up has read the (empty) save; the scene is built in the next frames.
    UserData::global.userName = heroine;
    SetLanguage(language);
    // The sub language always differs from the main one: Japanese gets English, while English and
    // Spanish both get Japanese.
    UserData::global.subLanguage =
        static_cast<int>(language == LanguageCode::Japanese ? LanguageCode::English : LanguageCode::Japanese);
    if (beforeStart) {
        beforeStart();
    }
    Frames(2);
}

// The condition is asked before each frame, so one that already holds costs no time, and once more
// after the last frame. With less than one FRAME of time the loop does not run and the condition
// is asked just once.
bool ScenarioScreenTest::StepUntil(const std::function<bool()>& done, double seconds) {
    for (int frame = 0; frame < int(seconds / FRAME); ++frame) {
        if (done()) {
            return true;
        }
        Frames(1);
    }
    return done();
}

bool ScenarioScreenTest::UntilPlaying(double seconds) {
    return StepUntil(
        [this] {
            // A missing canvas counts as "not yet": before the scene is loaded Find returns null,
            // which must not be taken for a loading screen that has closed.
            GameObject* loading = Find("LoadingCanvas");
            return NovelManager::Exists() && NovelManager::GetContext() != nullptr && loading &&
                   !loading->activeSelf();
        },
        seconds);
}

bool ScenarioScreenTest::UntilWaiting(double seconds) {
    return StepUntil(
        [] {
            if (!NovelManager::Exists() || NovelManager::GetContext() == nullptr) {
                return false;
            }
            // IDLE alone is not enough, since a command that does not pause for the player can be
            // idle too. The play mode must be NORMAL as well, so a chapter that runs on by itself
            // never counts as waiting.
            const NovelEngine::AbstractCommand* command = NovelManager::CurrentCommand();
            return NovelManager::GetCommandState() == NovelManager::CommandState::IDLE && command &&
                   command->isPause && NovelManager::GetPlayMode() == NovelEngine::PlayMode::NORMAL;
        },
        seconds);
}

void ScenarioScreenTest::Tap(Platform::Vector2 at) {
    Drag(at, at);
}

// Each event gets a frame of its own, so the screen sees press, move and release one after the
// other. With equal points the move is left out: a tap takes two frames, a drag three.
void ScenarioScreenTest::Drag(Platform::Vector2 from, Platform::Vector2 to) {
    Platform::ScriptedInputBackend& input = *session->ScriptedInput();
    input.PushPointer(InputEventType::PointerDown, from);
    Frames(1);
    if (!(from == to)) {
        input.PushPointer(InputEventType::PointerMove, to);
        Frames(1);
    }
    input.PushPointer(InputEventType::PointerUp, to);
    Frames(1);
}

void ScenarioScreenTest::Key(Platform::KeyCode key) {
    HoldKey(key, true);
    HoldKey(key, false);
}

void ScenarioScreenTest::HoldKey(Platform::KeyCode key, bool down) {
    session->ScriptedInput()->Push(
        InputEvent::Key(down ? InputEventType::KeyDown : InputEventType::KeyUp, key));
    Frames(1);
}

void ScenarioScreenTest::Wheel(float steps) {
    session->ScriptedInput()->Push(InputEvent::Scroll(steps, {480, 300}));
    Frames(1);
}

// Goes through pointer input and takes two frames, where Press calls the button directly and steps
// none. A missing object fails the test but only leaves this helper; the caller runs on.
void ScenarioScreenTest::Click(const std::string& objectName) {
    GameObject* object = Find(objectName);
    ASSERT_NE(object, nullptr) << objectName;
    const Platform::Rect rect = object->Transform().WorldRect();
    Tap({rect.x + rect.width / 2, rect.y + rect.height / 2});
}

void ScenarioScreenTest::Press(const std::string& objectName) {
    GameObject* object = Find(objectName);
    ASSERT_NE(object, nullptr) << objectName;
    object->GetComponent<Platform::Button>()->Press();
}

ScenarioMainController& ScenarioScreenTest::Controller() {
    return *dynamic_cast<ScenarioMainController*>(SceneManager::GetSceneMain("ScenarioMain")->controller());
}

ScenarioMainView& ScenarioScreenTest::View() {
    return *Controller().view;
}

// Null means either that the scene is not loaded yet or that it has no such object, so it can be
// polled from the first frame on.
Platform::GameObject* ScenarioScreenTest::Find(const std::string& name) {
    Platform::Scene* scene = Platform::SceneLoader::GetSceneByName("ScenarioMain");
    return scene && scene->IsLoaded() ? SceneObjectUtil::Find(*scene, name) : nullptr;
}

std::string ScenarioScreenTest::MessageText() {
    return Find("NovelEngine.TextBox")->GetComponent<Platform::Text>()->text;
}

std::string ScenarioScreenTest::NamePlateText() {
    return Find("NovelEngine.NamePlate")->GetComponent<Platform::Text>()->text;
}

int ScenarioScreenTest::CurrentLine() {
    return NovelManager::GetContext() ? NovelManager::GetContext()->currentLine : -1;
}

bool ScenarioScreenTest::Active(const std::string& name) {
    GameObject* object = Find(name);
    return object && object->ActiveInHierarchy();
}

void ScenarioScreenTest::RegisterStub(const std::string& scene) {
    Platform::SceneLoader::RegisterScene(
        scene, Platform::TemplateData::Parse(std::string_view(R"({"objects": [{"name": "Stub"}]})"),
                                             "scenes/" + scene + ".json"));
}

bool ScenarioScreenTest::Loaded(const std::string& scene) {
    Platform::Scene* found = Platform::SceneLoader::GetSceneByName(scene);
    return found && found->IsLoaded();
}

}  // namespace Quenbrook::Testing
