// The scenario screen's buttons, the play modes they start and stop, and the desktop's keys.
#include "app/SceneManager.h"
#include "app/effects/FadeManager.h"
#include "data/UserData.h"
#include "engine/NovelSaves.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "screens/menu/option/OptionModel.h"
#include "screens/menu/saveload/SaveLoadModel.h"
#include "screens/scenario/main/ScenarioMainController.h"

namespace {

using namespace Quenbrook::Platform;
namespace NE = Quenbrook::NovelEngine;
using Quenbrook::LanguageCode;
using Quenbrook::SceneManager;

// Turns button presses and key input into play modes, overlaid screens and scene changes. The mode
// and menu buttons check normal play, close the menu and then act. StartMode is the way into a
// running mode and OnStopAutoPlay the way out, whether the interpreter, the overlay or a key ended
// it. Interpreter calls that start, stop or advance play run inside Guarded, so a failing script
// line ends in the error dialog. HoldForward and OnStopAutoPlay share holdingForward_ and
// holdStopLine_ to tell held fast-forward from the button's.
constexpr const char* SCENE = ScenarioMainController::SCENE_NAME;

}  // namespace

// The overlay goes up before the interpreter starts. If the start throws, Guarded leads to
// OnLineFailed, which hides the overlay again; in the reverse order it would appear after the
// failure and cover the error dialog.
void ScenarioMainController::StartMode(NE::PlayMode mode) {
    view->ShowAutoplay(mode, [this](void* sender) { OnStopAutoPlay(sender); });
    Guarded([mode] {
        if (mode == NE::PlayMode::AUTO) {
            NE::NovelManager::AutoStart();
        } else if (mode == NE::PlayMode::FORWARD) {
            NE::NovelManager::ForwardStart();
        } else {
            NE::NovelManager::RewindStart();
        }
    });
}

void ScenarioMainController::OnAutoButton() {
    if (!IsNormalPlay()) {
        return;
    }
    view->CloseMenu();
    StartMode(NE::PlayMode::AUTO);
}

// A press that fails the first checks leaves the menu as it is; a refusal by ValidateAutoPlay
// comes after the menu has closed.
void ScenarioMainController::OnForwardButton() {
    if (!IsNormalPlay() || !CurrentIsText()) {
        return;
    }
    view->CloseMenu();
    if (!NE::NovelManager::ValidateAutoPlay()) {
        return;
    }
    StartMode(NE::PlayMode::FORWARD);
}

void ScenarioMainController::OnRewindButton() {
    if (!IsNormalPlay() || !CurrentIsText()) {
        return;
    }
    view->CloseMenu();
    StartMode(NE::PlayMode::REWIND);
}

// Handles a stop in both directions: after the interpreter ended a mode itself it only tidies the
// screen, and for any other sender it also tells the interpreter to stop.
void ScenarioMainController::OnStopAutoPlay(void* sender) {
    view->HideAutoplay();
    // A rewind that reached the start cleared the screen; the frame follows the recorded state again.
    if (const NE::Context* context = NE::NovelManager::GetContext()) {
        view->ShowUIFrame(context->current.showUI);
    }
    if (holdingForward_) {
        holdingForward_ = false;
        // Held Ctrl does not start again at the line it stopped at, only once play has moved on.
        if (NE::Context* context = NE::NovelManager::GetContext()) {
            holdStopLine_ = context->currentLine;
        }
    }
    // Tap, Back and HoldForward pass the view as sender, so the address comparison counts them as
    // the player's stop.
    const bool byInterpreter = NE::NovelManager::Exists() && sender == &NE::NovelManager::I();
    if (!byInterpreter && NE::NovelManager::Exists() &&
        NE::NovelManager::GetPlayMode() != NE::PlayMode::NORMAL) {
        Guarded([] { NE::NovelManager::AutoStop(); });
    }
}

void ScenarioMainController::OnLogButton() {
    if (!IsNormalPlay()) {
        return;
    }
    view->CloseMenu();
    LoadIfExists("ScenarioLog", true, LoadMode::Additive, [] { SceneManager::fromScene = SCENE; });
}

void ScenarioMainController::OnConfigButton() {
    if (!IsNormalPlay()) {
        return;
    }
    view->CloseMenu();
    LoadIfExists("Option", true, LoadMode::Additive, [] {
        OptionModel::fromHome = false;
        SceneManager::fromScene = SCENE;
    });
}

void ScenarioMainController::OnSaveButton() {
    OpenSaveLoad(SaveLoadModel::modeSave);
}

void ScenarioMainController::OnLoadButton() {
    OpenSaveLoad(SaveLoadModel::modeLoad);
}

// Saving needs the running chapter; loading leaves it to the save screen to start another.
void ScenarioMainController::OpenSaveLoad(int mode) {
    if (!IsNormalPlay()) {
        return;
    }
    view->CloseMenu();
    LoadIfExists("SaveLoad", true, LoadMode::Additive, [mode] {
        if (mode == SaveLoadModel::modeSave) {
            SaveLoadModel::context = NE::NovelManager::GetContext();
        }
        SaveLoadModel::mode = mode;
        SaveLoadModel::fromHome = false;
        SceneManager::fromScene = SCENE;
    });
}

