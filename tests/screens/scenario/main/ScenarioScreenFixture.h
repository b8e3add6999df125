// The scenario screen's tests: the whole game headless on the demo content, opened on a chapter as
// `--chapter` does, with taps, keys and the wheel fed through scripted input on a stepped clock.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/SceneManager.h"
#include "engine/NovelManager.h"
#include "platform/engine/InputBackend.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "screens/ScreenTestSupport.h"
#include "screens/scenario/main/ScenarioMainController.h"
#include "screens/scenario/main/ScenarioMainModel.h"
#include "screens/scenario/main/ScenarioMainView.h"

namespace Quenbrook::Testing {

class ScenarioScreenTest : public ScreenTest {
  protected:
    using GameObject = Platform::GameObject;
    using NovelManager = NovelEngine::NovelManager;

    void SetUp() override;
    void TearDown() override;

    // Starts the game on the scenario screen with chapter (c, s, n) at `line`; the heroine is named and
    // the main language is `language` unless a test sets them otherwise in `beforeStart`.
    void OpenChapter(int charId, int storyId, int scenarioId, int line = 0);
    // Steps frames until `done` holds (at most `seconds` of game time); false when it never did.
    bool StepUntil(const std::function<bool()>& done, double seconds = 30);
    // Until the chapter plays: the interpreter has its scenario and the loading screen is gone.
    bool UntilPlaying(double seconds = 30);
    // Until the interpreter waits for the player at a finished text line or a branch menu.
    bool UntilWaiting(double seconds = 30);

    // Input, one frame each (a tap is down and up in two frames, in stage pixels, y up).
    void Tap(Platform::Vector2 at = {480, 300});
    void Drag(Platform::Vector2 from, Platform::Vector2 to);
    void Key(Platform::KeyCode key);
    void HoldKey(Platform::KeyCode key, bool down);
    void Wheel(float steps);
    // Clicks the centre of a scene object, as the player would.
    void Click(const std::string& objectName);
    // Presses a button of the scene (its press handlers, as a click on it would).
    void Press(const std::string& objectName);

    ScenarioMainController& Controller();
    ScenarioMainView& View();
    GameObject* Find(const std::string& name);
    std::string MessageText();
    std::string NamePlateText();
    int CurrentLine();
    bool Active(const std::string& name);
    // The scene loads asked for through scene files that the tests register (they log their start).
    void RegisterStub(const std::string& scene);
    bool Loaded(const std::string& scene);

    LanguageCode language = LanguageCode::Japanese;
    std::string heroine = "さくら";
    std::function<void()> beforeStart;
};

}  // namespace Quenbrook::Testing
