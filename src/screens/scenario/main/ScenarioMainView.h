// The scenario screen's view: the interface frame and its buttons, the slide-in menu, the branch menu with
// the intimacy effect, the loading screen, the auto, forward and rewind indicators and the overlays.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ViewBase.h"
#include "engine/NovelManager.h"
#include "platform/core/Math.h"
#include "platform/object/Ref.h"
#include "screens/scenario/main/LayerScreen.h"
#include "screens/scenario/main/MenuStatus.h"

namespace Quenbrook::Platform {
class GameObject;
class Sprite;
struct PointerEventData;
}  // namespace Quenbrook::Platform

class ScenarioMainView : public Quenbrook::ViewBase {
  public:
    using GameObject = Quenbrook::Platform::GameObject;
    using ObjectRef = Quenbrook::Platform::Ref<GameObject>;
    using LayerHandler = std::function<void(Quenbrook::Platform::PointerEventData&)>;
    // Called with the view as sender when a touch stops auto, forward or rewind play.
    using StopHandler = std::function<void(void* sender)>;
    using BranchChoice =
        std::function<void(const std::string& branchId, int selectId, const std::string& label)>;

    static constexpr const char* BUNDLE = "ui/scenariomain";
    static constexpr const char* COMMON_BUNDLE = "ui/common";
    static constexpr float MENU_OPEN_X = -106;  // the menu's local x when open
    static constexpr double MENU_SLIDE_SECONDS = 0.8;
    static constexpr double AUTO_SWEEP_SECONDS = 0.5;  // both auto-play frames, 0.25 s each
    static constexpr double LOADING_PULSE_SECONDS = 1;
    static constexpr float FAVORITE_RISE = 50;  // the intimacy effect starts this far above the button
    static constexpr const char* FAVORITE_STATE = "FavorabillityEffect1";
    static constexpr const char* INDICATOR_STATE = "run";
    // The branch menu: one button per choice in a panel that grows with the choices.
    static constexpr float BRANCH_PANEL_WIDTH = 480;
    static constexpr float BRANCH_BUTTON_WIDTH = 440;
    static constexpr float BRANCH_BUTTON_HEIGHT = 60;
    static constexpr int BRANCH_FONT_SIZE = 20;

    // The eleven buttons, with pictures of the player's main language.
    ScenarioMainView();

    // Finds the canvases and animation objects (a missing one raises ScriptDataException "object not
    // found. name = <name>"), hides the branch and loading canvases and the animations, binds the menu and
    // hide buttons, records the menu's closed position and makes the name plate transparent.
    void Initialize() override;

    // Opens the slide-in menu when it is closed and the interpreter plays normally: overlay 1 dims the
    // screen (a touch on it closes the menu) and the menu slides in.
    void OpenMenu();
    // Puts the menu back at once and removes overlay 1.
    void CloseMenu();
    // Hides the interface and menu canvases; the next touch anywhere brings them back.
    void HideUI();
    void ShowUI();
    // Shows or hides the interface frame: message window, name plate and the frame's three buttons.
    void ShowUIFrame(bool flag);

    // One button per choice over a darkened screen; swipes are off until a choice is taken.
    void ShowBranchMenu(const std::string& branchId, const std::vector<std::string>& jumpLabels,
                        const std::vector<std::string>& menuStrings);
    void AddBranchMenuEvent(GameObject& button, const std::string& branchId, int selectId,
                            const std::string& label);
    void HideBranchMenu();
    // Takes the choice "<branchId>/<selectId>/<label>": hides the effect and the menu, then chooses.
    void OnAnimationComplete(const std::string& value);

    // The loading screen over everything, while the interpreter preloads the script's sounds on this view.
    void ShowLoading(std::shared_ptr<const Quenbrook::NovelEngine::ScriptData> script,
                     Quenbrook::NovelEngine::NovelManager::PreloadCompleteHandler handler);
    void HideLoading();

    // The indicator of `mode` (AUTO, FORWARD or REWIND) and overlay 3, whose touch calls `handler`.
    void ShowAutoplay(Quenbrook::NovelEngine::PlayMode mode, StopHandler handler);
    void HideAutoplay();
    void HideAutoplayAnimation();

    // A full-screen plain-colour overlay "ScreenLayer" + n under "LayerCanvas" + n (replacing the one shown
    // for n), calling `handler` when a touch is released on it.
    GameObject* ShowLayerScreen(LayerScreen no, Quenbrook::Platform::Color color, LayerHandler handler);
    void HideLayerScreen(LayerScreen no);
    bool IsLayerScreenShown(LayerScreen no) const;
    // The overlay shown for n, or null.
    GameObject* LayerScreenObject(LayerScreen no) const;

    // Loads the name entry scene "Name" on top, without the fade.
    void ShowNameScreen();

    ObjectRef mainCanvas;     // "NovelEngine.Canvas"
    ObjectRef menuCanvas;     // "MenuCanvas"
    ObjectRef UICanvas;       // "UICanvas"
    ObjectRef branchCanvas;   // "BranchCanvas"
    ObjectRef loadingCanvas;  // "LoadingCanvas"
    std::map<LayerScreen, ObjectRef> layerScreens;
    std::array<std::shared_ptr<Quenbrook::Platform::Sprite>, 2> autoPlaySprites;  // "front01", "front02"
    int autoPlayTweenid = 0;
    ObjectRef forwardAnimation;                  // "ForwardAnimation"
    ObjectRef rewindAnimation;                   // "RewindAnimation"
    ObjectRef favoriteAnimation;                 // "FavoriteAnimation"
    ObjectRef autoPlayImage;                     // "AutoPlayImage"
    std::map<std::string, ObjectRef> uiObjects;  // the interface frame, by name
    MenuStatus menuStatus = MenuStatus::Close;
    Quenbrook::Platform::Vector3 menuPos{};  // the menu's local position when closed
    Quenbrook::Platform::Color screenColor{0, 0, 0, 0.5f};
    int tweenId = 0;      // the loading text's pulse
    int menuTweenId = 0;  // the menu's slide
    bool isSwipe = true;  // false while a branch menu shows
    // The frame in which an overlay took a touch (to stop a mode, close the menu or bring the interface
    // back): a slide ending with that touch is no swipe.
    int64_t touchTakenFrame = -1;
    // What a taken choice calls; the controller sets it (null: the interpreter's SelectBranchMenu).
    BranchChoice onSelectBranch;

  private:
    GameObject& Require(const std::string& objectName) const;
    void ChooseBranch(const std::string& branchId, int selectId, const std::string& label, uint64_t buttonId);
    void StartAutoPlayImage();
    void OnDestroy() override;

    ObjectRef menu_;         // "Menu"
    ObjectRef loadingText_;  // "LoadingText"
    ObjectRef branchPanel_;  // "BranchCanvas/Panel"
    int favoriteSubscription_ = 0;
};
