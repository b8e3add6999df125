// The scenario screen's controller: starts the chapter behind its opening and loading screen, feeds the
// interpreter the player's taps, swipes, keys and buttons, and moves on when the chapter ends.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ControllerBase.h"
#include "engine/NovelManager.h"
#include "engine/NovelManagerArgs.h"
#include "platform/core/Math.h"
#include "screens/scenario/main/ScenarioMainModel.h"
#include "screens/scenario/main/ScenarioMainView.h"

namespace Quenbrook {
class SlideEventArgs;
}
namespace Quenbrook::Platform {
class Scene;
class Sprite;
struct PointerEventData;
}  // namespace Quenbrook::Platform

namespace Quenbrook::UI {
class Dialog;
}
class ScenarioOpeningController;
class ScenarioEndingController;

class ScenarioMainController : public Quenbrook::ControllerBase<ScenarioMainModel, ScenarioMainView> {
  public:
    static constexpr const char* SCENE_NAME = "ScenarioMain";
    // A touch released farther than this from where it went down is a slide, not a tap.
    static constexpr float TAP_DISTANCE = 40;
    // The error dialog's message: the script line, where it is in the file, and the error.
    static constexpr const char* ID_SCRIPT_ERROR = "0010-0001";
    // The dialog's message is broken into lines of this width (reference pixels).
    static constexpr float ERROR_TEXT_WIDTH = 720;
    // The error dialog's message when the chapter cannot even start.
    static constexpr const char* ID_CHAPTER_ERROR = "0010-0002";

    ScenarioMainController();
    ~ScenarioMainController() override;

    // Hides the interface, binds the buttons, the tap area and the swipes, adds the desktop keys and
    // listens for the screens laid over this one closing.
    void Initialize() override;
    // Asks for the heroine's name first when it is empty; otherwise starts the chapter.
    void Start() override;

    // The buttons; every one but the language and hide buttons acts only in normal play.
    void OnSwitchLanguage();
    void OnConfigButton();
    void OnHomeButton();
    void OnForwardButton();
    void OnRewindButton();
    void OnAutoButton();
    void OnSaveButton();
    void OnLoadButton();
    void OnLogButton();

    // A touch released on the tap area: within TAP_DISTANCE of where it went down it advances.
    void OnUpClick(Quenbrook::Platform::PointerEventData& data);
    // Up: backlog, right: forward, down: options, left: rewind; in normal play only.
    void OnSwipe(void* sender, const Quenbrook::SlideEventArgs& args);

    // The interpreter's events.
    void OnPlayComplete(void* sender, const Quenbrook::Platform::EventArgs& args);
    // The interpreter stopped a mode by itself (sender: the interpreter), or the player touched the screen.
    void OnStopAutoPlay(void* sender);
    void OnPreloadComplete(void* sender, const Quenbrook::NovelEngine::PreloadCompleteEventArgs& args);

    // What a tap on the screen does now (the desktop's Enter, Space and wheel down use it): brings the
    // interface back, stops a running mode, closes the menu, or advances the text.
    void Tap();
    // The back key: closes the error dialog or the menu, brings the interface back, stops a mode, else
    // opens the menu.
    void Back();
    // Ctrl held: fast-forward through read text while `held`, stopping when it is released.
    void HoldForward(bool held);
    // Whether the keys act on this screen now (no screen laid over it, the chapter playing).
    bool AcceptsKeys() const;

    // The error dialog shown for a failed script line, or null.
    Quenbrook::UI::Dialog* ErrorDialog() const { return errorDialog_.get(); }
    ScenarioOpeningController* Opening() const { return opening_.get(); }
    ScenarioEndingController* Ending() const { return ending_.get(); }

    Quenbrook::Platform::Vector2 startPos{};  // where the last touch on the tap area went down
    Quenbrook::Platform::Vector2 endPos{};    // and where it was released

  private:
    void Play();
    void DoPreload();
    void PlayAtLine(int line);
    void DoNextAction();
    void OnSceneUnloaded(Quenbrook::Platform::Scene& scene);
    void OnLeave();
    // Static: the introduction's completion outlives this screen, which its scene replaces.
    static void OnCharacterReviewComplete();
    void OnEndingComplete();

    Quenbrook::NovelEngine::NovelManagerArgs BuildArgs();
    // The pictures the layers show now.
    std::vector<std::shared_ptr<Quenbrook::Platform::Sprite>> ShownPictures();
    void BindButtons();
    void BindTapScreen();
    void SubscribeSwipe();
    void StartMode(Quenbrook::NovelEngine::PlayMode mode);
    void OpenSaveLoad(int mode);
    bool IsNormalPlay() const;
    bool CurrentIsText() const;
    // Loads a scene after `prepare` ran, or only logs when the scene does not exist, so a button of a
    // screen still to come leaves this screen as it was.
    bool LoadIfExists(const std::string& sceneName, bool fade, Quenbrook::Platform::LoadMode mode,
                      const std::function<void()>& prepare = nullptr);

    // Runs a step that reaches the interpreter; a failed script line shows the error dialog instead of
    // leaving the screen stuck.
    void Guarded(const std::function<void()>& step);
    // A failed step, from a tap or from the interpreter's own timers: the running mode stops and the
    // error dialog shows in the same frame.
    void OnLineFailed(const std::exception& error);
    // The error dialog: the script line and its place in the file when the error comes from a line (`line`
    // >= 0), else the chapter's file; one button leads home.
    void ShowScriptError(const std::exception& error, int line);
    void CloseErrorDialog();
    void GoHome();

    std::shared_ptr<char> alive_ = std::make_shared<char>();  // handlers kept elsewhere check it
    std::unique_ptr<ScenarioOpeningController> opening_;
    std::unique_ptr<ScenarioEndingController> ending_;
    std::shared_ptr<Quenbrook::UI::Dialog> errorDialog_;
    int sceneUnloadedSubscription_ = 0;
    bool holdingForward_ = false;  // the fast-forward key started forward play
    int holdStopLine_ = -1;        // the line where held fast-forward last stopped by itself
};