void ScenarioMainController::OnHomeButton() {
    if (!IsNormalPlay()) {
        return;
    }
    view->CloseMenu();
    GoHome();
}

// The game data in memory goes back to what the automatic save holds: what was read and chosen is kept,
// nothing of this chapter's unsaved run is.
void ScenarioMainController::GoHome() {
    // The preparation runs only if the Download scene exists; otherwise the game data and the
    // running chapter stay untouched. The automatic save is copied before Stop ends the chapter.
    LoadIfExists("Download", true, LoadMode::Single, [] {
        if (const NE::Data::GameData* autoSave = NE::NovelManager::MasterSaveData()) {
            NE::NovelSaves::Current().LiveGame() = *autoSave;
        }
        if (NE::NovelManager::Exists()) {
            NE::NovelManager::Stop();
        }
        SceneManager::toScene = "Home";
    });
}

void ScenarioMainController::OnSwitchLanguage() {
    Quenbrook::NovelEngine::Data::GlobalData& global = UserData::global;
    // A toggle that falls back to the main language: with main 0 and sub 2, a current value of 0
    // becomes 2, and 2 or any other value becomes 0.
    global.currentLanguage =
        global.currentLanguage == global.mainLanguage ? global.subLanguage : global.mainLanguage;
    if (NE::NovelManager::GetContext() == nullptr) {
        return;
    }
    // Set before ChangeLanguage, so that a command completing during that call already finds the
    // flag.
    ScenarioMainModel::unCurrentLineFlg = true;
    const auto language = static_cast<LanguageCode>(global.currentLanguage);
    Guarded([language] { NE::NovelManager::ChangeLanguage(language); });
}

bool ScenarioMainController::AcceptsKeys() const {
    // A screen laid over this one has the keys, and a scene change in progress takes none.
    if (SceneLoader::SceneCount() != 1 || SceneLoader::GetSceneAt(0)->name() != SCENE) {
        return false;
    }
    return !Quenbrook::UI::FadeManager::Exists() || Quenbrook::UI::FadeManager::I().Alpha() == 0;
}

// The order of the checks matters: HideUI also raises a Foreground overlay, so the inactive canvas
// is tested first. Otherwise a tap on the hidden interface would be taken for stopping a mode.
void ScenarioMainController::Tap() {
    if (errorDialog_) {
        return;
    }
    GameObject* uiCanvas = view->UICanvas.Get();
    if (uiCanvas && !uiCanvas->activeSelf()) {
        view->ShowUI();
    } else if (view->IsLayerScreenShown(LayerScreen::Foreground)) {
        OnStopAutoPlay(view);
    } else if (view->menuStatus != MenuStatus::Close) {
        view->CloseMenu();
    } else if (!view->IsLayerScreenShown(LayerScreen::Intermediate) && NE::NovelManager::GetContext()) {
        Guarded([] { NE::NovelManager::DoNext(); });
    }
}

void ScenarioMainController::Back() {
    GameObject* uiCanvas = view->UICanvas.Get();
    if (errorDialog_) {
        CloseErrorDialog();
        GoHome();
    } else if (view->menuStatus != MenuStatus::Close) {
        // Also reached while the menu is still sliding open, since that state is not Close either.
        view->CloseMenu();
    } else if (uiCanvas && !uiCanvas->activeSelf()) {
        view->ShowUI();
    } else if (view->IsLayerScreenShown(LayerScreen::Foreground)) {
        OnStopAutoPlay(view);
    } else if (!view->IsLayerScreenShown(LayerScreen::Intermediate)) {
        view->OpenMenu();
    }
}

void ScenarioMainController::HoldForward(bool held) {
    if (!held) {
        holdStopLine_ = -1;
        // Only forward play that the key itself started is stopped on release; one started by the
        // button runs on.
        if (holdingForward_ && NE::NovelManager::Exists() &&
            NE::NovelManager::GetPlayMode() == NE::PlayMode::FORWARD) {
            OnStopAutoPlay(view);  // released: the player's stop
        }
        holdingForward_ = false;
        return;
    }
    // Repeated calls while the key is down return here once forward play has started.
    if (holdingForward_ || errorDialog_ || !IsNormalPlay() || !CurrentIsText() ||
        view->menuStatus != MenuStatus::Close || view->IsLayerScreenShown(LayerScreen::Foreground) ||
        view->IsLayerScreenShown(LayerScreen::Intermediate)) {
        return;
    }
    const NE::Context* context = NE::NovelManager::GetContext();
    if (context->currentLine == holdStopLine_ || !NE::NovelManager::ValidateAutoPlay()) {
        return;
    }
    // Set before StartMode, so a stop or failure during the start can clear it. Set afterwards, it
    // would stay true with no mode running.
    holdingForward_ = true;
    StartMode(NE::PlayMode::FORWARD);
}
