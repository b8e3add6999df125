// The save and load screen's buttons.
#include "screens/menu/saveload/SaveLoadController.h"

#include "app/SceneManager.h"
#include "platform/core/Errors.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

// Lifts the canvas over the screen below, then binds the buttons in Start and hands the page
// arrows to the view. Leaving depends on the static SaveLoadModel::fromHome: either the home scene
// replaces everything or this scene alone is unloaded. Initialize refuses to go on without a view,
// because the handlers use it unchecked.
void SaveLoadController::Initialize() {
    if (!view) {
        throw Quenbrook::GeneralException("SaveLoadController needs its view, SaveLoadView");
    }
    Quenbrook::Platform::GameObject* object = Find(MAIN_CANVAS);
    auto* canvas = object ? object->GetComponent<Quenbrook::Platform::Canvas>() : nullptr;
    if (!canvas) {
        throw Quenbrook::ScriptDataException(std::string("object not found. name = ") + MAIN_CANVAS);
    }
    canvas->sortingOrder = CANVAS_SORTING_ORDER;
}

void SaveLoadController::Start() {
    Bind("BackButton", [this] { OnBackButtonClick(); });
    Bind("leftbutton", [this] { OnLightButtonClick(); });
    Bind("rightbutton", [this] { OnRightButtonClick(); });
}

void SaveLoadController::Bind(const char* objectName, std::function<void()> action) {
    Quenbrook::Platform::GameObject* object = Find(objectName);
    auto* button = object ? object->GetComponent<Quenbrook::Platform::Button>() : nullptr;
    if (!button) {
        throw Quenbrook::ScriptDataException(std::string("object not found. name = ") + objectName);
    }
    button->onClick.AddListener(std::move(action));
}

void SaveLoadController::OnBackButtonClick() {
    // closing_ is not reset here, so a second press during the fade cannot start another scene
    // change.
    if (closing_ || view->OpenDialog() || view->Leaving()) {
        return;
    }
    closing_ = true;
    SaveLoadModel::context = nullptr;  // the next opening over a chapter hands over its own
    if (SaveLoadModel::fromHome) {
        // The flag is static and outlives the screen; left set, it would send a later opening over
        // a chapter back to the home screen.
        SaveLoadModel::fromHome = false;
        Quenbrook::SceneManager::LoadScene(HOME_SCENE, Quenbrook::LoadMode::Single);
    } else {
        Quenbrook::SceneManager::UnloadScene(SCENE_NAME, true);
    }
}

// The direction is the way the strip moves: sliding it right brings in the page on its left.
void SaveLoadController::OnLightButtonClick() {
    view->moveObject(Quenbrook::SlideDirection::Right);
}

void SaveLoadController::OnRightButtonClick() {
    view->moveObject(Quenbrook::SlideDirection::Left);
}
